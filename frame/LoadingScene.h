#pragma once
// LoadingScene: the short scene every switch between map and level passes through.
#include "engine/GameObject.h"
#include "engine/Routine.h"

class LoadingScene : public hx::Component {
public:
    hx::GameObject* LogoObj = nullptr;
    void Start() override;
    static void Build();

private:
    hx::Routine ReportSlowLoading();
};

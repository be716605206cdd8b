#pragma once
// The level scene. For now it shows its name and the level; the board is built on it.
#include "engine/GameObject.h"

class GameScene : public hx::Component {
public:
    static inline GameScene* action = nullptr;
    void Awake() override { action = this; }
    void Start() override;
    void OnDestroy() override {
        if (action == this) action = nullptr;
    }
    void BackToMap();
    static void Build();
};

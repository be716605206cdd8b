#pragma once
// LoadingSceneUI: the full-screen cover shown while a scene switch runs. It survives every scene;
// its child "LoginObj" is what the player sees.
#include "engine/GameObject.h"
#include "engine/Render.h"

class LoadingSceneUI : public hx::Component {
public:
    static inline LoadingSceneUI* action = nullptr;
    hx::GameObject* LoginObj = nullptr;

    void Awake() override;
    void OnDestroy() override;
    /// Shows the cover (fading in) and silences the music and effects while it is up.
    void ShowLoadingSceneUI();
    void HideLoadingSceneUI();
    void ChangeCanvasCamera(hx::Component* camera);
    bool IsShown() const;

    static void Build();
};

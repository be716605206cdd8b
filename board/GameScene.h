#pragma once
// The level scene: the camera with the shooter under it, the board's layers, the board controllers and
// the interface canvas. Every play, a restart included, builds it anew from the level file.
#include "engine/GameObject.h"
#include "engine/Math.h"

class GameScene : public hx::Component {
  public:
    static inline GameScene* action = nullptr;

    // Where the shooter's slots stand, relative to the shooter holder (which sits under the camera).
    static constexpr float kReady1Y = -4.55f;
    static constexpr hx::Vec2 kReady2{-1.3f, -4.95f};
    static constexpr hx::Vec2 kReady3{-2.3f, -5.1f};
    /// The shooter holder waits below the view and slides up when play is dealt.
    static constexpr float kShooterStartY = -3.0f;

    void Awake() override { action = this; }
    void Start() override;
    void OnDestroy() override {
        if (action == this) action = nullptr;
    }
    void BackToMap();
    static void Build();
};

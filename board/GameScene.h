#pragma once
// The level scene: the camera with the shooter, the girl and the buckets under it, the board's layers,
// the board controllers and the interface canvas with the goal badge and the booster buttons. Every play, a
// restart included, builds it anew from the level file.
#include "engine/GameObject.h"
#include "engine/Math.h"

class GameScene : public hx::Component {
  public:
    static inline GameScene* action = nullptr;

    // Where the shooter's slots stand, relative to the shooter holder (which sits under the camera).
    static constexpr float kReady1Y = -4.25f;
    static constexpr hx::Vec2 kReady2{-1.3f, -4.65f};
    static constexpr hx::Vec2 kReady3{-2.3f, -4.72f};
    /// The buckets along the bottom of the view, relative to the camera: 1 and 2 left of the
    /// launcher, 4 and 5 right of it.
    static constexpr float kBucketY = -5.975f;
    static constexpr float kBucketX[4] = {-3.0f, -1.85f, 1.85f, 3.0f};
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

#pragma once
// FlyBg: the deadline of a fly level — a band across the lower part of the screen. Board bubbles
// that the camera brings down onto it drop off (the bubbles of the level file at their first touch,
// shots stuck to the board at their second). Its collider carries the tag "flybg".
#include "engine/GameObject.h"

class FlyBg : public hx::Component {
  public:
    static inline FlyBg* action = nullptr;
    static inline const char* kTag = "flybg";
    /// Physics layers: the deadline, and the board bubbles of a fly level that it touches.
    static constexpr int kLayer = 10, kLayerBoard = 8;
    /// Top of the band below the camera's centre, and its height.
    static constexpr float kTop = -2.0f, kHeight = 1.4f;

    /// Builds the band under `camera`, hidden until a fly level shows it.
    static FlyBg* Build(hx::GameObject* camera);
    void Awake() override { action = this; }
    void OnDestroy() override;
    void FixedUpdate() override;
    void Show(bool on);
    bool shown() const { return shown_; }

  private:
    bool shown_ = false;
};

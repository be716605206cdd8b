#pragma once
// BtnAnimationBase: a button that animates itself — it breathes while idle (NONE), squashes when
// pressed, springs back when released, and runs its action once the release has settled.
#include <functional>

#include "engine/GameObject.h"
#include "engine/Render.h"
#include "ui/NewBtnType.h"

class BtnAnimationBase : public hx::Component, public hx::PointerHandler {
  public:
    float interval = 0.1f;
    std::function<void()> m_OnLongpress = [] {};
    bool isPointDown = false;
    bool isPointDownCheck = false;
    float lastInvokeTime = 0;  ///< unscaled seconds of the last press
    bool isPointExit = false;
    float UpBtnTime = 0.2f;  ///< seconds of the spring back to scale 1
    std::function<void()> action;
    NewBtnType btnType = NewBtnType::NONE;

    void SetType(NewBtnType type);
    void SetAction(std::function<void()> callback) { action = std::move(callback); }

    void OnPointerDown(const hx::PointerEvent&) override;
    void OnPointerUp(const hx::PointerEvent&) override;
    void OnPointerExit(const hx::PointerEvent&) override;
    void OnPointerClick(const hx::PointerEvent&) override;

  private:
    void Breathe();
};

#pragma once
// BasePanel: the component on every panel of the panel stack. It slides the panel in, out of the
// way when another panel covers it, back when it is on top again, and away when it is closed; its
// per-frame update runs inside an error guard.
#include <set>
#include <string>

#include "engine/GameObject.h"
#include "ui/CanvasGroup.h"
#include "ui/UIPanelType.h"
#include "ui/UIType.h"

class BasePanel : public hx::Component {
  public:
    static constexpr float kScreenHeight = 1280;
    static constexpr float kSlideSeconds = 0.2f;

    CanvasGroup* canvasGroup = nullptr;
    UIPanelType uiType = UIPanelType::NONE;

    // ---- in slot order ----
    /// How the panel comes on screen (POP unless a panel says otherwise).
    virtual UIType GetUIType() { return UIType::POP; }
    virtual UIPanelType GetUIPanelType() { return uiType; }
    virtual void OnEnterBase(UIPanelType type);
    virtual void OnPauseBase();
    virtual void OnPause() {}
    virtual void OnResumeBase();
    virtual void OnResume() {}
    /// The panel's own clean-up, just before it is destroyed.
    virtual void OnExit() {}
    virtual void OnUpdate() {}

    /// Leaves the stack: slides away first (POP with isShowExit), hides the mask when it is the last
    /// panel, then OnExit and the object goes.
    void OnExitBase(bool isShowExit, bool closeMask);

    void Awake() override;
    void Update() override;

  private:
    void Finish(bool closeMask);
    float restY_ = 0;
    std::set<std::string> reportedErrors_;
};

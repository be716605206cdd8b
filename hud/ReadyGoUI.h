#pragma once
// ReadyGoUI: the "Ready? Go!" banner of the panel stack, opened when the board's opening pan has
// finished. It closes after 5 s or at a tap; play starts when it closes.
#include <string>

#include "ui/BasePanel.h"

class ReadyGoUI : public BasePanel {
  public:
    static inline const std::string kTemplatePath = "Prefabs/UI/Panel/ReadyGoUI";
    static constexpr float kShowSeconds = 5.0f;

    double openedAt = 0;
    /// A tap asked to close; the banner goes in the next frame so that tap never shoots.
    bool closeRequested = false;

    /// The panel's template: a full-screen tap area and the ribbon with the language text "ReadGoUI".
    static hx::GameObject* Build(hx::GameObject* parent);
    /// Registers the template with the resources (once per run is enough; again is harmless).
    static void RegisterTemplate();

    UIType GetUIType() override { return UIType::STATIC; }
    void OnEnterBase(UIPanelType type) override;
    void OnUpdate() override;
    void OnExit() override;
    /// Takes the banner off the stack now.
    void Close();

  private:
    bool closing_ = false;
};

#pragma once
// TipWinPanel: the "Level complete!" banner of the panel stack. It opens the moment a level is won,
// shows its completion burst, closes itself after 1.3 s, and on closing starts the clear-out of the
// board and the end bonus.
#include <string>

#include "ui/BasePanel.h"

class TipWinPanel : public BasePanel {
  public:
    static inline const std::string kTemplatePath = "Prefabs/UI/Panel/TipWin";
    static constexpr float kShowSeconds = 1.3f;
    static constexpr float kEffectSeconds = 8.0f;
    /// The banner while it is up.
    static inline TipWinPanel* action = nullptr;

    double openedAt = 0;

    /// The template: the ribbon with the language text "TipWinUITitle" and the completion burst.
    static hx::GameObject* Build(hx::GameObject* parent);
    static void RegisterTemplate();

    UIType GetUIType() override { return UIType::STATIC; }
    void InitUI();
    void OnEnterBase(UIPanelType type) override;
    void OnUpdate() override;
    void OnExit() override;
    void OnDestroy() override;

  private:
    bool closing_ = false;
};

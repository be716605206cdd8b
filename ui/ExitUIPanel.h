#pragma once
// ExitUIPanel: the exit confirmation (panel ExitUI) — keep playing, or leave the game.
#include "ui/BasePanel.h"

class ExitUIPanel : public BasePanel {
  public:
    static inline const std::string kTemplatePath = "Prefabs/UI/Panel/ExitUI";
    static hx::GameObject* Build(hx::GameObject* parent);
};

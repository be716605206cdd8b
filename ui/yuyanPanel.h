#pragma once
// yuyanPanel: the language panel — the language row on a panel of its own, with a close button.
#include "ui/BasePanel.h"

class yuyanPanel : public BasePanel {
  public:
    static inline const std::string kTemplatePath = "Prefabs/UI/Panel/yuyanPanel";
    static hx::GameObject* Build(hx::GameObject* parent);
};

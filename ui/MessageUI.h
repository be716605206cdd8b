#pragma once
// MessageUI: a plain message window — a title, a text and an OK button. Its parameters are the
// title key, the text key and, optionally, the value for "LEVELID" in the text (all strings).
#include <string>

#include "engine/Render.h"
#include "ui/BaseUI.h"

class MessageUI : public BaseUI {
  public:
    hx::Text* TitleText = nullptr;
    hx::Text* MessageText = nullptr;
    std::string titleKey = "ErrorUITitle";
    std::string messageKey = "ErrorUIData";
    std::string levelid;

    EnumUIType GetUIType() override { return EnumUIType::MessageUI; }
    void SetUI(const std::vector<std::any>& params) override;
    void OnStart() override;
    /// OK: closes the window (while clicks are allowed).
    void OnOk();

    static hx::GameObject* Build(hx::GameObject* parent);
};

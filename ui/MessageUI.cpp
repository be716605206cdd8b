/*
 * Builds a message window with default keys and lets SetUI replace them. Both texts are drawn by a
 * LocalizedText on the label, so SetUI changes the keys there and never writes the strings itself.
 */
#include "ui/MessageUI.h"

#include "data/DataManager.h"
#include "ui/BaseUIAnimation.h"
#include "ui/LocalizedText.h"
#include "ui/UiKit.h"

void MessageUI::SetUI(const std::vector<std::any>& params) {
    BaseUI::SetUI(params);
    titleKey = UIParam<std::string>(params, 0, titleKey);
    messageKey = UIParam<std::string>(params, 1, messageKey);
    levelid = UIParam<std::string>(params, 2, levelid);
    if (TitleText)
        if (auto* loc = TitleText->GetComponent<LocalizedText>()) {
            // The flag goes in before Set, because Set refreshes at once and that lookup reads it.
            loc->isMaxFont = DataManager::Instance()->dDataLanguageStyle.Has(titleKey);
            loc->Set(titleKey);
        }
    if (MessageText)
        if (auto* loc = MessageText->GetComponent<LocalizedText>()) loc->Set(messageKey, levelid);
}

void MessageUI::OnStart() {
    StartCoroutine(AsyncOnLoadData());
}

void MessageUI::OnOk() {
    CloseUI();
}

hx::GameObject* MessageUI::Build(hx::GameObject*) {
    auto w = UiKit::WindowRoot("MessageUI");
    UiKit::PanelFrame(w.panel, {600, 500});
    auto* ui = w.root->AddComponent<MessageUI>();
    ui->TitleText = UiKit::Title(w.panel, ui->titleKey, 230, 500);
    ui->MessageText = UiKit::Label(w.panel, "Message", ui->messageKey, 34, {500, 220}, {0, 30});
    // The button holds a Ref, so a tap after the window is gone does nothing.
    hx::Ref<MessageUI> self = ui;
    UiKit::BigButton(w.panel, UiKit::ButtonColour::Green, "CommonOK", {0, -160}, [self] {
        if (self) self->OnOk();
    });
    return w.root;
}

/*
 * Runs the language window from the filling of its list to its closing. Closing has two ways in, a
 * tap seen by OnUpdate and the close button, and closing_ is shared by both so that just one of
 * them gets to CloseUI.
 */
#include "ui/LanguageUI.h"

#include "engine/Input.h"
#include "engine/Resources.h"
#include "ui/BaseUIAnimation.h"
#include "ui/LanguageSelectUI.h"
#include "ui/UiHooks.h"
#include "ui/UiKit.h"

void LanguageUI::OnStart() {
    // Set before LoadBtn, because the entry in use reports its position through action->bDown
    // while the list is being filled.
    action = this;
    // Taps are watched from the next frame on, so the tap that opened the window does not close it.
    StartCoroutine(AsyncOnLoadData());
    if (SetUILanguage) BaseUIAnimation::SetLanguageFont("SetUILanguage", SetUILanguage, "", true);
    LoadBtn();
    UiHooks::Call(UiHooks::RefreshSettingPanel);
}

void LanguageUI::OnDestroy() {
    // A newer window may already have taken the pointer, so it is cleared only if it is still this
    // one.
    if (action == this) action = nullptr;
}

void LanguageUI::LoadBtn() {
    if (!bg2Father) return;
    // Entry 5 goes to the right column (x 140) in row 5 / 2 = 2, at y 230 - 2 * 118 = -6.
    for (int i = 0; i < LanguageSelectUI::kEntryCount; ++i) {
        hx::GameObject* go = hx::Resources::InstantiatePrefab(LanguageObj, bg2Father);
        if (!go) continue;
        // Two columns, five rows.
        go->transform.localPosition = {(i % 2 == 0 ? -140.f : 140.f), 230.f - (i / 2) * 118.f, 0};
        if (auto* entry = go->GetComponent<LanguageSelectUI>()) entry->SetType(i);
    }
}

void LanguageUI::OnUpdate(float) {
    if (closing_ || !hx::Input::GetMouseButtonDown()) return;
    hx::GameObject* hit = hx::EventSystem::Raycast(hx::Input::mousePosition());
    if (!hit || hit->name.find(kPartName) == std::string::npos) StartCoroutine(CloseAfterTap());
}

hx::Routine LanguageUI::CloseAfterTap() {
    // Raised before the wait, so another tap during it cannot start a second close.
    closing_ = true;
    co_await hx::WaitRealtime(BaseUIAnimation::btnAnimationTime);
    CloseUI();
}

void LanguageUI::CloseLoseUI(bool bDouble) {
    // Refused while another click animation holds the game-wide lock.
    if (!BaseUIAnimation::bClickButton || closing_) return;
    closing_ = true;
    BaseUIAnimation::ClickButton(CloseBtn);
    CloseUI(bDouble);
}

hx::GameObject* LanguageUI::Build(hx::GameObject*) {
    auto w = UiKit::WindowRoot("LanguageUI");
    auto* frame = UiKit::PanelFrame(w.panel, {640, 860}, {0, -20});
    // The frame, title, list and close button all get names containing kPartName; a renamed part
    // would close the window when tapped.
    frame->gameObject->name = "LanguageUIFrame";
    hx::Text* title = UiKit::Title(w.panel, "SetUILanguage", 400, 500);
    title->gameObject->parent()->name = "LanguageUITitle";
    auto* list = hx::Instantiate("LanguageUIList", w.panel);
    list->transform.localPosition = {0, -60, 0};
    auto* ui = w.root->AddComponent<LanguageUI>();
    ui->SetUILanguage = title;
    ui->bg2Father = list;
    hx::Ref<LanguageUI> self = ui;
    ui->CloseBtn = UiKit::CloseButton(w.panel, {282, 380}, nullptr);
    ui->CloseBtn->name = "LanguageUICloseBtn";
    // The close button runs its own lock and squash (CloseLoseUI), not the kit's.
    ui->CloseBtn->GetComponent<hx::Button>()->onClick = [self] {
        if (self) self->CloseLoseUI();
    };
    return w.root;
}

#include "hud/ReadyGoUI.h"

#include "audio/SoundController.h"
#include "board/PassLevel.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "ui/BaseUIAnimation.h"
#include "ui/UI.h"
#include "ui/UiBuild.h"
#include "ui/UiHooks.h"

hx::GameObject* ReadyGoUI::Build(hx::GameObject* parent) {
    auto* root = hx::Instantiate("ReadyGoUI", parent);
    auto* area = UiBuild::Image(root, "TapArea", "", {720, 1280}, {}, hx::Color(0, 0, 0, 0));
    auto* panelObj = hx::Instantiate("Panel", root);
    UiBuild::Sliced(panelObj, "Ribbon", "Img/UI/ribbon", {560, 150}, 60, {0, 0});
    auto* text = UiBuild::Text(panelObj, "ReadGoUI", "", 64, {520, 120}, {0, 8});
    text->outline = true;
    text->bold = true;
    BaseUIAnimation::SetLanguageFont("ReadGoUI", text);
    auto* ui = root->AddComponent<ReadyGoUI>();
    hx::Ref<ReadyGoUI> ref(ui);
    area->gameObject->AddComponent<hx::Button>()->onClick = [ref] {
        if (ReadyGoUI* r = ref.get()) r->closeRequested = true;
    };
    return root;
}

void ReadyGoUI::RegisterTemplate() {
    if (!hx::Resources::HasPrefab(kTemplatePath))
        hx::Resources::RegisterPrefab(kTemplatePath, &ReadyGoUI::Build);
}

void ReadyGoUI::OnEnterBase(UIPanelType type) {
    BasePanel::OnEnterBase(type);
    openedAt = hx::Time::time;
    closeRequested = false;
    closing_ = false;
    if (auto* p = gameObject->Find("Panel")) {
        p->transform.localScale = {0.2f, 0.2f, 1};
        hx::Tweens::Scale(p, 1.0f, 0.35f).SetEase(hx::Ease::OutBack);
    }
}

void ReadyGoUI::OnUpdate() {
    if (closing_) return;
    if (closeRequested) {
        Close();
    } else if (hx::Time::time - openedAt >= kShowSeconds) {
        if (SoundController::action) SoundController::action->playNow("ui_game_start", false, 300);
        Close();
    }
}

void ReadyGoUI::Close() {
    if (closing_) return;
    closing_ = true;
    if (UI::Instance()->GetTopPanelType() == UIPanelType::ReadyGoUI)
        UI::Instance()->ClosePanel();
    else
        OnExitBase(false, true);
}

void ReadyGoUI::OnExit() {
    // Shooting is allowed from now on; the HUD's boosters and the level guide start with it.
    PassLevel::bGameStart = true;
    UiHooks::Call(UiHooks::StartSkillBarAnimation);
    UiHooks::Call(UiHooks::StartLevelGuide);
}

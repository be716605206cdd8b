#include "hud/ReadyGoUI.h"

#include "audio/SoundController.h"
#include "board/PassLevel.h"
#include "engine/Render.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "ui/BaseUIAnimation.h"
#include "ui/Sprites.h"
#include "ui/UiBuild.h"

ReadyGoUI* ReadyGoUI::Open(hx::GameObject* canvas) {
    auto* root = hx::Instantiate("ReadyGoUI", canvas);
    // The whole screen is the tap area, lightly dimmed so the board shows through.
    auto* area = UiBuild::Image(root, "mask", "", {720, 1280}, {}, hx::Color(0, 0, 0, 0.25f));
    auto* panelObj = hx::Instantiate("Panel", root);
    UiBuild::Sliced(panelObj, "Ribbon", "Img/UI/ribbon", {560, 150}, 60, {0, 0});
    auto* text = UiBuild::Text(panelObj, "ReadGoUI", "", 64, {520, 120}, {0, 8});
    text->outline = true;
    text->bold = true;
    BaseUIAnimation::SetLanguageFont("ReadGoUI", text);
    panelObj->transform.localScale = {0.2f, 0.2f, 1};
    hx::Tweens::Scale(panelObj, 1.0f, 0.35f).SetEase(hx::Ease::OutBack);
    auto* ui = root->AddComponent<ReadyGoUI>();
    auto* button = area->gameObject->AddComponent<hx::Button>();
    hx::Ref<ReadyGoUI> ref(ui);
    // The tap that closes the banner must not also shoot: play starts in the next frame.
    button->onClick = [ref] {
        if (ReadyGoUI* r = ref.get()) r->closeRequested = true;
    };
    return ui;
}

void ReadyGoUI::Awake() {
    panel = this;
    openedAt = static_cast<float>(hx::Time::time);
}

void ReadyGoUI::Update() {
    if (closeRequested) {
        Close();
        return;
    }
    if (hx::Time::time - openedAt >= kShowSeconds) {
        if (SoundController::action) SoundController::action->playNow("ui_game_start", false, 300);
        Close();
    }
}

void ReadyGoUI::Close() {
    if (closed_) return;
    closed_ = true;
    PassLevel::bGameStart = true;
    // The pre-level boosters and the level tutorial start here once the HUD and the guide exist.
    if (panel == this) panel = nullptr;
    hx::Destroy(gameObject);
}

void ReadyGoUI::OnDestroy() {
    if (panel == this) panel = nullptr;
}

/*
 * Shows the win banner for a fixed time and then hands over to the board. OnEnterBase resets the
 * timer and starts the tweens through InitUI, OnUpdate closes the panel once the time is up, and
 * OnExit calls WinFallBubble on the spawner. Play therefore goes on from OnExit, not from the end
 * of the animations.
 */
#include "hud/TipWinPanel.h"

#include <cmath>

#include "board/BubbleSpawner.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "ui/BaseUIAnimation.h"
#include "ui/UI.h"
#include "ui/UiBuild.h"

hx::GameObject* TipWinPanel::Build(hx::GameObject* parent) {
    auto* root = hx::Instantiate("TipWin", parent);
    auto* panelObj = hx::Instantiate("Panel", root);
    // The completion burst: gold rays turning behind the ribbon, stars thrown out.
    auto* burst = UiBuild::Image(panelObj, "fx_complete", "Img/Bucket/glow", {620, 620}, {0, 10});
    burst->color = hx::Color(1, 0.95f, 0.7f, 0.9f);
    for (int k = 0; k < 8; ++k) {
        auto* star = UiBuild::Image(panelObj, "star", "Img/UI/star_small", {44, 44}, {0, 10});
        star->gameObject->transform.localScale = {0.2f, 0.2f, 1};
    }
    UiBuild::Sliced(panelObj, "Ribbon", "Img/UI/ribbon", {600, 150}, 60, {0, 0});
    auto* text = UiBuild::Text(panelObj, "TipWinUITitle", "", 60, {540, 120}, {0, 8});
    text->outline = true;
    text->bold = true;
    BaseUIAnimation::SetLanguageFont("TipWinUITitle", text);
    root->AddComponent<TipWinPanel>();
    return root;
}

void TipWinPanel::RegisterTemplate() {
    if (!hx::Resources::HasPrefab(kTemplatePath))
        hx::Resources::RegisterPrefab(kTemplatePath, &TipWinPanel::Build);
}

void TipWinPanel::InitUI() {
    auto* panel = gameObject->Find("Panel");
    if (!panel) return;
    panel->transform.localScale = {0.3f, 0.3f, 1};
    hx::Tweens::Scale(panel, 1.0f, 0.35f).SetEase(hx::Ease::OutBack);
    // The rays turn a quarter circle in 8 s; the fade waits 7 s and lasts 1 s, so they are
    // invisible just as the object is destroyed.
    if (auto* fx = panel->Find("fx_complete")) {
        fx->SetActive(true);
        hx::Tweens::Rotate(fx, 90, kEffectSeconds).SetEase(hx::Ease::Linear);
        if (auto* img = fx->GetComponent<hx::Image>())
            hx::Tweens::Fade(img, 0, 1.0f).SetDelay(kEffectSeconds - 1);
        hx::Destroy(fx, kEffectSeconds);
    }
    int k = 0;
    for (const auto& ch : panel->children()) {
        if (ch->name != "star") continue;
        // The stars start at 20 degrees and stand 45 apart, converted to radians, on an ellipse
        // 300 wide and 200 high to each side of the centre. Star 0 flies to about (282, 78), star
        // 1 to about (127, 191).
        const float a = (k++ * 45.f + 20.f) / 57.29578f;
        ch->transform.localPosition = {0, 10, 0};
        hx::Tweens::LocalMove(ch.get(), {std::cos(a) * 300, std::sin(a) * 200 + 10, 0}, 0.9f)
            .SetEase(hx::Ease::OutCubic);
        hx::Tweens::Scale(ch.get(), 1.0f, 0.4f).SetEase(hx::Ease::OutBack);
    }
}

void TipWinPanel::OnEnterBase(UIPanelType type) {
    BasePanel::OnEnterBase(type);
    action = this;
    openedAt = hx::Time::time;
    closing_ = false;
    InitUI();
}

void TipWinPanel::OnUpdate() {
    if (closing_ || hx::Time::time - openedAt < kShowSeconds) return;
    // Set before closing, so later updates cannot close the banner twice.
    closing_ = true;
    // ClosePanel acts on the stack's top, so it is used only when that is this banner; with
    // another panel above, this one leaves through its own exit.
    if (UI::Instance()->GetTopPanelType() == UIPanelType::TipWin)
        UI::Instance()->ClosePanel();
    else
        OnExitBase(false, true);
}

void TipWinPanel::OnExit() {
    if (action == this) action = nullptr;
    // The banner's end is the start of the clear-out and the end bonus.
    if (BubbleSpawner::Instance) BubbleSpawner::Instance->WinFallBubble();
}

void TipWinPanel::OnDestroy() {
    if (action == this) action = nullptr;
}

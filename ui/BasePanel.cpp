/*
 * Takes a panel through entering, being covered, coming back and closing by moving its local y and
 * switching its canvas group. Awake must have run first, because the other steps use the canvas
 * group without a check. Pausing, resuming and closing first kill the tweens on the object, so two
 * slides do not pull it different ways. Where a step slides, the panel's own hook runs when the
 * slide completes.
 */
#include "ui/BasePanel.h"

#include <exception>

#include "audio/SoundController.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "ui/UI.h"

namespace {
hx::Tween SlideY(hx::GameObject* g, float y) {
    return hx::Tweens::LocalMoveY(g, y, BasePanel::kSlideSeconds).SetUpdate(true);
}
}  // namespace

void BasePanel::Awake() {
    canvasGroup = gameObject->GetOrAddComponent<CanvasGroup>();
}

void BasePanel::OnEnterBase(UIPanelType type) {
    canvasGroup->SetAlpha(1);
    canvasGroup->SetBlocksRaycasts(true);
    uiType = type;
    // Hidden while it is placed, so it is not shown at its old position.
    gameObject->SetActive(false);
    // A reference, so writing pos.y moves the panel itself.
    auto& pos = transform->localPosition;
    switch (GetUIType()) {
        case UIType::POP:
            hx::Tweens::Kill(gameObject);
            restY_ = 0;
            // A POP panel starts at 1280 and slides to 0; covering or closing it takes it on to
            // -1280, so it leaves on the opposite side.
            pos.y = kScreenHeight;
            gameObject->SetActive(true);
            if (SoundController::action) SoundController::action->playNow("ButtonClick", false, 300);
            SlideY(gameObject, 0).SetDelay(0.1f).SetEase(hx::Ease::InOutSine);
            break;
        case UIType::DOWN:
            // A DOWN panel stays where it already stood, and that height is kept for OnResumeBase.
            restY_ = pos.y;
            gameObject->SetActive(true);
            break;
        case UIType::STATIC:
            restY_ = 0;
            pos.y = 0;
            gameObject->SetActive(true);
            break;
    }
}

// Input is cut before the slide starts, so a moving panel cannot be pressed. The callback holds a
// Ref and checks it, since the panel may be destroyed during the slide.
void BasePanel::OnPauseBase() {
    canvasGroup->SetBlocksRaycasts(false);
    hx::Tweens::Kill(gameObject);
    hx::Ref<BasePanel> self = this;
    SlideY(gameObject, -kScreenHeight).SetEase(hx::Ease::InSine).OnComplete([self] {
        if (!self) return;
        self->OnPause();
        self->canvasGroup->SetAlpha(0);
    });
}

void BasePanel::OnResumeBase() {
    canvasGroup->SetBlocksRaycasts(true);
    canvasGroup->SetAlpha(1);
    // A pause slide still running would carry the panel on to -1280 and then hide it.
    hx::Tweens::Kill(gameObject);
    if (GetUIType() == UIType::POP) {
        transform->localPosition.y = kScreenHeight;
        hx::Ref<BasePanel> self = this;
        SlideY(gameObject, 0).OnComplete([self] {
            if (self) self->OnResume();
        });
        return;
    }
    // A panel placed without a slide comes back where it stood (the pause moved it off screen).
    transform->localPosition.y = restY_;
    OnResume();
}

// Only a POP panel with isShowExit slides; the others finish within this call.
void BasePanel::OnExitBase(bool isShowExit, bool closeMask) {
    hx::Tweens::Kill(gameObject);
    if (GetUIType() == UIType::POP && isShowExit) {
        canvasGroup->SetBlocksRaycasts(false);
        hx::Ref<BasePanel> self = this;
        SlideY(gameObject, -kScreenHeight).SetEase(hx::Ease::InSine).OnComplete([self, closeMask] {
            if (self) self->Finish(closeMask);
        });
        return;
    }
    Finish(closeMask);
}

void BasePanel::Finish(bool closeMask) {
    // A panel opened while this one slid away keeps the mask up.
    if (closeMask && UI::Instance()->GetPanelCount() == 0) UI::Instance()->HideMask();
    canvasGroup->SetBlocksRaycasts(false);
    OnExit();
    hx::Destroy(gameObject);
}

void BasePanel::Update() {
    try {
        // Messages are compared by their full text, so one that contains a changing value is
        // logged again for each new value.
        OnUpdate();
    } catch (const std::exception& e) {
        // The panel stays up; the same fault is reported once, not every frame.
        if (reportedErrors_.insert(e.what()).second)
            hx::Log::Error(std::string("UI Update error :") + e.what());
    }
}

/*
 * Turns pointer events into scale tweens on the button's own object. Handlers kill the running
 * tweens before starting new ones, and the completion callback of the last tween either restarts
 * the idle loop or runs the action. The btnType and isPointDown fields, shared by the handlers,
 * decide whether that loop may go on.
 */
#include "ui/BtnAnimationBase.h"

#include "audio/SoundController.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "ui/UiTweens.h"

void BtnAnimationBase::SetType(NewBtnType type) {
    btnType = type;
    hx::Tweens::Kill(gameObject);
    if (type == NewBtnType::STATIC) {
        // A STATIC button never breathes or squashes, so its spring back is cut to 0.01 s and its
        // action follows a click almost at once.
        UpBtnTime = 0.01f;
        return;
    }
    UpBtnTime = 0.2f;
    hx::Ref<BtnAnimationBase> self = this;
    UiScaleTo(gameObject, {1, 1, 1}, 0.05f).OnComplete([self] {
        if (self) self->Breathe();
    });
}

// One cycle takes 1.0 + 1.0 + 1.2 = 3.2 s and then starts the next from its own completion, so a
// type change or a press ends the loop there.
void BtnAnimationBase::Breathe() {
    hx::Ref<BtnAnimationBase> self = this;
    hx::Sequence()
        .Append(hx::Tweens::Scale(gameObject, hx::Vec3{1.04f, 0.95f, 1}, 1.0f).SetEase(hx::Ease::InOutSine))
        .AppendInterval(1.0f)
        .Append(hx::Tweens::Scale(gameObject, hx::Vec3{0.95f, 1.04f, 1}, 1.2f).SetEase(hx::Ease::InOutSine))
        .SetTarget(gameObject)
        .OnComplete([self] {
            if (self && self->btnType == NewBtnType::NONE && !self->isPointDown) self->Breathe();
        })
        .AsTween()
        .SetUpdate(true);
}

void BtnAnimationBase::OnPointerDown(const hx::PointerEvent&) {
    // isPointDown is cleared by release, exit and click, but isPointDownCheck only by exit and
    // click.
    if (isPointDown || isPointDownCheck) return;
    isPointDownCheck = true;
    if (m_OnLongpress) m_OnLongpress();
    isPointDown = true;
    isPointExit = false;
    lastInvokeTime = static_cast<float>(hx::Time::unscaledTime);
    if (btnType != NewBtnType::NONE) return;
    hx::Tweens::Kill(gameObject);
    // The press squash: five targets started together, the shortest ones land first.
    UiScaleTo(gameObject, {0.7f, 0.7f, 1}, 0.1f);
    UiScaleTo(gameObject, {0.7f, 0.95f, 1}, 0.1167f);
    UiScaleTo(gameObject, {0.8f, 0.7f, 1}, 0.1167f);
    UiScaleTo(gameObject, {0.75f, 0.85f, 1}, 0.083f);
    UiScaleTo(gameObject, {0.8f, 0.8f, 1}, 0.083f);
}

void BtnAnimationBase::OnPointerUp(const hx::PointerEvent&) {
    isPointDown = false;
    hx::Tweens::Kill(gameObject);
    hx::Ref<BtnAnimationBase> self = this;
    UiScaleTo(gameObject, {1, 1, 1}, UpBtnTime).OnComplete([self] {
        if (self && self->btnType == NewBtnType::NONE) self->Breathe();
    });
}

void BtnAnimationBase::OnPointerExit(const hx::PointerEvent&) {
    isPointDown = false;
    isPointDownCheck = false;
    isPointExit = true;
}

void BtnAnimationBase::OnPointerClick(const hx::PointerEvent&) {
    if (SoundController::action) SoundController::action->playNow("ButtonClick", false, 300);
    hx::Tweens::Kill(gameObject);
    hx::Ref<BtnAnimationBase> self = this;
    UiScaleTo(gameObject, {1, 1, 1}, UpBtnTime).OnComplete([self] {
        if (!self) return;
        // The action may destroy this button, so self is tested again before breathing resumes.
        if (self->action) self->action();
        if (self && self->btnType == NewBtnType::NONE) self->Breathe();
    });
    transform->localRotation = 0;
    isPointDown = false;
    isPointDownCheck = false;
}

/*
 * Stores integer parameters by name and starts the closing tween when stateInt changes to 2;
 * setting 2 again does not restart it.
 */
#include "ui/UIAnimator.h"

#include "engine/Tween.h"

void UIAnimator::SetInteger(const std::string& name, int value) {
    const int old = GetInteger(name);
    ints_[name] = value;
    if (name != kStateInt || value == old || value != kCloseClip) return;
    // The close clip: a small swell, then the panel shrinks into the middle.
    hx::Tweens::Kill(gameObject);
    // 0.08 s of swell and 0.22 s of shrinking add up to kCloseClipSeconds.
    hx::Sequence()
        .Append(hx::Tweens::Scale(gameObject, 1.06f, 0.08f).SetEase(hx::Ease::OutSine))
        .Append(hx::Tweens::Scale(gameObject, 0.2f, kCloseClipSeconds - 0.08f).SetEase(hx::Ease::InBack))
        .SetTarget(gameObject)
        .AsTween()
        .SetUpdate(true);
}

int UIAnimator::GetInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

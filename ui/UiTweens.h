#pragma once
#include "engine/Tween.h"

/// A scale tween for the interface. Interface motion runs on unscaled time, so a paused game still
/// answers its buttons.
inline hx::Tween UiScaleTo(hx::GameObject* obj, hx::Vec3 s, float d) {
    return hx::Tweens::Scale(obj, s, d).SetUpdate(true);
}

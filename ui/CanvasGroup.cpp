#include "ui/CanvasGroup.h"

#include <algorithm>
#include <vector>

#include "engine/Render.h"

void CanvasGroup::SetAlpha(float a) {
    a = std::clamp(a, 0.f, 1.f);
    std::vector<hx::Graphic*> graphics;
    gameObject->GetComponentsInChildren<hx::Graphic>(graphics, true);
    for (auto* g : graphics) {
        // A graphic's own alpha is re-read while the group shows it, so a fade a screen ran on one
        // picture is kept; while the group is at 0 the last known value stands.
        auto it = ownAlpha_.find(g->handle());
        if (it == ownAlpha_.end())
            it = ownAlpha_.emplace(g->handle(), g->color.a).first;
        else if (alpha_ > 0)
            it->second = std::clamp(g->color.a / alpha_, 0.f, 1.f);
        g->color.a = it->second * a;
    }
    alpha_ = a;
}

void CanvasGroup::SetBlocksRaycasts(bool on) {
    if (on == blocksRaycasts_) return;
    std::vector<hx::Widget*> widgets;
    gameObject->GetComponentsInChildren<hx::Widget>(widgets, true);
    for (auto* w : widgets) {
        if (!on) {
            ownRaycast_[w->handle()] = w->raycastTarget;
            w->raycastTarget = false;
        } else if (auto it = ownRaycast_.find(w->handle()); it != ownRaycast_.end()) {
            w->raycastTarget = it->second;
        }
    }
    if (on) ownRaycast_.clear();
    blocksRaycasts_ = on;
}

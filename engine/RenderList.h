#pragma once
// The ordered list of what to draw this frame, built from the scenes. Kept apart from the SDL
// backend so draw order can be tested headless.
#include <vector>

#include "engine/Render.h"

namespace hx {

struct DrawCmd {
    enum class Kind { World, Canvas, PushClip, PopClip };
    Kind kind;
    Graphic* graphic = nullptr;  ///< World and Canvas items
    Rect clip{};                 ///< PushClip: canvas pixels
};

/// World graphics (sorted by sortingOrder, then farther z first, then creation), then every canvas
/// by sortingOrder in hierarchy order, with clip pushes around masked subtrees.
std::vector<DrawCmd> BuildDrawList();

}  // namespace hx

#pragma once
// PowerFx: what the player sees of a power — the bomb and element bursts, the lightning zap along a
// row, the wood column, the laser beams, the element bands, the camera shake, the splash of a bucket
// catch. Effects live on the board's effects layer, never under "-Remove": they must not hold up the
// turn. Each one removes itself when its time is up.
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Render.h"

namespace PowerFx {

/// The effects layer of the board (the scene root when there is no board).
hx::GameObject* Layer();

/// A picture at a world point that grows from `from` to `to` times `size` and fades out over `seconds`.
hx::GameObject* Burst(hx::Vec3 at, const std::string& picture, float seconds, float size, hx::Color tint,
                      float from = 0.6f, float to = 1.2f);
/// The lightning bolt across the whole of a row at height y, flickering for `seconds`.
hx::GameObject* Zap(float y, float seconds);
/// The wood column rising from `from` over `rows` rows of the board.
hx::GameObject* WoodColumn(hx::Vec3 from, int rows, float seconds);
/// A laser beam from one point to another.
hx::GameObject* Beam(hx::Vec3 from, hx::Vec3 to, float seconds);
/// The golden band light spanning heights top..bottom; it swells in, holds and fades.
hx::GameObject* Band(float top, float bottom, float seconds, float delay = 0);
/// Flames sweeping across the band from the bottom row up to the top.
hx::GameObject* BandBurst(float top, float bottom, float seconds, float delay = 0);
/// A little spray of sparks from a point (bucket catches, end-bonus pops).
void Sparks(hx::Vec3 at, const std::string& picture, int count, float seconds, float spread);

/// Shakes the main camera: `across` and `up` the largest offsets, `speed` swings per second, each
/// swing `decay` of the one before.
void ShakeCamera(float across, float up, float speed, float decay);

}  // namespace PowerFx

#pragma once
// The house look: glossy spheres, rounded shapes with a dark outline, a vertical gradient, a
// white sheen over the top half and a soft shadow below. Everything a player taps or collects is
// drawn through these so the set reads as one game.
#include "Paint.h"

namespace art {

struct ShapeStyle {
    Rgba top;     ///< fill colour at the top of the shape
    Rgba bottom;  ///< fill colour at the bottom
    Rgba outline = Rgba::Hex(0x3a2350);
    double outlineWidth = 4;  ///< drawn outside the shape, in user units
    double gloss = 0.55;      ///< alpha of the sheen over the upper half (0 = none)
    double shadowBlur = 6;    ///< device pixels; 0 = no shadow
    double shadowDy = 3;
    double shadowAlpha = 0.35;
    double rimLight = 0.35;  ///< alpha of the thin light line inside the top edge
};

/// A shiny ball lit from the upper left. `shine` scales the highlights (1 = full gloss).
void GlossySphere(cairo_t* cr, double cx, double cy, double r, const Rgba& base, double shine = 1);
/// Draws `path` in the house style.
void GlossyShape(cairo_t* cr, const PathFn& path, const ShapeStyle& style);
void GlossyRoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius,
                       const ShapeStyle& style);
/// Soft white oval highlight, strongest at its top.
void Sheen(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha);
/// Four-pointed twinkle with a small glow.
void Twinkle(cairo_t* cr, double cx, double cy, double size, const Rgba& colour);
/// Style helper: a colour family from one base colour.
ShapeStyle StyleFrom(const Rgba& base, double outlineWidth = 4);

}  // namespace art

#pragma once
// Sources, fills, strokes and the soft effects Cairo lacks: blurred drop shadows and glows
// (traced into an alpha mask, box-blurred three times, then painted through the mask).
#include <initializer_list>

#include "CairoPtr.h"
#include "Rgba.h"
#include "Shapes.h"

namespace art {

struct Stop {
    double offset;
    Rgba colour;
};

void SetColour(cairo_t* cr, const Rgba& c);
PatternPtr Linear(double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops);
PatternPtr Radial(double cx0, double cy0, double r0, double cx1, double cy1, double r1,
                  std::initializer_list<Stop> stops);
/// Vertical gradient over [y0, y1].
PatternPtr Vertical(double y0, double y1, std::initializer_list<Stop> stops);

void Fill(cairo_t* cr, const Rgba& c, bool preserve = false);
void FillWith(cairo_t* cr, cairo_pattern_t* pattern, bool preserve = false);
void Stroke(cairo_t* cr, const Rgba& c, double width, bool preserve = false);
/// Round-capped, round-joined stroke, the house style for lines.
void StrokeRound(cairo_t* cr, const Rgba& c, double width, bool preserve = false);

/// A blurred copy of the shape traced by `path`, offset by (dx, dy) user units, painted below
/// whatever is drawn next. `blur` is the blur radius in device pixels.
void SoftShadow(cairo_t* cr, const PathFn& path, double dx, double dy, double blur, const Rgba& colour);
/// Same as an unshifted shadow, usually in a bright colour; `spread` widens the traced shape
/// by stroking it with that width before blurring.
void Glow(cairo_t* cr, const PathFn& path, double blur, const Rgba& colour, double spread = 0);
/// Blurs the alpha of an A8 surface in place (three box passes, close to a Gaussian).
void BlurAlpha(cairo_surface_t* a8, int radius);

}  // namespace art

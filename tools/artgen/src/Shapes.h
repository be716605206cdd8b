#pragma once
// Path builders. Each adds a closed sub-path to the current path of `cr` (nothing is filled or
// stroked), so shapes can be combined, clipped to, filled with gradients or shadowed alike.
// Sizes are in the context's user units; `size` is the shape's overall height unless stated.
#include <functional>
#include <vector>

#include <cairo.h>

namespace art {

struct Point {
    double x = 0, y = 0;
};

/// A callable that adds a path; used wherever a helper must trace a shape more than once
/// (shadow, fill, outline, gloss clip).
using PathFn = std::function<void(cairo_t*)>;

void Circle(cairo_t* cr, double cx, double cy, double r);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Polygon(cairo_t* cr, const std::vector<Point>& points);
/// Regular star with `points` tips; `rotation` in radians (0 = first tip straight up).
void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points = 5, double rotation = 0);
/// Star whose tips and notches are rounded, for friendly icons.
void SoftStar(cairo_t* cr, double cx, double cy, double outer, double inner, int points = 5,
              double rotation = 0);
void Heart(cairo_t* cr, double cx, double cy, double size);
/// Water drop, point up.
void Drop(cairo_t* cr, double cx, double cy, double size);
/// Leaf with its tip towards `angle` (radians, 0 = up).
void Leaf(cairo_t* cr, double cx, double cy, double size, double angle = 0);
/// Crescent moon opening to the right.
void Crescent(cairo_t* cr, double cx, double cy, double size);
void Bolt(cairo_t* cr, double cx, double cy, double size);
void Flame(cairo_t* cr, double cx, double cy, double size);
/// Six-sided diamond cut as seen from the front.
void Gem(cairo_t* cr, double cx, double cy, double size);
/// Ring between two radii (even-odd filled).
void Ring(cairo_t* cr, double cx, double cy, double outer, double inner);
/// Rounded X of two bars.
void Cross(cairo_t* cr, double cx, double cy, double size, double thickness);
void Plus(cairo_t* cr, double cx, double cy, double size, double thickness);

}  // namespace art

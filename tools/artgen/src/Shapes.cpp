/*
 * Traces outlines onto the context's current path and paints nothing; the caller fills or strokes
 * them afterwards. Each outline begins its own closed sub-path, so several shapes can be gathered
 * and painted together. Shapes that need a scale or rotation change the matrix only while tracing
 * and then put it back, which leaves the traced points where they are because Cairo stores them
 * already transformed. The y axis points down, so a negative offset from the centre is upwards and
 * growing angles turn clockwise.
 */
#include "Shapes.h"

#include <cmath>

namespace art {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

void Circle(cairo_t* cr, double cx, double cy, double r) {
    // Without a new sub-path, cairo_arc would draw a line from the current point to the start of
    // the circle.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_close_path(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_matrix_t saved;
    cairo_get_matrix(cr, &saved);
    cairo_translate(cr, cx, cy);
    // Traces a unit circle under a stretched matrix, so neither radius may be 0: Cairo rejects a
    // scale that cannot be inverted. Putting the matrix back before any stroke keeps the line
    // width even all round.
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    cairo_set_matrix(cr, &saved);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Keeps opposite corners from overlapping: a 100 × 20 box asked for radius 15 gets 10, which
    // turns its short ends into half circles.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    // Goes clockwise from the top right corner; cairo_arc itself adds the straight side from the
    // end of the previous arc.
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void Polygon(cairo_t* cr, const std::vector<Point>& points) {
    if (points.empty()) return;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x, points[i].y);
    cairo_close_path(cr);
}

namespace {
std::vector<Point> StarPoints(double cx, double cy, double outer, double inner, int points, double rotation) {
    std::vector<Point> p;
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate between the outer and inner radius, half a point apart: 36 degrees for
        // five points. Subtracting a quarter turn puts the first tip straight up when `rotation`
        // is 0; angles are in radians.
        const double a = rotation - kPi / 2 + i * kPi / points;
        const double r = (i % 2 == 0) ? outer : inner;
        p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return p;
}
}  // namespace

void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    Polygon(cr, StarPoints(cx, cy, outer, inner, points, rotation));
}

void SoftStar(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    // Each corner is replaced by a quadratic bend through the corner, starting and ending a fixed
    // share of the way along its two edges.
    const std::vector<Point> p = StarPoints(cx, cy, outer, inner, points, rotation);
    const size_t n = p.size();
    // Both ends of an edge lose this share, leaving 56 % of it straight. At 0.5 or more
    // neighbouring bends would meet or overlap.
    constexpr double kCut = 0.22;
    auto lerp = [](Point a, Point b, double t) {
        return Point{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    };
    cairo_new_sub_path(cr);
    for (size_t i = 0; i < n; ++i) {
        // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero at i =
        // 0.
        const Point prev = p[(i + n - 1) % n], cur = p[i], next = p[(i + 1) % n];
        const Point a = lerp(cur, prev, kCut), b = lerp(cur, next, kCut);
        if (i == 0)
            cairo_move_to(cr, a.x, a.y);
        else
            cairo_line_to(cr, a.x, a.y);
        // Quadratic through the corner expressed as a cubic.
        const Point c1 = lerp(a, cur, 2.0 / 3), c2 = lerp(b, cur, 2.0 / 3);
        // The corner is only the control point of the bend, so the rounded tips fall a little
        // short of `outer`.
        cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, b.x, b.y);
    }
    cairo_close_path(cr);
}

// Runs from the bottom tip up the left side, over both lobes and down the right, with mirrored
// control points. At size 100 the tip lies 47.5 below the centre and the notch between the lobes
// 27.5 above it. Change both halves together to keep the heart even.
void Heart(cairo_t* cr, double cx, double cy, double size) {
    const double s = size / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.95);
    cairo_curve_to(cr, cx - s * 0.25, cy + s * 0.65, cx - s * 1.05, cy + s * 0.2, cx - s * 1.0,
                   cy - s * 0.35);
    cairo_curve_to(cr, cx - s * 0.95, cy - s * 0.95, cx - s * 0.2, cy - s * 1.1, cx, cy - s * 0.55);
    cairo_curve_to(cr, cx + s * 0.2, cy - s * 1.1, cx + s * 0.95, cy - s * 0.95, cx + s * 1.0, cy - s * 0.35);
    cairo_curve_to(cr, cx + s * 1.05, cy + s * 0.2, cx + s * 0.25, cy + s * 0.65, cx, cy + s * 0.95);
    cairo_close_path(cr);
}

void Drop(cairo_t* cr, double cx, double cy, double size) {
    const double s = size / 2;
    // `bottom` is the centre of the round part, placed so that its lowest point lands on cy + s.
    // At size 100 the radius is 31 and the centre 19 below cy, which together make 50.
    const double r = s * 0.62, bottom = cy + s - r;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - s);
    // The last control point lies straight above the start of the arc, so the side runs into the
    // round part without a kink.
    cairo_curve_to(cr, cx + s * 0.18, cy - s * 0.55, cx + r, bottom - r * 0.55, cx + r, bottom);
    cairo_arc(cr, cx, bottom, r, 0, kPi);
    cairo_curve_to(cr, cx - r, bottom - r * 0.55, cx - s * 0.18, cy - s * 0.55, cx, cy - s);
    cairo_close_path(cr);
}

// The two tips lie `size` apart on the leaf's own axis, upright at angle 0, and the turn is about
// the centre. The sides bulge to about 0.58 of half the size.
void Leaf(cairo_t* cr, double cx, double cy, double size, double angle) {
    cairo_matrix_t saved;
    cairo_get_matrix(cr, &saved);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    const double s = size / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, -s);
    cairo_curve_to(cr, s * 0.75, -s * 0.55, s * 0.8, s * 0.45, 0, s);
    cairo_curve_to(cr, -s * 0.8, s * 0.45, -s * 0.75, -s * 0.55, 0, -s);
    cairo_close_path(cr);
    cairo_set_matrix(cr, &saved);
}

void Crescent(cairo_t* cr, double cx, double cy, double size) {
    const double r = size / 2;
    // Outer arc of the full disc, inner arc of a shifted disc; the two meet at the horns.
    const double d = r * 0.62, r2 = r * 0.88;
    // Intersection of the two circles: x measured from cx.
    const double x = (r * r - r2 * r2 + d * d) / (2 * d);
    const double y = std::sqrt(std::max(0.0, r * r - x * x));
    const double a1 = std::atan2(-y, x), a2 = std::atan2(y, x);
    // The same two horns seen from the shifted disc's centre, so the inner arc begins exactly
    // where the outer one ends.
    const double b1 = std::atan2(-y, x - d), b2 = std::atan2(y, x - d);
    cairo_new_sub_path(cr);
    // The added full turn sends the outer arc round the left side. The inner arc runs backwards
    // along the left of its own disc, which leaves a moon open to the right. Both centres carry
    // the same shift of r * 0.12, so the horns still meet.
    cairo_arc(cr, cx - r * 0.12, cy, r, a2, a1 + 2 * kPi);
    cairo_arc_negative(cr, cx - r * 0.12 + d, cy, r2, b1, b2);
    cairo_close_path(cr);
}

void Bolt(cairo_t* cr, double cx, double cy, double size) {
    const double s = size / 2;
    // The corners go round the outline once, down the left and back up the right; in another order
    // the edges would cross.
    Polygon(cr, {{cx + s * 0.18, cy - s},
                 {cx - s * 0.55, cy + s * 0.12},
                 {cx - s * 0.05, cy + s * 0.12},
                 {cx - s * 0.25, cy + s},
                 {cx + s * 0.58, cy - s * 0.18},
                 {cx + s * 0.06, cy - s * 0.18},
                 {cx + s * 0.32, cy - s}});
}

void Flame(cairo_t* cr, double cx, double cy, double size) {
    const double s = size / 2;
    cairo_new_sub_path(cr);
    // Starts at the main tip, goes down the right side and round the base, then up the left to a
    // smaller second tongue. A dip separates that tongue from the main tip, where the last curve
    // ends on the starting point.
    cairo_move_to(cr, cx + s * 0.05, cy - s);
    cairo_curve_to(cr, cx + s * 0.35, cy - s * 0.55, cx + s * 0.75, cy - s * 0.3, cx + s * 0.7, cy + s * 0.3);
    cairo_curve_to(cr, cx + s * 0.66, cy + s * 0.8, cx + s * 0.3, cy + s, cx, cy + s);
    cairo_curve_to(cr, cx - s * 0.35, cy + s, cx - s * 0.7, cy + s * 0.75, cx - s * 0.7, cy + s * 0.3);
    cairo_curve_to(cr, cx - s * 0.7, cy - s * 0.1, cx - s * 0.45, cy - s * 0.3, cx - s * 0.35, cy - s * 0.55);
    cairo_curve_to(cr, cx - s * 0.25, cy - s * 0.25, cx - s * 0.1, cy - s * 0.2, cx - s * 0.05,
                   cy - s * 0.35);
    cairo_curve_to(cr, cx - s * 0.05, cy - s * 0.6, cx - s * 0.05, cy - s * 0.8, cx + s * 0.05, cy - s);
    cairo_close_path(cr);
}

void Gem(cairo_t* cr, double cx, double cy, double size) {
    const double s = size / 2;
    // The top edge sits at 0.7 of the half size, not at the full half, so a gem of size 100 is 100
    // wide but 85 tall.
    Polygon(cr, {{cx - s * 0.55, cy - s * 0.7},
                 {cx + s * 0.55, cy - s * 0.7},
                 {cx + s, cy - s * 0.2},
                 {cx, cy + s},
                 {cx - s, cy - s * 0.2}});
}

void Ring(cairo_t* cr, double cx, double cy, double outer, double inner) {
    Circle(cr, cx, cy, outer);
    cairo_new_sub_path(cr);
    // The inner circle runs the opposite way, so under Cairo's default winding rule the two cancel
    // and the middle stays open. Traced the same way round, it would be filled in.
    cairo_arc_negative(cr, cx, cy, inner, 2 * kPi, 0);
    cairo_close_path(cr);
}

void Cross(cairo_t* cr, double cx, double cy, double size, double thickness) {
    cairo_matrix_t saved;
    cairo_get_matrix(cr, &saved);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, kPi / 4);
    // Drawn about the origin because the matrix already holds the centre and the 45 degree turn.
    Plus(cr, 0, 0, size, thickness);
    cairo_set_matrix(cr, &saved);
}

void Plus(cairo_t* cr, double cx, double cy, double size, double t) {
    // The end caps are centred `r` short of each tip, so the rounded bar still measures `size`:
    // with 100 and 20 the cap centre is 40 out and its radius 10. A `t` above half of `size` would
    // make the edges double back.
    const double h = size / 2, k = t / 2, r = t / 2;
    // One outline around both bars, so the shape fills and strokes as one piece.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - k, cy - h + r);
    // The end angle is below the start, so Cairo adds a full turn and the cap goes over the top.
    cairo_arc(cr, cx, cy - h + r, k, kPi, 0);
    cairo_line_to(cr, cx + k, cy - k);
    cairo_line_to(cr, cx + h - r, cy - k);
    cairo_arc(cr, cx + h - r, cy, k, -kPi / 2, kPi / 2);
    cairo_line_to(cr, cx + k, cy + k);
    cairo_line_to(cr, cx + k, cy + h - r);
    cairo_arc(cr, cx, cy + h - r, k, 0, kPi);
    cairo_line_to(cr, cx - k, cy + k);
    cairo_line_to(cr, cx - h + r, cy + k);
    cairo_arc(cr, cx - h + r, cy, k, kPi / 2, 3 * kPi / 2);
    cairo_line_to(cr, cx - k, cy - k);
    cairo_close_path(cr);
}

}  // namespace art

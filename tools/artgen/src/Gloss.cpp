/*
 * Draws the shared shiny look in layers, back to front, on the cairo context it is given.
 * GlossyShape measures a path, then paints shadow, outline, gradient fill, rim light and sheen,
 * while GlossySphere builds a ball from radial gradients and finishes with highlights. Both hold a
 * SavedState, since they clip to the shape and callers go on drawing afterwards. StyleFrom
 * prepares a colour set for GlossyShape.
 */
#include "Gloss.h"

#include <cmath>

#include "SavedState.h"

namespace art {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

// Gloss, rim light and shadow keep the struct's defaults. Those shadow sizes are fixed numbers, so
// icons of variable size set their own.
ShapeStyle StyleFrom(const Rgba& base, double outlineWidth) {
    ShapeStyle s;
    s.top = base.Lighter(0.25);
    s.bottom = base.Darker(0.15);
    s.outline = base.Darker(0.62);
    s.outlineWidth = outlineWidth;
    return s;
}

void GlossySphere(cairo_t* cr, double cx, double cy, double r, const Rgba& base, double shine) {
    SavedState keep(cr);
    // Body: lit from the upper left, deep towards the rim.
    Circle(cr, cx, cy, r);
    auto body =
        Radial(cx - r * 0.32, cy - r * 0.38, r * 0.05, cx, cy, r * 1.02,
               {{0, base.Lighter(0.45)}, {0.45, base}, {0.85, base.Darker(0.22)}, {1, base.Darker(0.42)}});
    FillWith(cr, body.get(), true);
    cairo_clip(cr);
    // Light bounced up from below: a pale crescent along the bottom rim.
    Ellipse(cr, cx, cy + r * 0.62, r * 0.7, r * 0.34);
    auto bounce =
        Radial(cx, cy + r * 0.95, 0, cx, cy + r * 0.7, r * 0.7,
               {{0, base.Lighter(0.55).WithAlpha(0.55 * shine)}, {1, base.Lighter(0.5).WithAlpha(0)}});
    FillWith(cr, bounce.get());
    cairo_reset_clip(cr);
    // Crisp rim.
    Circle(cr, cx, cy, r - 1);
    // With the radius pulled in by 1, the 2.2 wide stroke covers r - 2.1 to r + 0.1 and barely
    // leaves the ball.
    Stroke(cr, base.Darker(0.55).WithAlpha(0.9), 2.2);
    // Broad top sheen and the small sharp spot.
    Sheen(cr, cx - r * 0.06, cy - r * 0.5, r * 0.62, r * 0.36, 0.78 * shine);
    SavedState spot(cr);
    cairo_translate(cr, cx - r * 0.48, cy - r * 0.42);
    cairo_rotate(cr, -kPi / 4);
    Ellipse(cr, 0, 0, r * 0.13, r * 0.08);
    Fill(cr, Rgba::White(0.9 * shine));
}

void Sheen(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    Ellipse(cr, cx, cy, rx, ry);
    auto g = Linear(0, cy - ry, 0, cy + ry,
                    {{0, Rgba::White(alpha)}, {0.55, Rgba::White(alpha * 0.35)}, {1, Rgba::White(0)}});
    FillWith(cr, g.get());
}

// Runs the path callback several times, because strokes and fills use up the current path. The
// callback must add the same outline on each run, to whichever context it receives.
void GlossyShape(cairo_t* cr, const PathFn& path, const ShapeStyle& style) {
    SavedState keep(cr);
    cairo_new_path(cr);
    path(cr);
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_new_path(cr);
    const double h = y1 - y0;
    if (style.shadowBlur > 0) {
        SoftShadow(
            cr,
            [&](cairo_t* c) {
                path(c);
                if (style.outlineWidth > 0) {
                    cairo_set_line_width(c, style.outlineWidth * 2);
                    cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
                    cairo_set_source_rgba(c, 0, 0, 0, 1);
                    cairo_stroke_preserve(c);
                }
            },
            0, style.shadowDy, style.shadowBlur, Rgba::Black(style.shadowAlpha));
    }
    if (style.outlineWidth > 0) {
        path(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // A stroke is centred on its path, so it is drawn at double width: a width of 4 strokes 8,
        // and the fill painted next hides the inner 4.
        Stroke(cr, style.outline, style.outlineWidth * 2);
    }
    path(cr);
    auto fill = Vertical(y0, y1, {{0, style.top}, {1, style.bottom}});
    FillWith(cr, fill.get(), true);
    cairo_clip(cr);
    if (style.rimLight > 0) {
        // A thin light line just inside the top edge, fading out downwards.
        cairo_save(cr);
        // The path goes in twice, once shifted down, and the even-odd rule fills only where the
        // two don't overlap. The clip drops the strip below the shape and leaves the one at the
        // top. A height of 100 shifts by 3; under 50 the minimum of 1.5 applies. Restoring the
        // state undoes the shift but keeps the path, which cairo doesn't save.
        cairo_translate(cr, 0, std::max(1.5, h * 0.03));
        path(cr);
        cairo_restore(cr);
        path(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        auto rim = Vertical(y0, y0 + h * 0.5, {{0, Rgba::White(style.rimLight)}, {1, Rgba::White(0)}});
        FillWith(cr, rim.get());
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    }
    if (style.gloss > 0) {
        const double w = x1 - x0;
        RoundedRect(cr, x0 + w * 0.06, y0 + h * 0.05, w * 0.88, h * 0.45, std::min(w, h) * 0.22);
        auto g =
            Vertical(y0, y0 + h * 0.5, {{0, Rgba::White(style.gloss)}, {1, Rgba::White(style.gloss * 0.12)}});
        FillWith(cr, g.get());
    }
}

void GlossyRoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius,
                       const ShapeStyle& style) {
    GlossyShape(
        cr, [=](cairo_t* c) { RoundedRect(c, x, y, w, h, radius); }, style);
}

void Twinkle(cairo_t* cr, double cx, double cy, double size, const Rgba& colour) {
    const double s = size / 2;
    auto shape = [=](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, cx, cy - s);
        // Both control points sit together near the centre, which pulls the sides inwards and
        // leaves four thin points.
        cairo_curve_to(c, cx + s * 0.1, cy - s * 0.1, cx + s * 0.1, cy - s * 0.1, cx + s, cy);
        cairo_curve_to(c, cx + s * 0.1, cy + s * 0.1, cx + s * 0.1, cy + s * 0.1, cx, cy + s);
        cairo_curve_to(c, cx - s * 0.1, cy + s * 0.1, cx - s * 0.1, cy + s * 0.1, cx - s, cy);
        cairo_curve_to(c, cx - s * 0.1, cy - s * 0.1, cx - s * 0.1, cy - s * 0.1, cx, cy - s);
        cairo_close_path(c);
    };
    Glow(
        cr, [=](cairo_t* c) { Circle(c, cx, cy, s * 0.35); }, s * 0.8, colour.WithAlpha(colour.a * 0.8));
    shape(cr);
    auto g = Radial(cx, cy, 0, cx, cy, s, {{0, Rgba::White()}, {0.35, colour.Lighter(0.5)}, {1, colour}});
    FillWith(cr, g.get());
}

}  // namespace art

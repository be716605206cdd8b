/*
 * Builds interface pieces by stacking shapes from back to front: a soft shadow, dark rims, then a
 * lighter or glossy face on top. Depth comes from small offsets between the layers, so the order
 * of the fills matters. Each piece is drawn straight into the given context and keeps nothing
 * between calls.
 */
#include "Widgets.h"

#include "Palette.h"
#include "SavedState.h"

namespace art {

void RoundButton(cairo_t* cr, double cx, double cy, double r, const Rgba& colour) {
    // The lip is a darker copy shifted down: the face looks raised and pressable.
    SoftShadow(
        cr, [=](cairo_t* c) { Circle(c, cx, cy + r * 0.06, r); }, 0, r * 0.06, r * 0.18, Rgba::Black(0.4));
    Circle(cr, cx, cy + r * 0.06, r);
    Fill(cr, colour.Darker(0.65));
    // With r = 50 this lip spans -45 to +49 around cy and the face below spans -45 to +41, so
    // their tops meet and 8 units of lip show underneath.
    Circle(cr, cx, cy + r * 0.04, r - r * 0.06);
    Fill(cr, colour.Darker(0.3));
    ShapeStyle face = StyleFrom(colour, 0);
    face.shadowBlur = 0;
    face.gloss = 0.55;
    face.top = colour.Lighter(0.35);
    face.bottom = colour.Darker(0.05);
    GlossyShape(
        cr, [=](cairo_t* c) { Circle(c, cx, cy - r * 0.04, r * 0.86); }, face);
}

void PillButton(cairo_t* cr, double x, double y, double w, double h, double radius, const Rgba& colour) {
    const double lip = h * 0.1;
    SoftShadow(
        cr, [=](cairo_t* c) { RoundedRect(c, x, y, w, h, radius); }, 0, h * 0.05, h * 0.14, Rgba::Black(0.4));
    RoundedRect(cr, x, y, w, h, radius);
    Fill(cr, colour.Darker(0.65));
    RoundedRect(cr, x + 3, y + 3, w - 6, h - 6, radius - 3);
    Fill(cr, colour.Darker(0.3));
    ShapeStyle face = StyleFrom(colour, 0);
    face.shadowBlur = 0;
    face.gloss = 0.5;
    face.top = colour.Lighter(0.35);
    face.bottom = colour.Darker(0.02);
    // The insets are fixed units, so w must exceed 12 and radius 6. For h = 100 the face runs from
    // y + 5 to y + 85, leaving 12 units of lip below it.
    GlossyRoundedRect(cr, x + 6, y + 5, w - 12, h - 10 - lip, radius - 6, face);
}

void PanelFrame(cairo_t* cr, double x, double y, double w, double h, double radius) {
    SoftShadow(
        cr, [=](cairo_t* c) { RoundedRect(c, x, y, w, h, radius); }, 0, 8, 16, Rgba::Black(0.45));
    RoundedRect(cr, x, y, w, h, radius);
    Fill(cr, palette::kInk);
    RoundedRect(cr, x + 4, y + 4, w - 8, h - 8, radius - 4);
    auto frame =
        Vertical(y, y + h, {{0, Rgba::Hex(0xFFD27A)}, {0.5, Rgba::Hex(0xF0A040)}, {1, Rgba::Hex(0xD07A20)}});
    FillWith(cr, frame.get());
    RoundedRect(cr, x + 6, y + 6, w - 12, h - 12, radius - 6);
    Stroke(cr, Rgba::White(0.5), 2);
    RoundedRect(cr, x + 18, y + 18, w - 36, h - 36, radius - 18);
    Fill(cr, Rgba::Hex(0x8a4a14), true);
    cairo_save(cr);
    cairo_clip(cr);
    // The extra unit down leaves 3 units of brown at the top and 1 at the bottom, like an inner
    // shadow; the clip keeps the cream inside the brown corners.
    RoundedRect(cr, x + 20, y + 21, w - 40, h - 40, radius - 20);
    auto cream = Vertical(y, y + h, {{0, palette::kPanelTop}, {1, palette::kPanelBottom}});
    FillWith(cr, cream.get());
    cairo_restore(cr);
}

void CountBadge(cairo_t* cr, double cx, double cy, double r, const Rgba& colour) {
    ShapeStyle st = StyleFrom(colour, r * 0.12);
    st.outline = Rgba::White();
    st.shadowBlur = r * 0.3;
    st.shadowDy = r * 0.08;
    GlossyShape(
        cr, [=](cairo_t* c) { Circle(c, cx, cy, r * 0.86); }, st);
}

}  // namespace art

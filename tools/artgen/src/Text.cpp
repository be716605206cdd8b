/*
 * Measures a string's ink box with Cairo's text extents and paints the string centred on that box,
 * in layers: shadow, outline, then gradient fill. Measuring and tracing select the same font, so
 * the box fits the drawn glyphs. Both entry points restore the caller's context state when they
 * return.
 */
#include "Text.h"

#include <cairo.h>

#include "Paint.h"
#include "SavedState.h"

namespace art {

namespace {
void SelectFont(cairo_t* cr, const TextStyle& s) {
    cairo_select_font_face(cr, s.family, CAIRO_FONT_SLANT_NORMAL,
                           s.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, s.size);
}
}  // namespace

double TextWidth(cairo_t* cr, const std::string& text, const TextStyle& style) {
    SavedState keep(cr);
    SelectFont(cr, style);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    return ext.width;
}

void DrawText(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& style) {
    SavedState keep(cr);
    SelectFont(cr, style);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // The bearings lead from the text origin to the ink box, so they are subtracted. With cy 64,
    // height 30 and y_bearing -29, y is 78 and the ink spans 49 to 79.
    const double x = cx - ext.width / 2 - ext.x_bearing, y = cy - ext.height / 2 - ext.y_bearing;
    auto glyphs = [&](cairo_t* c) {
        SelectFont(c, style);
        cairo_move_to(c, x, y);
        cairo_text_path(c, text.c_str());
    };
    if (style.shadowAlpha > 0)
        SoftShadow(
            cr,
            [&](cairo_t* c) {
                glyphs(c);
                cairo_set_line_width(c, style.outlineWidth * 2);
                cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
                cairo_set_source_rgba(c, 0, 0, 0, 1);
                cairo_stroke_preserve(c);
            },
            0, style.size * 0.07, style.size * 0.12, Rgba::Black(style.shadowAlpha));
    cairo_new_path(cr);
    glyphs(cr);
    if (style.outlineWidth > 0) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // The pen is twice outlineWidth because its inner half is covered by the fill below; the
        // kept path is what that fill uses.
        Stroke(cr, style.outline, style.outlineWidth * 2, true);
    }
    auto fill =
        Vertical(y + ext.y_bearing, y + ext.y_bearing + ext.height, {{0, style.top}, {1, style.bottom}});
    FillWith(cr, fill.get());
}

}  // namespace art

#pragma once
// Lettering through Cairo's toy font API: bold rounded text with a thick outline, a vertical
// gradient fill and a soft shadow, as casual games letter their numbers and titles.
#include <string>

#include "Rgba.h"

typedef struct _cairo cairo_t;

namespace art {

struct TextStyle {
    double size = 40;  ///< font size in user units
    Rgba top = Rgba::White();
    Rgba bottom = Rgba::Hex(0xFFE9A8);
    Rgba outline = Rgba::Hex(0x3b1f4a);
    double outlineWidth = 5;  ///< drawn outside the glyphs
    double shadowAlpha = 0.35;
    const char* family = "DejaVu Sans";
    bool bold = true;
};

/// Draws `text` centred on (cx, cy) (the centre of its ink box).
void DrawText(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& style);
/// Width of the ink box `text` would get.
double TextWidth(cairo_t* cr, const std::string& text, const TextStyle& style);

}  // namespace art

// The aiming guide: one dot per bubble colour, a white dot for non-colour shots, the long-guide
// dot and the marker on the cell the shot will land in.
#include <cmath>
#include <string>

#include "../Catalogue.h"
#include "../Families.h"
#include "../Gloss.h"
#include "../Glyphs.h"
#include "../Palette.h"

namespace art {

namespace {
constexpr double kPi = 3.14159265358979323846;

void Dot(cairo_t* cr, int w, int h, const Rgba& colour) {
    // The radius leaves 2 px around the shorter side for the shadow: a 26 by 26 frame gives 11, an
    // 18 by 17 frame gives 6.5. The ball is then drawn 1.2 px smaller than the dark disc beneath
    // it, which leaves a thin rim.
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 2;
    SoftShadow(
        cr, [=](cairo_t* c) { Circle(c, cx, cy, r); }, 0, 0.8, 2, Rgba::Black(0.45));
    Circle(cr, cx, cy, r);
    Fill(cr, colour.Darker(0.55));
    GlossySphere(cr, cx, cy, r - 1.2, colour, 0.9);
}

void Target(cairo_t* cr, double c) {
    // A ring the size of a bubble with four inward ticks, bright enough on any colour.
    for (int pass = 0; pass < 2; ++pass) {
        // The same ring and ticks are drawn twice, dark at width 9 and then white at 4.5, so 2.25
        // px of dark remain on either side of a white line. Swapping the passes would bury the
        // white.
        const Rgba col = pass == 0 ? Rgba::Hex(0x2a1a40, 0.55) : Rgba::White(0.95);
        const double wide = pass == 0 ? 9 : 4.5;
        Circle(cr, c, c, 52);
        Stroke(cr, col, wide);
        for (int i = 0; i < 4; ++i) {
            // The extra quarter of pi puts the ticks on the diagonals. They run from radius 40 to
            // 62, across the ring at 52, and end about 44 px from the centre on each axis, well
            // within the 64 px half frame.
            const double a = i * kPi / 2 + kPi / 4;
            cairo_move_to(cr, c + std::cos(a) * 40, c + std::sin(a) * 40);
            cairo_line_to(cr, c + std::cos(a) * 62, c + std::sin(a) * 62);
        }
        StrokeRound(cr, col, wide);
    }
    Circle(cr, c, c, 52);
    auto fill =
        Radial(c, c, 0, c, c, 52, {{0, Rgba::White(0.05)}, {0.8, Rgba::White(0.12)}, {1, Rgba::White(0.35)}});
    FillWith(cr, fill.get());
    Circle(cr, c, c, 6);
    Fill(cr, Rgba::White(0.9));
}

}  // namespace

void AddAiming(Catalogue& c) {
    c.Section(
        "Aiming guide",
        "Dots are picked by the type of the bubble ready to shoot: pointer1..5 for types 1..5, pointer0 "
        "for any other type.");
    // t is captured by value, so the painter does not depend on the loop variable living on. Types
    // count from 1 and the colour table from 0, hence t - 1.
    for (int t = 1; t <= 5; ++t)
        c.Add({.path = "Img/pointer/pointer" + std::to_string(t),
               .width = 26,
               .height = 26,
               .shows = std::string("guide dot for ") + kBubbleColours[t - 1].name + " shots",
               .draw = [t](cairo_t* cr, int w, int h) { Dot(cr, w, h, kBubbleColours[t - 1].base); }});
    c.Add({.path = "Img/pointer/pointer0",
           .width = 18,
           .height = 17,
           .shows = "white guide dot for non-colour shots",
           .draw = [](cairo_t* cr, int w, int h) { Dot(cr, w, h, Rgba::Hex(0xf4f4fa)); }});
    c.Add({.path = "Img/pointer/pointer_long",
           .width = 26,
           .height = 26,
           .shows = "long-guide dot (long aiming booster): gold dot with a white core",
           .draw = [](cairo_t* cr, int w, int h) {
               Dot(cr, w, h, palette::kGold);
               Circle(cr, w / 2.0, h / 2.0, 3.2);
               Fill(cr, Rgba::White());
           }});
    c.Add({.path = "Img/pointer/tip",
           .width = 128,
           .height = 128,
           .shows = "tip marker on the landing cell: white target ring the size of a bubble",
           .draw = [](cairo_t* cr, int, int) { Target(cr, 64); }});
}

}  // namespace art

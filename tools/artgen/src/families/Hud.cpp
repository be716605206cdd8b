// The level HUD: top bar with the score plate and score bar, the shots counter, swap and pause
// buttons, the booster buttons with their badges, combo and score digits, goal icons and the
// boss health bar. Interface scale: reference pixels of the 720 × 1280 screen.
#include <cmath>
#include <string>

#include "../Catalogue.h"
#include "../Creatures.h"
#include "../Families.h"
#include "../Gloss.h"
#include "../Glyphs.h"
#include "../Palette.h"
#include "../SavedState.h"
#include "../Text.h"
#include "../Widgets.h"

namespace art {

namespace {
// Draws the level HUD's pictures with cairo and registers each one in the art catalogue. AddHud is
// the only entry point: it hands the catalogue a path, a pixel size, a description and a draw
// callback, and the callback receives the context with that width and height. The drawing
// functions keep no state of their own and work out nearly all their geometry from the size, so
// changing an entry's size reshapes its picture. Pictures that are layered at run time, such as a
// bar frame and its fill, share no constants; their sizes and insets agree only because the
// numbers match.
constexpr double kPi = 3.14159265358979323846;

void Plate(cairo_t* cr, double x, double y, double w, double h, double r) {
    SoftShadow(
        cr, [=](cairo_t* c) { RoundedRect(c, x, y, w, h, r); }, 0, 4, 8, Rgba::Black(0.4));
    RoundedRect(cr, x, y, w, h, r);
    Fill(cr, palette::kInk);
    RoundedRect(cr, x + 3, y + 3, w - 6, h - 6, r - 3);
    auto g = Vertical(y, y + h, {{0, Rgba::Hex(0x7a4ac8)}, {1, Rgba::Hex(0x4a2a8a)}});
    FillWith(cr, g.get());
    RoundedRect(cr, x + 3, y + 3, w - 6, (h - 6) * 0.48, r - 3);
    Fill(cr, Rgba::White(0.14));
    RoundedRect(cr, x + 4, y + 4, w - 8, h - 8, r - 4);
    Stroke(cr, Rgba::White(0.35), 1.5);
}

// The scallops hang from y = h - 30 and the trim runs 6 px above that, so at h = 150 the cusps lie
// at 120 and the gold line at 114, clear of the curves.
void TopBar(cairo_t* cr, int w, int h) {
    // A purple band hanging from the top with a scalloped lower edge.
    auto band = [=](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 0, 0);
        cairo_line_to(c, w, 0);
        cairo_line_to(c, w, h - 30);
        const int n = 12;
        // Walks the lower edge from right to left, because the path has just come down the right
        // side. At w = 720 each scallop is 60 px wide: the first runs from x = 720 to x1 = 660
        // around xm = 690, with control points at 705 and 675. The right-hand control must come
        // first or the curve would cross itself. A cubic covers three quarters of the way to its
        // controls, so the lowest point is 120 + 0.75 * 22 = 136.5, inside the 150 px canvas.
        for (int i = n; i > 0; --i) {
            const double x1 = w * (i - 1.0) / n, xm = (w * (i - 0.5)) / n;
            cairo_curve_to(c, xm + w / (4.0 * n), h - 8, xm - w / (4.0 * n), h - 8, x1, h - 30);
        }
        cairo_close_path(c);
    };
    SoftShadow(cr, band, 0, 5, 10, Rgba::Black(0.45));
    band(cr);
    auto g = Vertical(0, h, {{0, Rgba::Hex(0x6a3ab8)}, {1, Rgba::Hex(0x3a1a78)}});
    // The last argument keeps the path alive after filling, so the ink stroke below can follow the
    // same scalloped edge without building it again.
    FillWith(cr, g.get(), true);
    Stroke(cr, palette::kInk, 3);
    cairo_rectangle(cr, 0, 0, w, 10);
    Fill(cr, Rgba::White(0.12));
    // Gold trim.
    cairo_move_to(cr, 0, h - 36);
    cairo_line_to(cr, w, h - 36);
    Stroke(cr, palette::kGold.WithAlpha(0.8), 2.5);
}

void ScoreBarFrame(cairo_t* cr, int w, int h) {
    RoundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2.0);
    Fill(cr, palette::kInk);
    // This well is the area the separate fill picture has to cover: 320 × 40 less 5 px on every
    // side is 310 × 30, the size registered for score_bar_fill. Change the inset and that entry
    // must change too.
    RoundedRect(cr, 5, 5, w - 10, h - 10, (h - 10) / 2.0);
    auto g = Vertical(5, h - 5, {{0, Rgba::Hex(0x1a0a38)}, {1, Rgba::Hex(0x3a2a68)}});
    FillWith(cr, g.get());
    // Star-threshold ticks at 48 % and 80 %.
    for (double t : {0.48, 0.8}) {
        // The fraction is measured along the well, not the whole frame, so a tick lines up with
        // the fill at the same fraction. At w = 320 the ticks fall at 5 + 310 * 0.48 = 153.8 and 5
        // + 310 * 0.8 = 253.
        const double x = 5 + (w - 10) * t;
        cairo_move_to(cr, x, 7);
        cairo_line_to(cr, x, h - 7);
    }
    // Both ticks were added to one path as separate segments, so a single stroke after the loop
    // draws them together.
    Stroke(cr, Rgba::White(0.5), 2);
}

// Has no margin and no border: the pill touches all four canvas edges, since the frame picture
// supplies the outline. The radius h / 2 gives 15 at h = 30, equal to the frame's well radius of
// (40 - 10) / 2. The pale gloss starts h * 0.3 = 9 px in from each end to stay within the round
// caps.
void ScoreBarFill(cairo_t* cr, int w, int h) {
    RoundedRect(cr, 0, 0, w, h, h / 2.0);
    auto g = Vertical(0, h, {{0, Rgba::Hex(0xFFF27A)}, {0.5, Rgba::Hex(0xFFC21C)}, {1, Rgba::Hex(0xE88A00)}});
    FillWith(cr, g.get());
    RoundedRect(cr, h * 0.3, 2, w - h * 0.6, h * 0.35, h * 0.17);
    Fill(cr, Rgba::White(0.55));
}

// The radius comes from the width alone while the centre uses both sides, so the entry needs a
// square canvas. At 150 px the button radius is 65 and the well's is 65 * 0.62 = 40.3, raised 4 px
// above the centre. The emblem takes colours 0, 2 and 4, so the bubble palette must hold at least
// five entries; its spheres are 14 px across and 16 px apart, which leaves a 2 px gap.
void ShotsPanel(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0, r = w / 2.0 - 10;
    RoundButton(cr, cx, cy, r, Rgba::Hex(0x5a3ab8));
    Circle(cr, cx, cy - 4, r * 0.62);
    auto well = Vertical(cy - r, cy + r, {{0, Rgba::Hex(0x1a0a38)}, {1, Rgba::Hex(0x3a2a68)}});
    FillWith(cr, well.get(), true);
    Stroke(cr, Rgba::White(0.4), 2);
    // Tiny bubble emblem at the top of the ring.
    for (int i = 0; i < 3; ++i)
        GlossySphere(cr, cx - 16 + i * 16, cy - r * 0.84, 7, kBubbleColours[i * 2].base, 0.8);
}

void SwapButton(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0, r = w / 2.0 - 8;
    RoundButton(cr, cx, cy, r, palette::kBlue);
    // Two chasing arrows.
    for (int k = 0; k < 2; ++k) {
        // Scopes the translation and rotation to one arrow. Without the restore at the end of the
        // pass, the second arrow would be moved by cx, cy again from an already shifted origin.
        SavedState keep(cr);
        cairo_translate(cr, cx, cy - 3);
        // The second pass is the first turned by half a circle, so only one arrow has to be
        // described. Each arc spans 0.8π, or 144°, which leaves a 36° gap between one arrow and
        // the next.
        cairo_rotate(cr, k * kPi);
        // Starts a fresh subpath because cairo_arc otherwise draws a line from the current point
        // to the start of the arc.
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, r * 0.45, kPi * 1.05, kPi * 1.85);
        StrokeRound(cr, Rgba::Hex(0x0a3a78), r * 0.22);
        // The first stroke used up the path, so the arc is built again for the white pass. The
        // widths are 0.22 r and 0.13 r; at r = 47 that is 10.3 and 6.1 px, leaving about 2.1 px of
        // dark blue on each side as the outline.
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, r * 0.45, kPi * 1.05, kPi * 1.85);
        StrokeRound(cr, Rgba::White(), r * 0.13);
        // This is the point where the arc ends, in the rotated coordinates. Cairo's y axis points
        // down and the arc runs clockwise over the top, so at 1.85π it is heading mostly
        // downwards, which is why the arrowhead's tip lies below the point. Change the end angle
        // here together with both arcs above.
        const double a = kPi * 1.85, x = std::cos(a) * r * 0.45, y = std::sin(a) * r * 0.45;
        GlossyShape(
            cr,
            [=](cairo_t* c) {
                Polygon(c, {{x - r * 0.2, y - r * 0.12},
                            {x + r * 0.16, y - r * 0.12},
                            {x - r * 0.02, y + r * 0.22}});
            },
            ShapeStyle{.top = Rgba::White(),
                       .bottom = Rgba::Hex(0xe0eeff),
                       .outline = Rgba::Hex(0x0a3a78),
                       .outlineWidth = 2.5,
                       .gloss = 0,
                       .shadowBlur = 0});
    }
}

void PauseButton(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0, r = w / 2.0 - 8;
    RoundButton(cr, cx, cy, r, palette::kOrange);
    // Mirrors one bar about the centre. The offset of 0.22 r equals the bar width, so the gap is
    // one bar wide: at w = 96, r = 40, the bars cover x = 34.8 to 43.6 and 52.4 to 61.2.
    for (int side : {-1, 1})
        GlossyRoundedRect(cr, cx + side * r * 0.22 - r * 0.11, cy - r * 0.38, r * 0.22, r * 0.66, r * 0.08,
                          ShapeStyle{.top = Rgba::White(),
                                     .bottom = Rgba::Hex(0xfff0e0),
                                     .outline = Rgba::Hex(0x7a3a00),
                                     .outlineWidth = 2.5,
                                     .gloss = 0,
                                     .shadowBlur = 0});
}

// Three stacked discs, each hiding the middle of the one before. At w = 128 the radii are 56 for
// ink, 52 for the gold rim and 44 for the socket, whose 88 px diameter leaves 4 px around an 80 px
// icon.
void BoosterButton(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0, r = w / 2.0 - 8;
    SoftShadow(
        cr, [=](cairo_t* c) { Circle(c, cx, cy, r); }, 0, 4, 8, Rgba::Black(0.4));
    Circle(cr, cx, cy, r);
    Fill(cr, palette::kInk);
    Circle(cr, cx, cy, r - 4);
    auto rim = Vertical(cy - r, cy + r, {{0, Rgba::Hex(0xFFE070)}, {1, Rgba::Hex(0xE08A10)}});
    FillWith(cr, rim.get());
    Circle(cr, cx, cy, r - 12);
    // The bright focus sits 0.3 r above the centre and the dark end lies at r, beyond the socket's
    // own edge of r - 12. The disc therefore darkens unevenly, more at the bottom than at the top,
    // and looks hollow.
    auto inner = Radial(cx, cy - r * 0.3, 2, cx, cy, r, {{0, Rgba::Hex(0x9a7ae8)}, {1, Rgba::Hex(0x3a1a78)}});
    FillWith(cr, inner.get(), true);
    Stroke(cr, Rgba::Hex(0x6a3a00), 2);
    Sheen(cr, cx, cy - r * 0.45, r * 0.55, r * 0.25, 0.35);
}

void BoosterLock(cairo_t* cr, int w, int h) {
    // The inset of 20 must equal BoosterButton's 8 + 12, so that the dim disc covers just the
    // socket (64 - 20 = 44) and leaves the gold rim bright when the overlay is laid on top.
    const double cx = w / 2.0, cy = h / 2.0, r = w / 2.0 - 20;
    Circle(cr, cx, cy, r);
    Fill(cr, Rgba::Hex(0x1a1030, 0.55));
    DrawLock(cr, cx, cy + 4, w * 0.5);
}

// Draws one digit as large as the canvas allows. The size starts from the height, is cut once to
// fit the width, then shrinks in steps until the height fits too. The outline width is fixed first
// from h and does not shrink with the glyph, so both fits can reserve room for it.
void Digit(cairo_t* cr, int w, int h, int d, bool combo) {
    TextStyle t;
    t.size = h * 1.05;
    t.family = "DejaVu Sans";
    if (combo) {
        t.top = Rgba::Hex(0xFFF6A0);
        t.bottom = Rgba::Hex(0xFF7A1A);
        t.outline = Rgba::Hex(0x6a1a00);
        t.outlineWidth = h * 0.07;
    } else {
        t.top = Rgba::White();
        t.bottom = Rgba::Hex(0xFFE27A);
        t.outline = Rgba::Hex(0x5a2a8a);
        t.outlineWidth = h * 0.08;
    }
    t.shadowAlpha = 0.3;
    // Fit the glyph inside the frame with room for its outline.
    const std::string s = std::to_string(d);
    // For a 36 × 48 score digit the outline is 3.84, so 36 - 7.68 - 4 = 24.32 px remain for the
    // glyph. A glyph measuring 30 px would have its size scaled by 24.32 / 30; one that already
    // fits is never enlarged.
    const double avail = w - 2 * t.outlineWidth - 4;
    const double tw = TextWidth(cr, s, t);
    if (tw > avail) t.size *= avail / tw;
    // Measures the real ink height, which the font size alone does not give. The font has to be
    // set again on each pass because the size has changed. At h = 48 the loop ends once the ink is
    // at most 48 - 7.68 - 6 = 34.32 px high; the floor of 4 ends it on a canvas too small for any
    // fit.
    while (t.size > 4) {
        cairo_text_extents_t ext;
        cairo_select_font_face(cr, t.family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, t.size);
        cairo_text_extents(cr, s.c_str(), &ext);
        if (ext.height + 2 * t.outlineWidth + 6 <= h) break;
        t.size *= 0.95;
    }
    DrawText(cr, s, w / 2.0, h / 2.0 - 1, t);
}

// The elf is sized from the height only, 52.2 px at h = 58 and 55.8 px at h = 62. The flag changes
// nothing but the hat colour; the difference in size comes from the catalogue entries.
void GoalIcon(cairo_t* cr, int w, int h, bool big) {
    DrawElf(cr, w / 2.0, h / 2.0, h * 0.9, ElfLook{.hat = big ? Rgba::Hex(0xFF8A1A) : Rgba::Hex(0x3CC84B)});
}

// The badge is painted after the well so that it covers the left cap. At 420 × 52 its circle
// reaches x = 26 + 21 = 47, before the fill's start at 56. The fill is 356 px long and ends at
// 412, inside the well's right edge at 415.
void BossBarFrame(cairo_t* cr, int w, int h) {
    RoundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2.0);
    Fill(cr, palette::kInk);
    RoundedRect(cr, 5, 5, w - 10, h - 10, (h - 10) / 2.0);
    Fill(cr, Rgba::Hex(0x2a0a18));
    // Boss face badge at the left end.
    GlossyShape(
        cr, [=](cairo_t* c) { Circle(c, h / 2.0, h / 2.0, h / 2.0 - 5); },
        ShapeStyle{.top = Rgba::Hex(0x9ae04a),
                   .bottom = Rgba::Hex(0x4a9a1a),
                   .outline = palette::kInk,
                   .outlineWidth = 2.5,
                   .gloss = 0.4,
                   .shadowBlur = 0});
    DrawBoss(cr, h / 2.0, h / 2.0 + h * 0.08, h * 0.78);
}

void BossBarFill(cairo_t* cr, int w, int h) {
    RoundedRect(cr, 0, 0, w, h, h / 2.0);
    auto g = Vertical(0, h, {{0, Rgba::Hex(0xFF8A8A)}, {0.5, Rgba::Hex(0xF0203A)}, {1, Rgba::Hex(0xA00A20)}});
    FillWith(cr, g.get());
    RoundedRect(cr, h * 0.3, 2, w - h * 0.6, h * 0.32, h * 0.16);
    Fill(cr, Rgba::White(0.5));
}

void ComboPanel(cairo_t* cr, int w, int h) {
    auto burst = [=](cairo_t* c) {
        cairo_new_sub_path(c);
        const int n = 16;
        // Even steps are tips and odd steps are notches. At 300 × 150 the tips lie on an ellipse
        // of 144 × 69 and the notches on one of 120 × 51, after the 6 px margin. The loop runs to
        // 2n inclusive, so its last point falls on the first one; both are tips because 2n is
        // even.
        for (int i = 0; i <= 2 * n; ++i) {
            const double a = i * kPi / n, rx = (i % 2 ? 0.42 : 0.5) * w, ry = (i % 2 ? 0.38 : 0.5) * h;
            const double x = w / 2.0 + std::cos(a) * (rx - 6), y = h / 2.0 + std::sin(a) * (ry - 6);
            i == 0 ? cairo_move_to(c, x, y) : cairo_line_to(c, x, y);
        }
        cairo_close_path(c);
    };
    ShapeStyle st = StyleFrom(Rgba::Hex(0xFF5A8A), 3.5);
    st.outline = Rgba::Hex(0x6a0a2a);
    st.shadowBlur = 8;
    GlossyShape(cr, burst, st);
}

// Paint order matters here: the smaller red-side bubble overlaps the larger one, and the caption
// and badge go over both. All offsets are fractions of r, so the group scales with the button.
void BuyBubbles(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0, r = w / 2.0 - 10;
    RoundButton(cr, cx, cy, r, palette::kGreen);
    GlossySphere(cr, cx - r * 0.18, cy - r * 0.05, r * 0.38, kBubbleColours[2].base);
    GlossySphere(cr, cx + r * 0.22, cy + r * 0.1, r * 0.32, kBubbleColours[0].base);
    TextStyle t;
    t.size = r * 0.55;
    t.outlineWidth = 3;
    t.outline = Rgba::Hex(0x1a4a08);
    DrawText(cr, "+5", cx, cy + r * 0.5, t);
    // Video badge: this gift is paid for with an advert.
    GlossyRoundedRect(cr, cx + r * 0.35, cy - r * 0.95, r * 0.6, r * 0.42, r * 0.1,
                      ShapeStyle{.top = Rgba::Hex(0xFF6A6A),
                                 .bottom = Rgba::Hex(0xD01A2A),
                                 .outline = Rgba::White(),
                                 .outlineWidth = 2.5,
                                 .gloss = 0.4,
                                 .shadowBlur = 3});
    // The play triangle is placed by hand to sit in the badge, whose middle is at cx + 0.65 r, cy
    // - 0.74 r. Its tip uses that same height, so moving the badge means moving these three points
    // as well.
    Polygon(cr,
            {{cx + r * 0.56, cy - r * 0.86}, {cx + r * 0.56, cy - r * 0.62}, {cx + r * 0.76, cy - r * 0.74}});
    Fill(cr, Rgba::White());
}

void TipBubble(cairo_t* cr, int w, int h) {
    auto shape = [=](cairo_t* c) {
        // At 400 × 110 the body ends at y = 88 and the tail starts at 86, so the two overlap by 2
        // px and join. The tail spans x = 308 to 338, within the right inset of 100 that begins at
        // 300.
        RoundedRect(c, 6, 6, w - 12, h - 28, 22);
        // The tail stays inside the right border so stretching the middle leaves it alone.
        Polygon(c, {{w - 92.0, h - 24.0}, {w - 76.0, h - 4.0}, {w - 62.0, h - 24.0}});
    };
    ShapeStyle st;
    st.top = Rgba::White();
    st.bottom = Rgba::Hex(0xFFF0D8);
    st.outline = palette::kInk;
    st.outlineWidth = 3;
    st.gloss = 0.2;
    GlossyShape(cr, shape, st);
}

void TimeLimitBadge(cairo_t* cr, int w, int h) {
    CountBadge(cr, w / 2.0, h / 2.0, w / 2.0 - 2, Rgba::Hex(0x2E86F0));
    DrawClock(cr, w / 2.0, h / 2.0, w * 0.62);
}

}  // namespace

void AddHud(Catalogue& c) {
    c.Section("Level HUD", "Interface scale: reference pixels of the 720×1280 screen.");
    // toEdges is set on the entries whose paint runs right up to the canvas border, as this band
    // does at x = 0 and x = w.
    c.Add({.path = "Img/Hud/top_bar",
           .width = 720,
           .height = 150,
           .shows = "top bar of normal levels: purple band with a scalloped edge and gold trim",
           .toEdges = true,
           .draw = TopBar});
    // The insets must clear the rounded corners. The plate covers 2 to 90 vertically with radius
    // 24, so its corners end at 26 and begin again at 66, inside the cuts at 28 and 96 - 32 = 64.
    c.Add({.path = "Img/Hud/score_panel",
           .width = 300,
           .height = 96,
           .shows =
               "score plate for the six score digits and the level number; nine-slice insets 28, 28, 28, 32",
           .draw = [](cairo_t* cr, int w, int h) { Plate(cr, 2, 2, w - 4, h - 8, 24); }});
    c.Add({.path = "Img/Hud/score_bar_frame",
           .width = 320,
           .height = 40,
           .shows = "three-star score bar frame, ticks at 48 % and 80 % (stars go at the ticks and the end)",
           .draw = ScoreBarFrame});
    c.Add({.path = "Img/Hud/score_bar_fill",
           .width = 310,
           .height = 30,
           .shows = "score bar fill, gold; use as a horizontal fill image inset 5 px into the frame",
           .toEdges = true,
           .draw = ScoreBarFill});
    c.Add({.path = "Img/Hud/shots_panel",
           .width = 150,
           .height = 150,
           .shows = "remaining-shots counter: purple ring with a dark well for the number",
           .draw = ShotsPanel});
    c.Add({.path = "Img/Hud/swap_button",
           .width = 110,
           .height = 110,
           .shows = "swap the ready bubbles: blue button with two arrows",
           .draw = SwapButton});
    c.Add({.path = "Img/Hud/pause_button",
           .width = 96,
           .height = 96,
           .shows = "pause button (\"PauseBtn\"): orange with two bars",
           .draw = PauseButton});
    c.Add({.path = "Img/Hud/booster_button",
           .width = 128,
           .height = 128,
           .shows = "in-level booster button socket; the booster icon (Img/Booster/booster_4..6) goes inside "
                    "at 80 px",
           .draw = BoosterButton});
    c.Add({.path = "Img/Hud/booster_lock",
           .width = 128,
           .height = 128,
           .shows = "locked booster overlay (the fourth entry of the icon list): dim disc with a padlock",
           .draw = BoosterLock});
    // The callback ignores the height and uses w / 2 for both coordinates, so this entry has to
    // stay square for the badge to be centred.
    c.Add({.path = "Img/Hud/count_badge",
           .width = 48,
           .height = 48,
           .shows = "booster count background (SpriteCountBg): red badge for the number",
           .draw = [](cairo_t* cr, int w, int) {
               CountBadge(cr, w / 2.0, w / 2.0, w / 2.0 - 2, Rgba::Hex(0xF0203A));
           }});
    c.Add({.path = "Img/Hud/count_badge_plus",
           .width = 48,
           .height = 48,
           .shows = "empty booster count (NullSpriteBg): green badge with a plus, tap to buy",
           .draw = [](cairo_t* cr, int w, int) {
               CountBadge(cr, w / 2.0, w / 2.0, w / 2.0 - 2, palette::kGreen);
               Plus(cr, w / 2.0, w / 2.0, w * 0.5, w * 0.16);
               Fill(cr, Rgba::White());
           }});
    c.Add({.path = "Img/Hud/badge_timelimit",
           .width = 48,
           .height = 48,
           .shows = "time-limited booster badge (bag_icon_timelimit): clock on a blue badge",
           .draw = TimeLimitBadge});
    c.Add({.path = "Img/Hud/combo_panel",
           .width = 300,
           .height = 150,
           .shows = "combo display burst behind \"Combo\" and its digits",
           .draw = ComboPanel});
    c.Add({.path = "Img/Hud/buy_bubbles",
           .width = 140,
           .height = 140,
           .shows = "buy-bubbles-now button: two bubbles, \"+5\" and a video badge (pulsed by the HUD)",
           .draw = BuyBubbles});
    c.Add(
        {.path = "Img/Hud/tip_bubble",
         .width = 400,
         .height = 110,
         .shows =
             "speech bubble behind the low-bubbles tip text, tail at the lower right; nine-slice insets 30, "
             "30, 100, 48",
         .draw = TipBubble});
    c.Add({.path = "Img/Hud/boss_bar_frame",
           .width = 420,
           .height = 52,
           .shows = "boss health bar frame with the boss face at the left end (fill starts at x = 56)",
           .draw = BossBarFrame});
    c.Add({.path = "Img/Hud/boss_bar_fill",
           .width = 356,
           .height = 36,
           .shows = "boss health bar fill, red; horizontal fill by health / 100",
           .toEdges = true,
           .draw = BossBarFill});
    c.Add({.path = "Img/gameui/game_icon_elf_1",
           .width = 54,
           .height = 58,
           .shows = "goal icon: small green elf",
           .draw = [](cairo_t* cr, int w, int h) { GoalIcon(cr, w, h, false); }});
    c.Add({.path = "Img/gameui/game_icon_elf_2",
           .width = 66,
           .height = 62,
           .shows = "goal icon: big orange elf",
           .draw = [](cairo_t* cr, int w, int h) { GoalIcon(cr, w, h, true); }});
    c.Section("Digits", "Score popups use game_score_<d>, the combo counter game_num_combo_<d>.");
    // Each callback captures d by value, so it keeps its own digit and does not depend on the loop
    // variable still existing when it is called.
    for (int d = 0; d <= 9; ++d)
        c.Add({.path = "Img/combo/game_score_" + std::to_string(d),
               .width = 36,
               .height = 48,
               .shows = "score popup digit " + std::to_string(d) + ": white to gold with a purple outline",
               .draw = [d](cairo_t* cr, int w, int h) { Digit(cr, w, h, d, false); }});
    for (int d = 0; d <= 9; ++d)
        c.Add({.path = "Img/combo/game_num_combo_" + std::to_string(d),
               .width = 56,
               .height = 76,
               .shows = "combo digit " + std::to_string(d) + ": yellow to orange with a brown outline",
               .draw = [d](cairo_t* cr, int w, int h) { Digit(cr, w, h, d, true); }});
}

}  // namespace art

// The window kit every panel is built from: nine-slice frame and buttons, title ribbon, close
// button, counters with their icons, stars, the dimming mask, the loading bar and the logo.
// Interface scale: reference pixels.
#include <cmath>
#include <string>

#include "../Catalogue.h"
#include "../Families.h"
#include "../Gloss.h"
#include "../Glyphs.h"
#include "../Palette.h"
#include "../SavedState.h"
#include "../Text.h"
#include "../Widgets.h"

namespace art {

namespace {
// Draws the shared window parts with cairo and registers them through AddInterfaceKit, which gives
// the catalogue a path, a size, a description and a draw callback for each picture. Larger
// drawings have their own functions, while short ones are lambdas beside their entry. No state
// passes between callbacks, so what must agree are plain numbers: the insets quoted for a
// nine-slice picture have to clear its corners, and a fill has to match the well in its frame.
// Within a drawing the order of calls is the layering, with shadows and outlines first and gloss
// last.
constexpr double kPi = 3.14159265358979323846;

// Paints tails, then folds, then the band, so that the band hides the inner ends of both. At 520 ×
// 130 the tails stop at x = 80 and 440, within the 110 px side insets, so stretching the middle of
// the ribbon leaves them and their folds undistorted.
void Ribbon(cairo_t* cr, int w, int h) {
    const double tail = 70, bandTop = 16, bandH = h - 44;
    // Folded tails behind the band.
    for (int side : {-1, 1}) {
        // x0 is the outer end of the tail and x1 the inner one, so the same formulas serve both
        // sides. On the left they are 4 and 80, and the fifth polygon point, x0 - side * 22 = 26,
        // cuts a notch inwards; on the right x0 = 516 gives 494. The notch height is midway
        // between the tail's top and bottom: 82, between 40 and 124.
        const double x0 = side < 0 ? 4 : w - 4, x1 = side < 0 ? tail + 10 : w - tail - 10;
        GlossyShape(
            cr,
            [=](cairo_t* c) {
                Polygon(c, {{x0, bandTop + 24},
                            {x1, bandTop + 24},
                            {x1, bandTop + bandH + 22},
                            {x0, bandTop + bandH + 22},
                            {x0 - side * 22, bandTop + bandH / 2 + 23}});
            },
            ShapeStyle{.top = Rgba::Hex(0xD0304a),
                       .bottom = Rgba::Hex(0x9a1a30),
                       .outline = Rgba::Hex(0x4a0a18),
                       .outlineWidth = 3,
                       .gloss = 0.15,
                       .shadowBlur = 6});
        // The dark triangle stands for the underside of the fold. It spans the step from the
        // band's lower edge at y = 102 to the tail's lower edge at 124 and points outwards from
        // x1, by 20 px to x = 60 on the left.
        Polygon(cr, {{x1, bandTop + bandH}, {x1 + side * 20, bandTop + bandH}, {x1, bandTop + bandH + 22}});
        Fill(cr, Rgba::Hex(0x5a0a1a));
    }
    // Main band, gently arched.
    GlossyShape(
        cr,
        [=](cairo_t* c) {
            cairo_new_sub_path(c);
            cairo_move_to(c, tail - 16, bandTop + 10);
            // The upper and lower curves both have controls 16 px above their ends, so both rise
            // by 0.75 * 16 = 12 px in the middle and the band stays 80 px high along its length.
            // The lower curve runs right to left to continue the outline; change one arch and the
            // other must follow.
            cairo_curve_to(c, w * 0.35, bandTop - 6, w * 0.65, bandTop - 6, w - tail + 16, bandTop + 10);
            cairo_line_to(c, w - tail + 16, bandTop + bandH + 4);
            cairo_curve_to(c, w * 0.65, bandTop + bandH - 12, w * 0.35, bandTop + bandH - 12, tail - 16,
                           bandTop + bandH + 4);
            cairo_close_path(c);
        },
        ShapeStyle{.top = Rgba::Hex(0xFF6A7A),
                   .bottom = Rgba::Hex(0xE0203a),
                   .outline = Rgba::Hex(0x4a0a18),
                   .outlineWidth = 3.5,
                   .gloss = 0.45,
                   .shadowBlur = 8});
}

// The cross is centred 0.06 r above the button's centre, 2.4 px at w = 96, and its size and
// thickness are fractions of the same r. PlusButton places its sign in the same way.
void CloseButton(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0, r = w / 2.0 - 8;
    RoundButton(cr, cx, cy, r, Rgba::Hex(0xF03A4A));
    GlossyShape(
        cr, [=](cairo_t* c) { Cross(c, cx, cy - r * 0.06, r * 1.05, r * 0.3); },
        ShapeStyle{.top = Rgba::White(),
                   .bottom = Rgba::Hex(0xffe8ec),
                   .outline = Rgba::Hex(0x7a0a1a),
                   .outlineWidth = 2.5,
                   .gloss = 0,
                   .shadowBlur = 0});
}

// The end caps set the nine-slice insets: at 200 × 64 the outer pill has radius 28 and starts at x
// = 2, so its curve ends at 30, inside the 32 px cut. The inner pill is 3 px smaller all round,
// which leaves the ink border.
void CounterBar(cairo_t* cr, int w, int h) {
    RoundedRect(cr, 2, 4, w - 4, h - 8, (h - 8) / 2.0);
    Fill(cr, palette::kInk);
    RoundedRect(cr, 5, 7, w - 10, h - 14, (h - 14) / 2.0);
    auto g = Vertical(7, h - 7, {{0, Rgba::Hex(0x2a1a48)}, {1, Rgba::Hex(0x4a3a78)}});
    FillWith(cr, g.get());
    RoundedRect(cr, 12, 9, w - 24, (h - 14) * 0.35, (h - 14) * 0.17);
    Fill(cr, Rgba::White(0.12));
}

void PlusButton(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0, r = w / 2.0 - 4;
    RoundButton(cr, cx, cy, r, palette::kGreen);
    GlossyShape(
        cr, [=](cairo_t* c) { Plus(c, cx, cy - r * 0.06, r * 1.0, r * 0.32); },
        ShapeStyle{.top = Rgba::White(),
                   .bottom = Rgba::Hex(0xe8ffe0),
                   .outline = Rgba::Hex(0x1a5a08),
                   .outlineWidth = 2,
                   .gloss = 0,
                   .shadowBlur = 0});
}

// Three nested pills at insets of 2, 5 and 10 px leave a 3 px ink line and a 5 px gold band around
// the well. The well measures 480 - 20 by 56 - 20, which is the 460 × 36 registered for
// loading_fill, so both pictures have to change together.
void LoadingFrame(cairo_t* cr, int w, int h) {
    RoundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2.0);
    Fill(cr, palette::kInk);
    RoundedRect(cr, 5, 5, w - 10, h - 10, (h - 10) / 2.0);
    auto g = Vertical(5, h - 5, {{0, Rgba::Hex(0xFFD27A)}, {1, Rgba::Hex(0xD07A20)}});
    FillWith(cr, g.get());
    RoundedRect(cr, 10, 10, w - 20, h - 20, (h - 20) / 2.0);
    auto well = Vertical(10, h - 10, {{0, Rgba::Hex(0x3a1a08)}, {1, Rgba::Hex(0x6a3a14)}});
    FillWith(cr, well.get());
}

void LoadingFill(cairo_t* cr, int w, int h) {
    RoundedRect(cr, 0, 0, w, h, h / 2.0);
    auto g = Vertical(0, h, {{0, Rgba::Hex(0xB8FF7A)}, {0.5, Rgba::Hex(0x5AD43A)}, {1, Rgba::Hex(0x2a9a1a)}});
    FillWith(cr, g.get());
    // Limits the clip below to this function; the context gets its former clip back when the
    // object goes out of scope.
    SavedState keep(cr);
    // The pill is built a second time because filling consumed the first path. As a clip it keeps
    // the slanted stripes, which run past both ends, inside the rounded caps.
    RoundedRect(cr, 0, 0, w, h, h / 2.0);
    cairo_clip(cr);
    // Candy stripes that read as motion when the fill grows.
    for (double x = -h; x < w + h; x += h * 1.2) {
        Polygon(cr, {{x, double(h)}, {x + h * 0.5, double(h)}, {x + h * 1.1, 0}, {x + h * 0.6, 0}});
    }
    Fill(cr, Rgba::White(0.18));
    RoundedRect(cr, h * 0.4, 3, w - h * 0.8, h * 0.3, h * 0.15);
    Fill(cr, Rgba::White(0.5));
}

void Logo(cairo_t* cr, int w, int h) {
    // "Hexpop" in bubbly letters, each letter its own colour, bouncing on a baseline, with a few
    // bubbles floating round it.
    const std::string word = "Hexpop";
    // One colour per letter, indexed by position, so a longer word needs more entries here or the
    // loop below would read past the end.
    const Rgba cols[] = {kBubbleColours[0].base, kBubbleColours[1].base, kBubbleColours[3].base,
                         kBubbleColours[2].base, kBubbleColours[4].base, Rgba::Hex(0xFF7A1A)};
    const double size = 150;
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    double total = 0;
    std::vector<double> adv;
    // Measures the letters one at a time so that each can be placed, turned and coloured alone.
    // The factor 0.93 tightens the spacing by 7 % and has to be applied to the total as well, or
    // the word would not be centred. Splitting by char works only while the word is plain ASCII,
    // since cairo expects UTF-8.
    for (char ch : word) {
        cairo_text_extents_t e;
        const char s[2] = {ch, 0};
        cairo_text_extents(cr, s, &e);
        adv.push_back(e.x_advance * 0.93);
        total += e.x_advance * 0.93;
    }
    const double base = h * 0.7;
    double x = (w - total) / 2;
    // Adds either the whole word or a single letter to the current path; the index is ignored when
    // all is true. Every pass uses the same positions, tilt and bounce, so outlines, fills and
    // clips built from separate calls line up exactly.
    auto letters = [&](cairo_t* c, bool all, size_t only) {
        double lx = x;
        cairo_select_font_face(c, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(c, size);
        for (size_t i = 0; i < word.size(); ++i) {
            if (all || i == only) {
                cairo_save(c);
                // Even letters drop 6 px and odd ones rise 10 px, with a tilt of 0.06 radians,
                // about 3.4°, to alternate sides. The gloss rectangle further down repeats these
                // two offsets and must be kept in step.
                const double bounce = (i % 2 ? -10 : 6);
                cairo_translate(c, lx + adv[i] / 2, base + bounce);
                cairo_rotate(c, (i % 2 ? 0.06 : -0.06));
                const char s[2] = {word[i], 0};
                cairo_text_extents_t e;
                cairo_text_extents(c, s, &e);
                // Starts half an advance left of the origin, so the letter is centred on its slot
                // and turns about the middle of its baseline.
                cairo_move_to(c, -e.x_advance / 2, 0);
                cairo_text_path(c, s);
                // Undoes the move and tilt for the next letter. The outline added by
                // cairo_text_path survives, because the path is not part of the state that cairo
                // saves and restores.
                cairo_restore(c);
            }
            // Advances past skipped letters too, so a letter drawn alone lands where it stands in
            // the full word.
            lx += adv[i];
        }
    };
    // One fat shared outline first, so the letters read as a single sticker.
    SoftShadow(
        cr,
        [&](cairo_t* c) {
            letters(c, true, 0);
            cairo_set_line_width(c, 34);
            cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
            // Strokes the fat outline but leaves the letter path in place, where a plain
            // cairo_stroke would clear it.
            cairo_stroke_preserve(c);
        },
        0, 10, 18, Rgba::Black(0.45));
    letters(cr, true, 0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Strokes are centred on the path, so 34 reaches 17 px outside the letters and the ink stroke
    // of 20 reaches 10, leaving a 7 px white rim. Both passes cover the whole word before any
    // letter is filled; done letter by letter, each outline would paint over its neighbour.
    Stroke(cr, Rgba::White(), 34);
    letters(cr, true, 0);
    Stroke(cr, palette::kInk, 20);
    for (size_t i = 0; i < word.size(); ++i) {
        letters(cr, false, i);
        // The gradient is set from the common baseline, not the letter's bounce, so the light
        // falls at one height across the word: from 76 down to 206 at h = 280.
        auto g = Vertical(base - size * 0.8, base + 10,
                          {{0, cols[i].Lighter(0.45)}, {0.55, cols[i]}, {1, cols[i].Darker(0.25)}});
        FillWith(cr, g.get());
        // Gloss on the upper part of each letter.
        SavedState keep(cr);
        letters(cr, false, i);
        cairo_clip(cr);
        // The lower edge of the gloss follows the letter's bounce: 196 - 57 + 6 = 145 for even
        // letters and 129 for odd ones. The clip cuts the wide rectangle to the letter's shape.
        cairo_rectangle(cr, 0, 0, w, base - size * 0.38 + (i % 2 ? -10 : 6));
        Fill(cr, Rgba::White(0.3));
    }
    GlossySphere(cr, w * 0.08, h * 0.25, 22, kBubbleColours[2].base);
    GlossySphere(cr, w * 0.93, h * 0.22, 28, kBubbleColours[0].base);
    GlossySphere(cr, w * 0.86, h * 0.86, 16, kBubbleColours[1].base);
    GlossySphere(cr, w * 0.14, h * 0.88, 14, kBubbleColours[3].base);
    Twinkle(cr, w * 0.74, h * 0.12, 40, Rgba::White());
    Twinkle(cr, w * 0.26, h * 0.1, 28, Rgba::White());
}

}  // namespace

void AddInterfaceKit(Catalogue& c) {
    c.Section("Interface kit",
              "Interface scale: reference pixels. Nine-slice pictures give their border insets (left, top, "
              "right, bottom); "
              "the middle stretches.");
    // The frame is inset by 12 and 8 px with radius 46, so its corners end at x = 58 and y = 54,
    // inside the 64 px cuts. The same check is needed after any change to the radius or the
    // insets.
    c.Add({.path = "Img/UI/panel",
           .width = 256,
           .height = 256,
           .shows = "window panel: gold frame, dark outline, cream inside; nine-slice insets 64, 64, 64, 64",
           .draw = [](cairo_t* cr, int w, int h) { PanelFrame(cr, 12, 8, w - 24, h - 24, 46); }});
    c.Add({.path = "Img/UI/panel_inner",
           .width = 128,
           .height = 128,
           .shows = "inset content box inside a panel (lists, reward rows); nine-slice insets 28, 28, 28, 28",
           .draw = [](cairo_t* cr, int w, int h) {
               RoundedRect(cr, 4, 4, w - 8, h - 8, 24);
               auto g = Vertical(4, h - 4, {{0, Rgba::Hex(0xF0D4A0)}, {1, Rgba::Hex(0xF8E6C4)}});
               FillWith(cr, g.get(), true);
               Stroke(cr, Rgba::Hex(0xC08A4a), 3);
               RoundedRect(cr, 8, 9, w - 16, 16, 8);
               Fill(cr, Rgba::Hex(0x8a5a20, 0.15));
           }});
    c.Add({.path = "Img/UI/ribbon",
           .width = 520,
           .height = 130,
           .shows = "title ribbon for window titles, red with folded tails; nine-slice insets 110, 0, 110, 0",
           .draw = Ribbon});
    c.Add({.path = "Img/UI/close",
           .width = 96,
           .height = 96,
           .shows = "close button: round red button with a white X",
           .draw = CloseButton});
    const std::pair<const char*, Rgba> buttons[] = {
        {"green", palette::kGreen}, {"orange", palette::kOrange}, {"blue", palette::kBlue}};
    // The name is wrapped in std::string before the additions, as two character pointers cannot be
    // added. The colour is copied into the callback under a new name, so it neither refers to the
    // local array nor captures a structured binding, which C++ before C++20 does not allow.
    for (const auto& [name, colour] : buttons)
        c.Add({.path = std::string("Img/UI/button_") + name,
               .width = 240,
               .height = 100,
               .shows = std::string("big ") + name +
                        " button; nine-slice insets 48, 40, 48, 50 (label sits 5 px above centre)",
               .draw = [col = colour](cairo_t* cr, int w, int h) {
                   PillButton(cr, 6, 6, w - 12, h - 14, 34, col);
               }});
    c.Add({.path = "Img/UI/button_round",
           .width = 110,
           .height = 110,
           .shows = "small round button, blue, for icons",
           .draw = [](cairo_t* cr, int w, int) {
               RoundButton(cr, w / 2.0, w / 2.0, w / 2.0 - 8, palette::kBlue);
           }});
    c.Add({.path = "Img/UI/counter_bar",
           .width = 200,
           .height = 64,
           .shows = "counter pill behind a balance (coins, diamonds, lives); nine-slice insets 32, 0, 32, 0",
           .draw = CounterBar});
    c.Add({.path = "Img/UI/icon_coin",
           .width = 80,
           .height = 80,
           .shows = "coin icon for counters",
           .draw = [](cairo_t* cr, int w, int) { DrawCoin(cr, w / 2.0, w / 2.0, w - 12); }});
    c.Add({.path = "Img/UI/icon_diamond",
           .width = 80,
           .height = 80,
           .shows = "diamond icon for counters",
           .draw = [](cairo_t* cr, int w, int) { DrawDiamond(cr, w / 2.0, w / 2.0 + 2, w - 16); }});
    c.Add({.path = "Img/UI/icon_heart",
           .width = 80,
           .height = 80,
           .shows = "lives (heart) icon for counters",
           .draw = [](cairo_t* cr, int w, int) { DrawHeartIcon(cr, w / 2.0, w / 2.0, w - 14); }});
    c.Add({.path = "Img/UI/plus",
           .width = 56,
           .height = 56,
           .shows = "green plus button at the end of a counter",
           .draw = PlusButton});
    // Drawn with the same centre and size as star_empty, so one can replace the other in place
    // without a jump. The small pair below keeps to the same rule.
    c.Add({.path = "Img/UI/star_full",
           .width = 128,
           .height = 128,
           .shows = "star, earned: glossy gold",
           .draw = [](cairo_t* cr, int w, int) { DrawStarIcon(cr, w / 2.0, w / 2.0, w - 18, true); }});
    c.Add({.path = "Img/UI/star_empty",
           .width = 128,
           .height = 128,
           .shows = "star slot, not earned: dim pressed-in star",
           .draw = [](cairo_t* cr, int w, int) { DrawStarIcon(cr, w / 2.0, w / 2.0, w - 18, false); }});
    c.Add({.path = "Img/UI/star_small",
           .width = 48,
           .height = 48,
           .shows = "small star for the score bar and level buttons",
           .draw = [](cairo_t* cr, int w, int) { DrawStarIcon(cr, w / 2.0, w / 2.0, w - 8, true); }});
    c.Add({.path = "Img/UI/star_small_empty",
           .width = 48,
           .height = 48,
           .shows = "small empty star slot",
           .draw = [](cairo_t* cr, int w, int) { DrawStarIcon(cr, w / 2.0, w / 2.0, w - 8, false); }});
    // A single flat colour stretches without visible change, so 16 px is enough. cairo_paint
    // covers the whole surface without needing a path.
    c.Add({.path = "Img/UI/mask",
           .width = 16,
           .height = 16,
           .shows = "dimming mask: black at 60 % (stretch over the screen)",
           .toEdges = true,
           .draw = [](cairo_t* cr, int, int) {
               SetColour(cr, Rgba::Black(0.6));
               cairo_paint(cr);
           }});
    c.Add({.path = "Img/UI/loading_frame",
           .width = 480,
           .height = 56,
           .shows = "loading bar frame; nine-slice insets 28, 0, 28, 0; the fill goes 10 px inside",
           .draw = LoadingFrame});
    c.Add({.path = "Img/UI/loading_fill",
           .width = 460,
           .height = 36,
           .shows = "loading bar fill, striped green; horizontal fill by progress",
           .toEdges = true,
           .draw = LoadingFill});
    c.Add({.path = "Img/UI/logo",
           .width = 640,
           .height = 280,
           .shows = "game logo \"Hexpop\" in bubbly multicoloured letters",
           .draw = Logo});
    c.Add({.path = "Img/fontstyle/0",
           .width = 64,
           .height = 64,
           .shows = "face texture 0 of styled title texts (\"FaceTexture2D\" 0): warm white-to-gold gradient",
           .toEdges = true,
           .draw = [](cairo_t* cr, int w, int h) {
               cairo_rectangle(cr, 0, 0, w, h);
               auto g = Vertical(
                   0, h, {{0, Rgba::Hex(0xFFFBE0)}, {0.5, Rgba::Hex(0xFFE27A)}, {1, Rgba::Hex(0xFFB020)}});
               FillWith(cr, g.get());
           }});
    c.Add({.path = "Img/UI/red_dot",
           .width = 32,
           .height = 32,
           .shows = "red notification dot on map buttons",
           .draw = [](cairo_t* cr, int w, int) {
               CountBadge(cr, w / 2.0, w / 2.0, w / 2.0 - 1, Rgba::Hex(0xF0203A));
           }});
    c.Add({.path = "Img/UI/check",
           .width = 64,
           .height = 64,
           .shows = "green tick: claimed, bought, done",
           .draw = [](cairo_t* cr, int w, int h) {
               // The tick is an open line, so it is stroked, never filled, and has to be built
               // again for every pass because a stroke consumes it. The dark pass is 16 px wide
               // and the green one 9, which leaves a 3.5 px edge; the shadow uses 18 to show
               // slightly beyond both.
               auto tick = [=](cairo_t* k) {
                   cairo_move_to(k, w * 0.18, h * 0.52);
                   cairo_line_to(k, w * 0.42, h * 0.76);
                   cairo_line_to(k, w * 0.84, h * 0.24);
               };
               SoftShadow(
                   cr,
                   [&](cairo_t* k) {
                       tick(k);
                       cairo_set_line_width(k, 18);
                       cairo_set_line_cap(k, CAIRO_LINE_CAP_ROUND);
                       cairo_set_line_join(k, CAIRO_LINE_JOIN_ROUND);
                       cairo_stroke(k);
                   },
                   0, 2, 4, Rgba::Black(0.4));
               tick(cr);
               StrokeRound(cr, Rgba::Hex(0x1a5a08), 16);
               tick(cr);
               StrokeRound(cr, palette::kGreen, 9);
           }});
}

}  // namespace art

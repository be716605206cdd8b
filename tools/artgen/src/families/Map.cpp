// World-map pieces: level buttons (locked, open, passed with 1..3 stars), the avatar pin, path
// dots, chapter star-progress pictures and level gift icons.
#include <cmath>
#include <string>

#include "../Catalogue.h"
#include "../Families.h"
#include "../Gloss.h"
#include "../Glyphs.h"
#include "../Palette.h"
#include "../Rng.h"
#include "../SavedState.h"
#include "../Widgets.h"

namespace art {

namespace {
// Draws the world-map pieces with cairo and registers them in the catalogue. AddMap is the entry
// point and pairs each output path with a size, a description and a callback into one of the
// drawing functions above it. Those functions take a small state, such as a star count, a fill
// level or a chapter number, and keep nothing between calls except a constant theme table. Chapter
// thumbnails get their variety from a random generator seeded by the chapter number.
constexpr double kPi = 3.14159265358979323846;

void LevelButton(cairo_t* cr, int w, int h, int state) {
    // state: -1 locked, 0 open (next to play), 1..3 passed with that many stars.
    const double cx = w / 2.0, cy = 52, r = 42;
    // Any negative state counts as locked and any positive one as passed, so only 0 gives the
    // orange face.
    const Rgba face = state < 0 ? Rgba::Hex(0x9aa0b0) : state == 0 ? palette::kOrange : Rgba::Hex(0x3aaaf5);
    RoundButton(cr, cx, cy, r, face);
    if (state < 0) DrawLock(cr, cx, cy - 2, 40);
    if (state >= 1)
        for (int i = 0; i < 3; ++i) {
            // On a 100×120 button the stars are centred at x = 22, 50 and 78, the middle one at y
            // = 96 and the outer ones at 102, which forms a shallow arch over the button's lower
            // edge.
            const double x = cx + (i - 1) * 28, y = h - 18 - (i == 1 ? 6 : 0);
            // Stars are earned from the left: with state 2 the flag is true for i = 0 and 1 and
            // false for the last, so all three places are still drawn.
            DrawStarIcon(cr, x, y, i == 1 ? 30 : 26, i < state);
        }
}

// The head is a circle of radius r whose top lies 6 px below the picture's edge. For 72×96 that
// gives r = 24.48 and a tip at (36, 88), so the tip to align with a level is 8 px above the bottom
// edge.
void Pin(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, r = w * 0.34;
    auto pin = [=](cairo_t* c) {
        // Starts a fresh sub-path; otherwise cairo_arc would join any existing current point to
        // the start of the arc with a line.
        cairo_new_sub_path(c);
        // With y pointing down, the arc runs from the lower left over the top to the lower right.
        // The line to the tip and the closing edge then form the two sides of the point.
        cairo_arc(c, cx, r + 6, r, kPi * 0.8, kPi * 2.2);
        cairo_line_to(c, cx, h - 8);
        cairo_close_path(c);
    };
    ShapeStyle st = StyleFrom(Rgba::Hex(0xFF3A6A), 3);
    st.shadowBlur = 6;
    GlossyShape(cr, pin, st);
    // The white disc is 0.9 r across and the heart is drawn at 0.6 r, which leaves a white margin
    // round it.
    Circle(cr, cx, r + 6, r * 0.45);
    Fill(cr, Rgba::White());
    DrawHeartIcon(cr, cx, r + 6, r * 0.6);
}

void StarCatcher(cairo_t* cr, int w, int h, int level) {
    // A jar that fills with stars: 0 empty, 1 a few, 2 most, 3 full and shining.
    const double cx = w / 2.0;
    // The height h - 36 together with the top at 28 puts the bottom of the jar 8 px above the
    // picture's edge.
    GlossyShape(
        cr, [=](cairo_t* c) { RoundedRect(c, cx - 34, 28, 68, h - 36, 22); },
        ShapeStyle{.top = Rgba::Hex(0xe8f8ff, 0.9),
                   .bottom = Rgba::Hex(0xa8d8f0, 0.9),
                   .outline = Rgba::Hex(0x2a4a80),
                   .outlineWidth = 3,
                   .gloss = 0.5,
                   .shadowBlur = 6});
    // The lid spans y = 14 to 32 and so overlaps the jar, which starts at 28, by 4 px; no gap
    // shows between them. It has to be drawn after the jar.
    GlossyRoundedRect(cr, cx - 28, 14, 56, 18, 6,
                      ShapeStyle{.top = Rgba::Hex(0xE8A868),
                                 .bottom = Rgba::Hex(0x9a5a24),
                                 .outline = Rgba::Hex(0x3a1a04),
                                 .outlineWidth = 2.5,
                                 .gloss = 0.3,
                                 .shadowBlur = 0});
    // Levels 0 to 3 give 0, 2, 4 and 6 stars. Six is also the number of positions below, so a
    // larger count would read past the table.
    const int stars = level == 0 ? 0 : level == 1 ? 2 : level == 2 ? 4 : 6;
    // Each pair is an x offset in pixels from the middle and a y as a fraction of the height. The
    // rows run from the bottom up, so taking the first few always gives a pile resting low in the
    // jar.
    const double pos[6][2] = {{-14, 0.86}, {12, 0.84}, {0, 0.7}, {-16, 0.6}, {14, 0.56}, {0, 0.44}};
    for (int i = 0; i < stars; ++i) DrawStarIcon(cr, cx + pos[i][0], h * pos[i][1], 22);
    if (level == 3) Twinkle(cr, cx + 24, 34, 22, Rgba::White());
}

// open selects the colours and the twinkle, and big only the share of the picture that is used: 80
// px gives s = 57.6, while the big gift at 120 px gives s = 96.
void Gift(cairo_t* cr, int w, int h, bool open, bool big) {
    const double cx = w / 2.0, cy = h / 2.0 + 4, s = std::min(w, h) * (big ? 0.8 : 0.72);
    const Rgba box = open ? Rgba::Hex(0xFF5A8A) : Rgba::Hex(0xA0A4B8);
    const Rgba ribbon = open ? palette::kGold : Rgba::Hex(0xd8dce6);
    GlossyRoundedRect(cr, cx - s * 0.42, cy - s * 0.12, s * 0.84, s * 0.56, s * 0.06, StyleFrom(box, 3));
    // The lid overhangs the box by 0.06 s at each side and reaches 0.04 s below its top edge,
    // which hides the seam.
    GlossyRoundedRect(cr, cx - s * 0.48, cy - s * 0.3, s * 0.96, s * 0.22, s * 0.06,
                      StyleFrom(box.Lighter(0.1), 3));
    // The ribbon runs from the top of the lid to the bottom of the box, both 0.74 s apart, so it
    // must follow both shapes and change with their heights.
    GlossyRoundedRect(cr, cx - s * 0.08, cy - s * 0.3, s * 0.16, s * 0.74, 0, StyleFrom(ribbon, 2));
    // Each loop's centre is as far from the middle as its horizontal radius, 0.16 s, so the two
    // ellipses meet exactly at the centre of the ribbon.
    for (int side : {-1, 1}) {
        ShapeStyle bow = StyleFrom(ribbon, 2.5);
        bow.shadowBlur = 0;
        GlossyShape(
            cr, [=](cairo_t* c) { Ellipse(c, cx + side * s * 0.16, cy - s * 0.38, s * 0.16, s * 0.1); }, bow);
    }
    if (open) Twinkle(cr, cx + s * 0.38, cy - s * 0.4, s * 0.3, Rgba::White());
}

// Colours of one landscape from back to front; night replaces the sun with stars and a moon.
struct Theme {
    Rgba skyTop, skyBottom, far, near, ground;
    bool night;
};

/// Chapter thumbnail: a small landscape whose palette follows the chapter's theme.
void ChapterThumb(cairo_t* cr, int w, int h, int chapter) {
    // Built once, on the first call. The order has to match themeNames in AddMap, which describes
    // the same pictures.
    static const Theme themes[] = {
        {Rgba::Hex(0x6cc4f4), Rgba::Hex(0xd8f4ff), Rgba::Hex(0x9ad8a0), Rgba::Hex(0x5ab85a),
         Rgba::Hex(0x7ad050), false},
        {Rgba::Hex(0x8ad0f0), Rgba::Hex(0xfff0d0), Rgba::Hex(0x7ab880), Rgba::Hex(0x3a8a4a),
         Rgba::Hex(0x5aa83a), false},
        {Rgba::Hex(0x5ac8f0), Rgba::Hex(0xfff8e0), Rgba::Hex(0x6ad0d8), Rgba::Hex(0xf0d890),
         Rgba::Hex(0xffe8a8), false},
        {Rgba::Hex(0xa8d8f8), Rgba::Hex(0xf0f8ff), Rgba::Hex(0xd8e8f8), Rgba::Hex(0xf8fcff),
         Rgba::Hex(0xe8f4ff), false},
        {Rgba::Hex(0xf8a86a), Rgba::Hex(0xffe8b0), Rgba::Hex(0xe8a060), Rgba::Hex(0xd88a40),
         Rgba::Hex(0xf0c070), false},
        {Rgba::Hex(0xf8a8d8), Rgba::Hex(0xfff0f8), Rgba::Hex(0xf8c0e0), Rgba::Hex(0xb8e8a0),
         Rgba::Hex(0xffd0e8), false},
        {Rgba::Hex(0x1a2a6a), Rgba::Hex(0x6a5ab8), Rgba::Hex(0x3a4a8a), Rgba::Hex(0x2a3a6a),
         Rgba::Hex(0x3a5a7a), true},
    };
    // Chapters count from 1: 1, 8 and 36 all give index 0. Chapter 0 would give -1 and read before
    // the table. The 7 is the number of rows and must change with them.
    const Theme& t = themes[(chapter - 1) % 7];
    RoundedRect(cr, 3, 3, w - 6, h - 6, 18);
    cairo_save(cr);
    // Keeps the rounded rectangle as the current path after clipping, so the sky fill can use it.
    // The clip then holds the hills, sun and bubbles inside the rounded corners.
    cairo_clip_preserve(cr);
    auto sky = Vertical(0, h, {{0, t.skyTop}, {1, t.skyBottom}});
    FillWith(cr, sky.get());
    // The seed depends on the chapter alone, so chapters 1 and 8 share colours but start from 38
    // and 255. All random values below come from this one sequence, so an extra draw in the middle
    // changes everything after it, hills and bubbles included.
    Rng rng(static_cast<std::uint32_t>(chapter * 31 + 7));
    if (t.night) {
        for (int i = 0; i < 24; ++i) {
            // Stars stay in the upper half of the picture; the hills painted later cover those
            // that fall behind them.
            Circle(cr, rng.Range(8, w - 8), rng.Range(8, h * 0.5), rng.Range(0.8, 2));
            Fill(cr, Rgba::White(rng.Range(0.5, 1)));
        }
        Circle(cr, w * 0.78, h * 0.24, 16);
        Fill(cr, Rgba::Hex(0xfff4c0));
    } else {
        // The sun can come within 38.4 px of the left or right edge at a width of 256, less than
        // its radius of 40, so its glow may be cut by the clip.
        const double sx = rng.Range(w * 0.15, w * 0.85);
        cairo_arc(cr, sx, h * 0.22, 40, 0, 2 * kPi);
        auto sun = Radial(
            sx, h * 0.22, 0, sx, h * 0.22, 40,
            {{0, Rgba::Hex(0xfffbe0, 0.95)}, {0.35, Rgba::Hex(0xfff0a0, 0.6)}, {1, Rgba::Hex(0xfff0a0, 0)}});
        FillWith(cr, sun.get());
    }
    // Far and near hills, shifted per chapter so neighbours differ.
    for (int layer = 0; layer < 2; ++layer) {
        // The far layer is higher and has taller waves; it is painted first so the near one can
        // overlap it.
        const double base = h * (layer == 0 ? 0.58 : 0.72), amp = h * (layer == 0 ? 0.12 : 0.08);
        const double phase = rng.Range(0, 2 * kPi);
        cairo_move_to(cr, 0, h);
        // The outline is sampled every 8 px. A width of 256 is a multiple of 8, so the last sample
        // falls exactly on the right edge before the path drops to the corner.
        for (int x = 0; x <= w; x += 8)
            cairo_line_to(
                cr, x, base - amp * std::sin(x * 0.025 + phase) - amp * 0.5 * std::sin(x * 0.06 + phase * 2));
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        Fill(cr, layer == 0 ? t.far : t.near);
    }
    // The two sines together move a hill by at most 1.5 times amp, so the near hills never dip
    // below 0.72 h + 0.12 h = 0.84 h. The ground starts at just that height, so no sky can show
    // between them; keep this relation when changing base or amp.
    cairo_rectangle(cr, 0, h * 0.84, w, h * 0.16);
    Fill(cr, t.ground);
    // A few bubbles floating up: every chapter is a bubble world.
    for (int i = 0; i < 4; ++i)
        GlossySphere(cr, rng.Range(20, w - 20), rng.Range(h * 0.3, h * 0.7), rng.Range(7, 12),
                     kBubbleColours[(chapter + i) % 5].base, 0.9);
    // Lifts the clip before the frame is drawn; otherwise the outer half of the dark stroke would
    // be cut away.
    cairo_restore(cr);
    RoundedRect(cr, 3, 3, w - 6, h - 6, 18);
    Stroke(cr, palette::kInk, 4);
    // The dark stroke covers 1 to 5 px from the edge and this one 5 to 7, so they touch without
    // overlapping. The corner radius shrinks by the same 3 px as the inset, which keeps the
    // corners parallel.
    RoundedRect(cr, 6, 6, w - 12, h - 12, 15);
    Stroke(cr, Rgba::White(0.6), 2);
}

}  // namespace

// Registers the map pieces group by group. Where a function needs more than the context and the
// size, a small lambda supplies the extra value; Pin needs none and is passed directly.
void AddMap(Catalogue& c) {
    c.Section("World map",
              "Interface scale. Level buttons are 100×120: the round button is centred at (50, 52), the "
              "level number goes on it, stars sit below.");
    c.Add({.path = "Img/Map/level_locked",
           .width = 100,
           .height = 120,
           .shows = "level button, locked: grey with a padlock",
           .draw = [](cairo_t* cr, int w, int h) { LevelButton(cr, w, h, -1); }});
    c.Add({.path = "Img/Map/level_open",
           .width = 100,
           .height = 120,
           .shows = "level button, next to play: orange",
           .draw = [](cairo_t* cr, int w, int h) { LevelButton(cr, w, h, 0); }});
    for (int s = 1; s <= 3; ++s)
        c.Add({.path = "Img/Map/level_star_" + std::to_string(s),
               .width = 100,
               .height = 120,
               .shows = "level button, passed with " + std::to_string(s) + " star" + (s > 1 ? "s" : "") +
                        ": blue with stars below",
               .draw = [s](cairo_t* cr, int w, int h) { LevelButton(cr, w, h, s); }});
    c.Add({.path = "Img/Map/pin",
           .width = 72,
           .height = 96,
           .shows = "location pin over the player's level (tip at the bottom centre)",
           .draw = Pin});
    c.Add({.path = "Img/Map/path_dot",
           .width = 24,
           .height = 24,
           .shows = "small path dot between level buttons",
           .draw = [](cairo_t* cr, int w, int) {
               // The cream disc is 2 px smaller in radius and 1 px higher than the brown one,
               // leaving a rim of 1 px at the top and 3 px at the bottom, which makes the dot look
               // raised.
               Circle(cr, w / 2.0, w / 2.0, w / 2.0 - 2);
               Fill(cr, Rgba::Hex(0x8a5a20));
               Circle(cr, w / 2.0, w / 2.0 - 1, w / 2.0 - 4);
               Fill(cr, Rgba::Hex(0xFFF0C8));
           }});
    for (int k = 0; k <= 3; ++k) {
        // Indexed by the same k that StarCatcher receives as its level. The percentages are only
        // text here: the picture depends on k alone.
        const char* shows[] = {"no star yet", "below 60 % of the stars", "60 % or more", "all stars"};
        c.Add({.path = "Img/levelmap/level_starcatcher_" + std::to_string(k),
               .width = 100,
               .height = 120,
               .shows = std::string("chapter star progress, ") + shows[k] + ": a jar holding stars",
               .draw = [k](cairo_t* cr, int w, int h) { StarCatcher(cr, w, h, k); }});
    }
    c.Add({.path = "Img/mapicon/unicon",
           .width = 80,
           .height = 80,
           .shows = "level gift before the level is reachable: grey gift box",
           .draw = [](cairo_t* cr, int w, int h) { Gift(cr, w, h, false, false); }});
    c.Add({.path = "Img/mapicon/icon",
           .width = 80,
           .height = 80,
           .shows = "level gift once reachable: pink box with a gold bow",
           .draw = [](cairo_t* cr, int w, int h) { Gift(cr, w, h, true, false); }});
    c.Add({.path = "Img/mapicon/iconmax",
           .width = 120,
           .height = 120,
           .shows = "the larger gift of level 251",
           .draw = [](cairo_t* cr, int w, int h) { Gift(cr, w, h, true, true); }});
    c.Section("Chapter pictures",
              "Thumbnails for the chapter list window, one per chapter 1..36; the themes (meadow, "
              "forest, beach, snow, canyon, candy, night) repeat every seven chapters with different hills.");
    // Must list the themes in the order of the table in ChapterThumb, since both are indexed by
    // (chapter - 1) % 7.
    const char* themeNames[] = {"meadow", "forest",     "beach",       "snow field",
                                "canyon", "candy land", "starry night"};
    // The 36 chapters make five full rounds of the seven themes and one more picture, so chapter
    // 36 is a meadow again.
    for (int ch = 1; ch <= 36; ++ch)
        c.Add({.path = "Img/mapEn/level_map_" + std::to_string(ch),
               .width = 256,
               .height = 160,
               .shows = "chapter " + std::to_string(ch) + " thumbnail: " + themeNames[(ch - 1) % 7],
               .draw = [ch](cairo_t* cr, int w, int h) { ChapterThumb(cr, w, h, ch); }});
}

}  // namespace art

// World-map pieces: level buttons (locked, open, passed with 1..3 stars), the avatar pin, path
// dots, chapter star-progress pictures and level gift icons.
#include <cmath>
#include <string>

#include "../Catalogue.h"
#include "../Families.h"
#include "../Gloss.h"
#include "../Glyphs.h"
#include "../Palette.h"
#include "../SavedState.h"
#include "../Widgets.h"

namespace art {

namespace {
constexpr double kPi = 3.14159265358979323846;

void LevelButton(cairo_t* cr, int w, int h, int state) {
    // state: -1 locked, 0 open (next to play), 1..3 passed with that many stars.
    const double cx = w / 2.0, cy = 52, r = 42;
    const Rgba face = state < 0 ? Rgba::Hex(0x9aa0b0) : state == 0 ? palette::kOrange : Rgba::Hex(0x3aaaf5);
    RoundButton(cr, cx, cy, r, face);
    if (state < 0) DrawLock(cr, cx, cy - 2, 40);
    if (state >= 1)
        for (int i = 0; i < 3; ++i) {
            const double x = cx + (i - 1) * 28, y = h - 18 - (i == 1 ? 6 : 0);
            DrawStarIcon(cr, x, y, i == 1 ? 30 : 26, i < state);
        }
}

void Pin(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, r = w * 0.34;
    auto pin = [=](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_arc(c, cx, r + 6, r, kPi * 0.8, kPi * 2.2);
        cairo_line_to(c, cx, h - 8);
        cairo_close_path(c);
    };
    ShapeStyle st = StyleFrom(Rgba::Hex(0xFF3A6A), 3);
    st.shadowBlur = 6;
    GlossyShape(cr, pin, st);
    Circle(cr, cx, r + 6, r * 0.45);
    Fill(cr, Rgba::White());
    DrawHeartIcon(cr, cx, r + 6, r * 0.6);
}

void StarCatcher(cairo_t* cr, int w, int h, int level) {
    // A jar that fills with stars: 0 empty, 1 a few, 2 most, 3 full and shining.
    const double cx = w / 2.0;
    GlossyShape(
        cr, [=](cairo_t* c) { RoundedRect(c, cx - 34, 28, 68, h - 36, 22); },
        ShapeStyle{.top = Rgba::Hex(0xe8f8ff, 0.9),
                   .bottom = Rgba::Hex(0xa8d8f0, 0.9),
                   .outline = Rgba::Hex(0x2a4a80),
                   .outlineWidth = 3,
                   .gloss = 0.5,
                   .shadowBlur = 6});
    GlossyRoundedRect(cr, cx - 28, 14, 56, 18, 6,
                      ShapeStyle{.top = Rgba::Hex(0xE8A868),
                                 .bottom = Rgba::Hex(0x9a5a24),
                                 .outline = Rgba::Hex(0x3a1a04),
                                 .outlineWidth = 2.5,
                                 .gloss = 0.3,
                                 .shadowBlur = 0});
    const int stars = level == 0 ? 0 : level == 1 ? 2 : level == 2 ? 4 : 6;
    const double pos[6][2] = {{-14, 0.86}, {12, 0.84}, {0, 0.7}, {-16, 0.6}, {14, 0.56}, {0, 0.44}};
    for (int i = 0; i < stars; ++i) DrawStarIcon(cr, cx + pos[i][0], h * pos[i][1], 22);
    if (level == 3) Twinkle(cr, cx + 24, 34, 22, Rgba::White());
}

void Gift(cairo_t* cr, int w, int h, bool open, bool big) {
    const double cx = w / 2.0, cy = h / 2.0 + 4, s = std::min(w, h) * (big ? 0.8 : 0.72);
    const Rgba box = open ? Rgba::Hex(0xFF5A8A) : Rgba::Hex(0xA0A4B8);
    const Rgba ribbon = open ? palette::kGold : Rgba::Hex(0xd8dce6);
    GlossyRoundedRect(cr, cx - s * 0.42, cy - s * 0.12, s * 0.84, s * 0.56, s * 0.06, StyleFrom(box, 3));
    GlossyRoundedRect(cr, cx - s * 0.48, cy - s * 0.3, s * 0.96, s * 0.22, s * 0.06,
                      StyleFrom(box.Lighter(0.1), 3));
    GlossyRoundedRect(cr, cx - s * 0.08, cy - s * 0.3, s * 0.16, s * 0.74, 0, StyleFrom(ribbon, 2));
    for (int side : {-1, 1}) {
        ShapeStyle bow = StyleFrom(ribbon, 2.5);
        bow.shadowBlur = 0;
        GlossyShape(
            cr, [=](cairo_t* c) { Ellipse(c, cx + side * s * 0.16, cy - s * 0.38, s * 0.16, s * 0.1); }, bow);
    }
    if (open) Twinkle(cr, cx + s * 0.38, cy - s * 0.4, s * 0.3, Rgba::White());
}

}  // namespace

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
               Circle(cr, w / 2.0, w / 2.0, w / 2.0 - 2);
               Fill(cr, Rgba::Hex(0x8a5a20));
               Circle(cr, w / 2.0, w / 2.0 - 1, w / 2.0 - 4);
               Fill(cr, Rgba::Hex(0xFFF0C8));
           }});
    for (int k = 0; k <= 3; ++k) {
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
}

}  // namespace art

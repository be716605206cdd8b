// Bubbles of the board's obstacle kinds: air that a shot passes through, iron thorns that destroy a
// shot landing next to them, the hook that holds what hangs on it, and the ice block that breaks
// with the shot. Each is a 128 x 128 ball centred like the other bubbles (entries 66..69 of the
// bubble list).
#include <cmath>
#include <string>
#include <vector>

#include "../Catalogue.h"
#include "../Families.h"
#include "../Gloss.h"
#include "../Rng.h"
#include "../SavedState.h"
#include "BubbleArt.h"

namespace art {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double C = 64, R = 59;

/// Air: a thin clear film with swirling wind curls inside; mostly see-through.
void AirBubble(cairo_t* cr) {
    Circle(cr, C, C, R);
    auto film = Radial(C - 18, C - 22, 4, C, C, R,
                       {{0, Rgba::Hex(0xffffff, 0.55)},
                        {0.6, Rgba::Hex(0xd8f2ff, 0.22)},
                        {0.92, Rgba::Hex(0xa8e0ff, 0.45)},
                        {1, Rgba::Hex(0x6ab8e8, 0.85)}});
    FillWith(cr, film.get());
    // Wind curls: three spiral strokes turning round the middle.
    for (int k = 0; k < 3; ++k) {
        const double a0 = k * 2 * kPi / 3;
        cairo_new_path(cr);
        for (int s = 0; s <= 24; ++s) {
            const double t = s / 24.0;
            const double a = a0 + t * 1.6 * kPi;
            const double d = 12 + t * 30;
            const double x = C + std::cos(a) * d, y = C + std::sin(a) * d;
            if (s == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        StrokeRound(cr, Rgba::White(0.85), 5 - k);
    }
    Circle(cr, C, C, R - 1);
    Stroke(cr, Rgba::Hex(0x4a98d0, 0.9), 2.5);
    Sheen(cr, C - 10, C - R * 0.6, R * 0.45, R * 0.2, 0.7);
}

/// Iron thorns: a dark iron ball bristling with sharp spikes.
void ThornBubble(cairo_t* cr) {
    constexpr int kSpikes = 12;
    std::vector<Point> star;
    for (int i = 0; i < kSpikes * 2; ++i) {
        const double a = i * kPi / kSpikes - kPi / 2;
        const double d = i % 2 == 0 ? R : R - 15;
        star.push_back({C + std::cos(a) * d, C + std::sin(a) * d});
    }
    Polygon(cr, star);
    auto iron = Linear(C - R, C - R, C + R, C + R,
                       {{0, Rgba::Hex(0xc8ccd4)}, {0.45, Rgba::Hex(0x6a6e78)}, {1, Rgba::Hex(0x2a2c32)}});
    FillWith(cr, iron.get(), true);
    Stroke(cr, Rgba::Hex(0x1a1c20), 2);
    GlossySphere(cr, C, C, R - 17, Rgba::Hex(0x5a3a30), 0.6);
    // Rivets round the core.
    for (int i = 0; i < 6; ++i) {
        const double a = i * kPi / 3 + kPi / 6;
        GlossySphere(cr, C + std::cos(a) * 24, C + std::sin(a) * 24, 4.5, Rgba::Hex(0x9aa0aa), 0.9);
    }
    Circle(cr, C, C, 9);
    Fill(cr, Rgba::Hex(0xff5a2a, 0.9));
}

/// Hook: a brass ball with a heavy iron hook hanging from a ring at its top.
void HookBubble(cairo_t* cr) {
    GlossySphere(cr, C, C, R, Rgba::Hex(0xd8a040));
    {
        SavedState keep(cr);
        Circle(cr, C, C, R - 2);
        cairo_clip(cr);
        // Engraved bands.
        for (double y : {C - 30.0, C + 30.0}) {
            Ellipse(cr, C, y, R, 6);
            Stroke(cr, Rgba::Hex(0x8a5a18, 0.6), 2);
        }
    }
    // The ring at the top and the hook hanging from it.
    Ring(cr, C, C - 30, 12, 6);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Fill(cr, Rgba::Hex(0x3a3e48));
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_new_path(cr);
    cairo_move_to(cr, C, C - 20);
    cairo_line_to(cr, C, C + 8);
    cairo_arc(cr, C - 14, C + 8, 14, 0, kPi);
    cairo_line_to(cr, C - 28, C - 2);
    StrokeRound(cr, Rgba::Hex(0x1a1c22), 11);
    cairo_new_path(cr);
    cairo_move_to(cr, C, C - 20);
    cairo_line_to(cr, C, C + 8);
    cairo_arc(cr, C - 14, C + 8, 14, 0, kPi);
    cairo_line_to(cr, C - 28, C - 2);
    StrokeRound(cr, Rgba::Hex(0x8a92a2), 6);
    // The barb at the hook's tip.
    Polygon(cr, {{C - 34, C - 2}, {C - 22, C - 2}, {C - 28, C - 14}});
    Fill(cr, Rgba::Hex(0x8a92a2));
    Sheen(cr, C - 8, C - R * 0.62, R * 0.42, R * 0.18, 0.5);
}

/// Ice block: a frosty cyan ball holding a clear cube of ice with cracks and a frosted rim.
void IceBlockBubble(cairo_t* cr) {
    GlossySphere(cr, C, C, R, Rgba::Hex(0x8ad8f8), 0.8);
    // The cube, seen corner-on: front face and two side faces.
    const double s = 30;
    Polygon(cr, {{C - s, C - s * 0.4}, {C, C - s}, {C + s, C - s * 0.4}, {C, C + s * 0.2}});
    Fill(cr, Rgba::Hex(0xf4fcff, 0.9));
    Polygon(cr, {{C - s, C - s * 0.4}, {C, C + s * 0.2}, {C, C + s * 1.2}, {C - s, C + s * 0.6}});
    Fill(cr, Rgba::Hex(0xb8ecff, 0.9));
    Polygon(cr, {{C + s, C - s * 0.4}, {C, C + s * 0.2}, {C, C + s * 1.2}, {C + s, C + s * 0.6}});
    Fill(cr, Rgba::Hex(0x7acdf0, 0.9));
    Polygon(cr, {{C - s, C - s * 0.4},
                 {C, C - s},
                 {C + s, C - s * 0.4},
                 {C + s, C + s * 0.6},
                 {C, C + s * 1.2},
                 {C - s, C + s * 0.6}});
    Stroke(cr, Rgba::Hex(0x2a7ab0), 2.5);
    cairo_move_to(cr, C, C + s * 0.2);
    cairo_line_to(cr, C, C + s * 1.2);
    Stroke(cr, Rgba::Hex(0x2a7ab0, 0.8), 1.5);
    // Cracks in the front face.
    cairo_move_to(cr, C - 18, C + 6);
    cairo_line_to(cr, C - 10, C + 14);
    cairo_line_to(cr, C - 14, C + 26);
    cairo_move_to(cr, C + 10, C + 22);
    cairo_line_to(cr, C + 18, C + 12);
    StrokeRound(cr, Rgba::White(0.9), 1.6);
    // Frost specks on the ball.
    Rng rng(15);
    for (int i = 0; i < 18; ++i) {
        const double a = rng.Range(0, 2 * kPi), d = rng.Range(R - 14, R - 4);
        Circle(cr, C + std::cos(a) * d, C + std::sin(a) * d, rng.Range(1.2, 2.6));
        Fill(cr, Rgba::White(0.85));
    }
    Sheen(cr, C - 10, C - R * 0.6, R * 0.45, R * 0.2, 0.6);
}

}  // namespace

void AddObstacleBubbles(Catalogue& c) {
    c.Section(
        "Obstacle bubbles",
        "Entries 66–69 of the bubble list (\"img\" 66..69 in the bubble table), 128×128 like the others.");
    struct Kind {
        int index;
        const char* shows;
        void (*draw)(cairo_t*);
    };
    const Kind kinds[] = {
        {66, "\"KQ\" air: a thin clear film with white wind curls; a shot passes through it", AirBubble},
        {67,
         "\"CI\" iron thorns: dark iron spikes round a rusty core; a shot landing next to it is destroyed",
         ThornBubble},
        {68, "\"GD\" hook: brass ball with an iron hook hanging from a ring; what hangs on it stays up",
         HookBubble},
        {69, "\"BK\" ice block: a cracked ice cube in a frosty cyan ball; a shot next to it breaks it",
         IceBlockBubble},
    };
    for (const Kind& k : kinds) {
        auto* draw = k.draw;
        c.Add({.path = "Img/Bubble/bubble_" + std::to_string(k.index),
               .width = 128,
               .height = 128,
               .shows = k.shows,
               .index = k.index,
               .draw = [draw](cairo_t* cr, int, int) { draw(cr); }});
    }
}

}  // namespace art

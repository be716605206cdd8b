// Covers laid over a bubble: same 128 px frame as the bubble, transparent where the ball shows.
#include <cmath>
#include <string>

#include "../Catalogue.h"
#include "../Families.h"
#include "../Gloss.h"
#include "../Glyphs.h"
#include "../Rng.h"
#include "../SavedState.h"

namespace art {

namespace {
constexpr double kPi = 3.14159265358979323846;
// C is the centre of the 128 px frame on both axes and R the ball radius the covers are fitted to.
// 64 - 59 leaves 5 px on each side, so a ring at R + 1 still ends 4 px short of the frame edge.
constexpr double C = 64, R = 59;

/// One oval chain link seen at `angle`; links alternate between face-on and edge-on.
void Link(cairo_t* cr, double x, double y, double angle, bool edge) {
    // Chain passes an absolute centre for each link, so the translate and rotate below must end
    // with this call. If they leaked, the next link would be placed in the axes of the previous
    // one.
    SavedState keep(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    const Rgba ink = Rgba::Hex(0x2a2e3a);
    if (edge) {
        RoundedRect(cr, -10, -3.2, 20, 6.4, 3.2);
        Fill(cr, ink, true);
        cairo_set_line_width(cr, 1);
        auto g = Vertical(-3, 3, {{0, Rgba::Hex(0xe8ecf4)}, {1, Rgba::Hex(0x7a8294)}});
        cairo_save(cr);
        RoundedRect(cr, -9, -2, 18, 4, 2);
        FillWith(cr, g.get());
        cairo_restore(cr);
        return;
    }
    // The same oval is stroked twice, dark at 7 px and then steel at 4.2 px, which leaves a dark
    // rim of (7 - 4.2) / 2 = 1.4 px on both sides of the metal. The gradient lives in the rotated
    // axes, so the shading turns with the link.
    Ellipse(cr, 0, 0, 12, 7.5);
    Stroke(cr, ink, 7);
    Ellipse(cr, 0, 0, 12, 7.5);
    auto g =
        Vertical(-8, 8, {{0, Rgba::Hex(0xf4f6fa)}, {0.5, Rgba::Hex(0xa8b0c0)}, {1, Rgba::Hex(0x5a6274)}});
    cairo_set_source(cr, g.get());
    cairo_set_line_width(cr, 4.2);
    cairo_stroke(cr);
    Ellipse(cr, -1, -2.5, 8, 3);
    Stroke(cr, Rgba::White(0.6), 1);
}

// Eleven links are strung through the centre along `angle`, from -57.5 to +57.5 px. The 11.5 px
// step is shorter than a link, so neighbours overlap and read as interlocked. On a 45 degree
// diagonal the end centres fall at about 23.3 and 104.7 on each axis.
void Chain(cairo_t* cr, double angle) {
    const double ca = std::cos(angle), sa = std::sin(angle);
    for (int i = -5; i <= 5; ++i) {
        const double d = i * 11.5;
        // The test is != 0 because -5 % 2 is -1 in C++; comparing with 1 would turn the negative
        // half face-on. The middle link (i = 0) is face-on and both end links are edge-on.
        Link(cr, C + ca * d, C + sa * d, angle, i % 2 != 0);
    }
}

// Seven overlapping circles form one silhouette, which is painted as shadow, outline, body and
// highlight in that order. `scale` sizes the cloud about its own centre, (dx, dy) shifts it from
// the frame centre, and `alpha` multiplies into each layer so that the whole cloud fades together.
void CloudPuff(cairo_t* cr, double dx, double dy, double scale, double alpha) {
    auto puff = [=](cairo_t* c) {
        const double blobs[][3] = {{-30, 8, 26}, {0, -8, 32},   {30, 6, 26}, {-14, 26, 24},
                                   {16, 26, 24}, {-40, 26, 16}, {42, 24, 16}};
        // The circles share one path, so the body fill treats them as a single shape and overlaps
        // do not show as denser patches at partial alpha. At scale 1 they span x 8 to 122 and y 24
        // to 114.
        for (const auto& b : blobs) Circle(c, C + dx + b[0] * scale, C + dy + b[1] * scale, b[2] * scale);
    };
    SoftShadow(cr, puff, 0, 4, 8, Rgba::Hex(0x4a6a9a, 0.4 * alpha));
    // Outline by a slightly grown copy, then the body, then a blue shade along the bottom.
    Glow(cr, puff, 2, Rgba::Hex(0x8aa8d8, alpha), 5);
    puff(cr);
    // The gradient ends match the silhouette: -40 is the top of the middle blob (-8 - 32) and +50
    // the bottom of the lower ones (26 + 24). Moving a blob means moving these too.
    auto body = Vertical(
        C + dy - 40 * scale, C + dy + 50 * scale,
        {{0, Rgba::White(alpha)}, {0.6, Rgba::Hex(0xf4f8ff, alpha)}, {1, Rgba::Hex(0xc8daf4, alpha)}});
    FillWith(cr, body.get());
    Sheen(cr, C + dx - 4 * scale, C + dy - 26 * scale, 22 * scale, 9 * scale, 0.8 * alpha);
}

void Dust(cairo_t* cr, int frame) {
    // Specks circling the ball; each frame turns the swarm and breathes its size a little.
    Rng rng(99);
    const double turn = frame * kPi / 8;
    for (int i = 0; i < 34; ++i) {
        // Odd specks advance 22.5 degrees a frame and even ones go back 13.5 degrees, so the two
        // halves of the swarm counter-rotate.
        const double a = rng.Range(0, 2 * kPi) + turn * (i % 2 ? 1 : -0.6);
        const double d = rng.Range(14, 54);
        // The sine keeps the size between 0.7 and 1.0 of the drawn radius and repeats after four
        // frames. Adding i shifts the phase, so the specks do not swell in step.
        const double r = rng.Range(2.5, 7.5) * (0.85 + 0.15 * std::sin(frame * kPi / 2 + i));
        const double x = C + std::cos(a) * d, y = C + std::sin(a) * d;
        const Rgba col = rng.Next() < 0.5 ? Rgba::Hex(0x8a7a68) : Rgba::Hex(0xb8a890);
        SoftShadow(
            cr, [=](cairo_t* c) { Circle(c, x, y, r); }, 0, 1.5, 3, Rgba::Black(0.25));
        Circle(cr, x, y, r);
        auto g = Radial(x - r * 0.3, y - r * 0.3, 0, x, y, r,
                        {{0, col.Lighter(0.4).WithAlpha(0.95)}, {1, col.WithAlpha(0.9)}});
        FillWith(cr, g.get());
    }
}

// The studded frame is painted for both states; `open` then picks between two leaves filling the
// hole and two thin slivers at its sides. The frame comes first, so the leaves lie over it where
// they meet.
void Door(cairo_t* cr, bool open) {
    const Rgba wood = Rgba::Hex(0xB8743A);
    // Round frame around the bubble.
    Ring(cr, C, C, R + 1, R - 8);
    // Even-odd filling keeps the hole between radius 60 and 51 empty, so the ball shows through.
    // The rule is lasting cairo state and goes back to winding right after, before the other
    // shapes are filled.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    auto frame = Vertical(C - R, C + R, {{0, Rgba::Hex(0xd0905a)}, {1, Rgba::Hex(0x7a4419)}});
    FillWith(cr, frame.get(), true);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Stroke(cr, Rgba::Hex(0x4a2408), 2);
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        // R - 3.5 = 55.5 is midway between the frame's edges at 51 and 60, so the 2.8 px studs sit
        // centred on the band, 30 degrees apart.
        GlossySphere(cr, C + std::cos(a) * (R - 3.5), C + std::sin(a) * (R - 3.5), 2.8, Rgba::Hex(0xc8ccd8),
                     0.7);
    }
    if (!open) {
        SavedState keep(cr);
        // The leaves, bands and handles are plain shapes larger than the hole; this clip cuts them
        // to the frame's inner edge. It is confined to this block by `keep`.
        Circle(cr, C, C, R - 8);
        cairo_clip(cr);
        for (int side : {-1, 1}) {
            // The left leaf covers x 5 to 63 and the right one 65 to 123. The 2 px gap between
            // them is hidden by the 3 px centre line drawn afterwards, which spans 62.5 to 65.5.
            const double x0 = side < 0 ? C - R : C + 1;
            cairo_rectangle(cr, x0, C - R, R - 1, 2 * R);
            auto g = Linear(x0, 0, x0 + R, 0, {{0, wood.Lighter(0.15)}, {1, wood.Darker(0.2)}});
            FillWith(cr, g.get());
            for (int p = 1; p < 4; ++p) {
                // Three joints split a leaf into boards R / 4 = 14.75 px apart; on the left leaf
                // they fall at 19.75, 34.5 and 49.25. They collect in one path and are stroked
                // together.
                const double x = x0 + p * (R / 4);
                cairo_move_to(cr, x, C - R);
                cairo_line_to(cr, x, C + R);
            }
            Stroke(cr, Rgba::Hex(0x6a3a14, 0.7), 1.6);
        }
        cairo_move_to(cr, C, C - R);
        cairo_line_to(cr, C, C + R);
        Stroke(cr, Rgba::Hex(0x3a1a04), 3);
        // Iron bands and handles.
        for (double y : {C - 26.0, C + 26.0}) {
            GlossyRoundedRect(cr, C - R, y - 4, 2 * R, 8, 2,
                              ShapeStyle{.top = Rgba::Hex(0x9aa2b4),
                                         .bottom = Rgba::Hex(0x4a5264),
                                         .outline = Rgba::Hex(0x1a1e28),
                                         .outlineWidth = 1.2,
                                         .gloss = 0.4,
                                         .shadowBlur = 3});
        }
        for (int side : {-1, 1}) {
            Circle(cr, C + side * 9, C, 5.5);
            Stroke(cr, Rgba::Hex(0x3a2a10), 4);
            Circle(cr, C + side * 9, C, 5.5);
            Stroke(cr, palette::kGold, 2.2);
        }
        Sheen(cr, C - 4, C - R * 0.55, R * 0.6, R * 0.22, 0.3);
    } else {
        // Leaves folded back against the frame, seen edge-on at left and right.
        for (int side : {-1, 1}) {
            GlossyShape(
                cr,
                [=](cairo_t* c) {
                    cairo_new_sub_path(c);
                    // A leaf is a crescent between two curves that share their end points at x =
                    // 14 or 114. The outer curve bulges 0.75 * 9 = 6.75 px and the inner one 2.25
                    // px, which leaves 4.5 px of thickness at mid height.
                    const double x = C + side * (R - 9);
                    cairo_move_to(c, x, C - R * 0.78);
                    cairo_curve_to(c, x + side * 9, C - R * 0.6, x + side * 9, C + R * 0.6, x, C + R * 0.78);
                    cairo_curve_to(c, x + side * 3, C + R * 0.4, x + side * 3, C - R * 0.4, x, C - R * 0.78);
                    cairo_close_path(c);
                },
                ShapeStyle{.top = wood.Lighter(0.2),
                           .bottom = wood.Darker(0.25),
                           .outline = Rgba::Hex(0x4a2408),
                           .outlineWidth = 1.6,
                           .gloss = 0.3,
                           .shadowBlur = 4});
        }
    }
}

void Web(cairo_t* cr) {
    SavedState keep(cr);
    Circle(cr, C, C, R + 2);
    cairo_clip(cr);
    const int spokes = 10;
    auto strands = [&](cairo_t* c) {
        for (int i = 0; i < spokes; ++i) {
            // Spokes run to 1.1 * R = 64.9 px, past the clip at 61, so their ends are cut by the
            // circle instead of stopping short of it. The 0.2 rad offset keeps them off the
            // horizontal axis.
            const double a = i * 2 * kPi / spokes + 0.2;
            cairo_move_to(c, C, C);
            cairo_line_to(c, C + std::cos(a) * R * 1.1, C + std::sin(a) * R * 1.1);
        }
        for (double rr : {12.0, 24.0, 37.0, 51.0}) {
            for (int i = 0; i < spokes; ++i) {
                const double a0 = i * 2 * kPi / spokes + 0.2, a1 = (i + 1) * 2 * kPi / spokes + 0.2;
                // Both control points sit at the middle angle but at 0.82 of the ring radius,
                // which pulls the thread inwards between spokes. On the 51 px ring the thread dips
                // to about 43.5 px.
                const double am = (a0 + a1) / 2, sag = rr * 0.82;
                // Only the first segment needs a move, as each curve starts where the last one
                // ended. The tenth ends a full turn later at the starting point, so the ring
                // closes by itself.
                if (i == 0) cairo_move_to(c, C + std::cos(a0) * rr, C + std::sin(a0) * rr);
                cairo_curve_to(c, C + std::cos(am) * sag, C + std::sin(am) * sag, C + std::cos(am) * sag,
                               C + std::sin(am) * sag, C + std::cos(a1) * rr, C + std::sin(a1) * rr);
            }
        }
    };
    // Strands are laid twice, 4 px dark and then 2 px white, which leaves a 1 px dark edge that
    // keeps the web visible on pale bubbles.
    strands(cr);
    StrokeRound(cr, Rgba::Hex(0x4a4a6a, 0.55), 4);
    strands(cr);
    StrokeRound(cr, Rgba::White(0.92), 2);
    Rng rng(3);
    for (int i = 0; i < 10; ++i) {
        const double a = rng.Range(0, 2 * kPi), d = rng.Range(12, 50);
        Circle(cr, C + std::cos(a) * d, C + std::sin(a) * d, 1.8);
        Fill(cr, Rgba::Hex(0xe8f8ff));
    }
}

}  // namespace

// The draw callbacks ignore the size they are given and rely on C and R, so width and height here
// must stay 128 unless those constants change too.
void AddCovers(Catalogue& c) {
    c.Section("Covers",
              "Laid over a bubble in the same 128×128 frame (child of the bubble, in front of it).");
    c.Add({.path = "Img/Cover/lock",
           .width = 128,
           .height = 128,
           .shows = "lock (\"Suo\"): steel band round the ball and a gold padlock at the bottom",
           .draw = [](cairo_t* cr, int, int) {
               // The steel band is 7 px wide, from radius 53 to 60, filled even-odd for the same
               // reason as the door frame. The padlock is drawn last so that it covers the band at
               // the bottom.
               Ring(cr, C, C, R + 1, R - 6);
               cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
               auto steel =
                   Linear(0, C - R, 0, C + R,
                          {{0, Rgba::Hex(0xf0f4fa)}, {0.5, Rgba::Hex(0x8a94a8)}, {1, Rgba::Hex(0xc8d0dc)}});
               FillWith(cr, steel.get(), true);
               cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
               Stroke(cr, Rgba::Hex(0x2a3040), 1.8);
               DrawLock(cr, C, C + 28, 62);
           }});
    c.Add({.path = "Img/Cover/cloud",
           .width = 128,
           .height = 128,
           .shows = "cloud (\"S\"): fluffy white cloud hiding the ball",
           .draw = [](cairo_t* cr, int, int) { CloudPuff(cr, 0, 0, 1.0, 1.0); }});
    c.Add({.path = "Img/Cover/chain",
           .width = 128,
           .height = 128,
           .shows = "chain (\"L\"): two steel chains crossed over the ball",
           .draw = [](cairo_t* cr, int, int) {
               Chain(cr, kPi / 4);
               Chain(cr, -kPi / 4);
           }});
    // File names count from 1 while Dust counts from 0, so dust_1 is the unturned swarm. `f` is
    // captured by value because the callback is handed to the catalogue and must not refer to the
    // loop variable.
    for (int f = 1; f <= 4; ++f)
        c.Add({.path = "Img/Cover/dust_" + std::to_string(f),
               .width = 128,
               .height = 128,
               .shows = "dust (\"YunDian\") animation frame " + std::to_string(f) +
                        " of 4: brown specks swirling round the ball",
               .draw = [f](cairo_t* cr, int, int) { Dust(cr, f - 1); }});
    c.Add(
        {.path = "Img/Cover/door_open",
         .width = 128,
         .height = 128,
         .shows = "door (\"Men\") open: studded round frame with the two leaves folded back; the ball shows",
         .draw = [](cairo_t* cr, int, int) { Door(cr, true); }});
    c.Add({.path = "Img/Cover/door_closed",
           .width = 128,
           .height = 128,
           .shows = "door (\"Men1\") closed: wooden double door with iron bands filling the frame",
           .draw = [](cairo_t* cr, int, int) { Door(cr, false); }});
    c.Add({.path = "Img/Cover/web",
           .width = 128,
           .height = 128,
           .shows = "spider web laid by a spider: white strands over the ball",
           .draw = [](cairo_t* cr, int, int) { Web(cr); }});
}

}  // namespace art

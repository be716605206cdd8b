/*
 * Paints an elf, a spider and a boss bug as layered cartoon figures on a Cairo context. Each
 * figure is placed by cx, cy and scaled by size: offsets, radii and line widths are fractions of
 * it, so the proportions hold at different resolutions. Parts are painted back to front, and the
 * order of the blocks matters because later shapes hide the open ends of earlier ones. Shaded
 * parts pass a path callback to GlossyShape, while flat details build a path and then fill or
 * stroke it. Loops over side = -1, 1 mirror a part left and right, and y grows downward.
 */
#include "Creatures.h"

#include <cmath>

#include "Gloss.h"
#include "Palette.h"
#include "SavedState.h"

namespace art {

namespace {
constexpr double kPi = 3.14159265358979323846;

/// Cartoon eye: white, a dark iris and two light catches.
void Eye(cairo_t* cr, double x, double y, double w, double h) {
    // The iris sits 0.12 h low and ends at 0.92 h, still inside the white, which leaves more white
    // showing above it. The light catches use fixed offsets that are not mirrored, so a left and a
    // right eye look lit from the same side.
    Ellipse(cr, x, y, w, h);
    Fill(cr, Rgba::White());
    Ellipse(cr, x, y + h * 0.12, w * 0.78, h * 0.8);
    auto iris = Vertical(y - h, y + h, {{0, Rgba::Hex(0x1a1030)}, {1, Rgba::Hex(0x5a3a20)}});
    FillWith(cr, iris.get());
    Ellipse(cr, x - w * 0.25, y - h * 0.25, w * 0.32, h * 0.26);
    Fill(cr, Rgba::White());
    Circle(cr, x + w * 0.28, y + h * 0.38, w * 0.14);
    Fill(cr, Rgba::White(0.85));
}
}  // namespace

void DrawElf(cairo_t* cr, double cx, double cy, double size, const ElfLook& look) {
    const double S = size;
    // Without a body the head grows from 0.25 to 0.33 of the size and moves down to make room for
    // the taller cap. At size 100 the cap tops out near cy - 49 without a body and near cy - 48
    // with one, where the feet reach about cy + 49, so both forms use nearly the full height.
    const double headR = S * (look.body ? 0.25 : 0.33);
    const double hx = cx, hy = look.body ? cy - S * 0.06 : cy + S * 0.06;
    const Rgba skin = palette::kSkin, skinInk = Rgba::Hex(0x9a5a3a);
    const ShapeStyle skinStyle{.top = skin.Lighter(0.3),
                               .bottom = skin.Darker(0.06),
                               .outline = skinInk,
                               .outlineWidth = S * 0.016,
                               .gloss = 0.25,
                               .shadowBlur = 0,
                               .rimLight = 0};
    // Tunic, sleeves and cap all take their colour from look.hat, so changing the hat recolours
    // the whole outfit.
    const ShapeStyle cloth = [&] {
        ShapeStyle s = StyleFrom(look.hat, S * 0.016);
        s.shadowBlur = 0;
        s.gloss = 0.35;
        return s;
    }();

    // Wings come first so that the figure painted later overlaps them. Pass k = 0 is the larger
    // upper wing, k = 1 the smaller lower one.
    if (look.wings) {
        for (int side : {-1, 1}) {
            for (int k = 0; k < 2; ++k) {
                const double wx = hx + side * S * (0.3 + k * 0.02), wy = hy + S * (0.12 + k * 0.14);
                // Positive angles turn clockwise on screen. On the right side -0.5 lifts the outer
                // end of the upper wing by about 29 degrees and 0.25 lowers that of the lower wing
                // by about 14; the factor side mirrors both on the left.
                const double ang = side * (k == 0 ? -0.5 : 0.25);
                // Each wing needs its own saved state: the translate and rotate below would
                // otherwise add up from wing to wing and shift the rest of the figure too.
                SavedState keep(cr);
                cairo_translate(cr, wx, wy);
                cairo_rotate(cr, ang);
                Ellipse(cr, 0, 0, S * (k == 0 ? 0.2 : 0.15), S * (k == 0 ? 0.1 : 0.075));
                auto g = Linear(-S * 0.2, 0, S * 0.2, 0,
                                {{0, Rgba::Hex(0xcff6ff, 0.85)}, {1, Rgba::Hex(0x9ad8ff, 0.65)}});
                // The last argument keeps the path, so the Stroke that follows can outline the
                // same ellipse.
                FillWith(cr, g.get(), true);
                Stroke(cr, Rgba::Hex(0x3a8ac0, 0.9), S * 0.012);
                cairo_move_to(cr, -side * S * 0.15, 0);
                cairo_line_to(cr, side * S * 0.12, 0);
                StrokeRound(cr, Rgba::White(0.7), S * 0.01);
            }
        }
    }

    // Arms, wand and the cheering pose exist only in this block. A head without a body ignores
    // look.wand and looks the same for Cheer as for a calm mood, since the face tests only for
    // Scared.
    if (look.body) {
        // Tunic, arms and feet.
        const double by = cy + S * 0.2;
        // The feet go before the tunic, whose hem at cy + 0.42 S covers their upper edge at about
        // cy + 0.395 S.
        for (int side : {-1, 1}) {
            GlossyShape(
                cr,
                [=](cairo_t* c) { Ellipse(c, cx + side * S * 0.08, cy + S * 0.44, S * 0.075, S * 0.045); },
                ShapeStyle{.top = Rgba::Hex(0xa86a3a),
                           .bottom = Rgba::Hex(0x6a3a1a),
                           .outline = Rgba::Hex(0x3a1a08),
                           .outlineWidth = S * 0.014,
                           .gloss = 0.3,
                           .shadowBlur = 0});
        }
        // The callback builds its path on the context it is given, c, and not on cr. The collar
        // lies at cy + 0.06 S, well above the chin at about cy + 0.175 S, so the head painted
        // later covers it and no neck is needed.
        GlossyShape(
            cr,
            [=](cairo_t* c) {
                cairo_new_sub_path(c);
                cairo_move_to(c, cx - S * 0.09, by - S * 0.14);
                cairo_line_to(c, cx + S * 0.09, by - S * 0.14);
                cairo_curve_to(c, cx + S * 0.16, by + S * 0.02, cx + S * 0.2, by + S * 0.16, cx + S * 0.18,
                               by + S * 0.22);
                cairo_line_to(c, cx - S * 0.18, by + S * 0.22);
                cairo_curve_to(c, cx - S * 0.2, by + S * 0.16, cx - S * 0.16, by + S * 0.02, cx - S * 0.09,
                               by - S * 0.14);
                cairo_close_path(c);
            },
            cloth);
        const bool cheer = look.mood == Mood::Cheer;
        for (int side : {-1, 1}) {
            // The shoulder is at cy + 0.14 S. Cheering puts the hand above it at cy - 0.02 S and
            // further out; otherwise it hangs at cy + 0.24 S.
            const double ax = cx + side * S * (cheer ? 0.33 : 0.17),
                         ay = cheer ? cy - S * 0.02 : by + S * 0.04;
            cairo_move_to(cr, cx + side * S * 0.1, by - S * 0.06);
            cairo_line_to(cr, ax, ay);
            // The same line is traced twice, wide and dark, then narrow and light. Widths of 0.075
            // S and 0.05 S leave a dark edge of 0.0125 S on each side. The wand, the spider's legs
            // and the boss's antennae and legs get their outlines the same way, so both traces
            // must keep identical points.
            StrokeRound(cr, look.hat.Darker(0.6), S * 0.075);
            cairo_move_to(cr, cx + side * S * 0.1, by - S * 0.06);
            cairo_line_to(cr, ax, ay);
            StrokeRound(cr, look.hat.Lighter(0.1), S * 0.05);
            GlossyShape(
                cr, [=](cairo_t* c) { Circle(c, ax, ay, S * 0.04); }, skinStyle);
        }
        if (look.wand) {
            SavedState keep(cr);
            // The grip repeats the position of the lowered right hand computed in the arm loop, so
            // the two have to change together.
            const double ax = cx + S * 0.17, ay = by + S * 0.04;
            cairo_move_to(cr, ax, ay);
            cairo_line_to(cr, ax + S * 0.12, ay - S * 0.3);
            StrokeRound(cr, Rgba::Hex(0x3a1a60), S * 0.04);
            cairo_move_to(cr, ax, ay);
            cairo_line_to(cr, ax + S * 0.12, ay - S * 0.3);
            StrokeRound(cr, Rgba::Hex(0xb080ff), S * 0.022);
            Twinkle(cr, ax + S * 0.13, ay - S * 0.33, S * 0.22, Rgba::Hex(0xFFE860));
        }
    }

    // Pointed ears behind the head.
    for (int side : {-1, 1}) {
        // Both base corners of the ear and of its pink inside fall within the head ellipse. The
        // head painted next hides them, and only the part reaching out to 1.55 headR stays
        // visible.
        GlossyShape(
            cr,
            [=](cairo_t* c) {
                Polygon(c, {{hx + side * headR * 0.75, hy - headR * 0.25},
                            {hx + side * headR * 1.55, hy - headR * 0.55},
                            {hx + side * headR * 0.85, hy + headR * 0.35}});
            },
            skinStyle);
        Polygon(cr, {{hx + side * headR * 0.9, hy - headR * 0.18},
                     {hx + side * headR * 1.3, hy - headR * 0.42},
                     {hx + side * headR * 0.92, hy + headR * 0.15}});
        Fill(cr, Rgba::Hex(0xFFA8A0, 0.7));
    }
    ShapeStyle head = skinStyle;
    head.outlineWidth = S * 0.018;
    GlossyShape(
        cr, [=](cairo_t* c) { Ellipse(c, hx, hy, headR, headR * 0.94); }, head);

    // Face.
    const bool scared = look.mood == Mood::Scared;
    // The eyes top out at hy - 0.16 headR, below the middle of the cap's brim at about hy - 0.37
    // headR, so the cap painted last does not cover them.
    const double ey = hy + headR * 0.08, ex = headR * 0.38;
    for (int side : {-1, 1}) Eye(cr, hx + side * ex, ey, headR * 0.17, headR * 0.24);
    if (scared) {
        for (int side : {-1, 1}) {
            cairo_move_to(cr, hx + side * ex * 1.45, ey - headR * 0.42);
            cairo_line_to(cr, hx + side * ex * 0.55, ey - headR * 0.5);
            StrokeRound(cr, Rgba::Hex(0x6a3a20), headR * 0.07);
        }
    }
    for (int side : {-1, 1}) {
        Ellipse(cr, hx + side * headR * 0.62, hy + headR * 0.42, headR * 0.16, headR * 0.09);
        Fill(cr, Rgba::Hex(0xFF7A8A, 0.55));
    }
    if (scared) {
        Ellipse(cr, hx, hy + headR * 0.55, headR * 0.11, headR * 0.13);
        Fill(cr, Rgba::Hex(0x6a1a20));
    } else {
        cairo_new_sub_path(cr);
        // With y downward, the angles from 0.15 pi to 0.85 pi pass through the lowest point of the
        // circle. Closing the path adds a straight upper lip, which makes an open smile.
        cairo_arc(cr, hx, hy + headR * 0.38, headR * 0.2, 0.15 * kPi, 0.85 * kPi);
        cairo_close_path(cr);
        Fill(cr, Rgba::Hex(0x8a1a30));
        cairo_new_sub_path(cr);
        cairo_arc(cr, hx, hy + headR * 0.52, headR * 0.08, 0.1 * kPi, 0.9 * kPi);
        Fill(cr, Rgba::Hex(0xFF7A8A));
    }

    // Leaf cap with a curled tip.
    GlossyShape(
        cr,
        [=](cairo_t* c) {
            cairo_new_sub_path(c);
            // The outline starts at the left end of the brim, climbs to the tip, curls back inward
            // and comes down the right side. Its ends at 1.02 headR are slightly wider than the
            // head, so no skin shows beside the brim.
            cairo_move_to(c, hx - headR * 1.02, hy - headR * 0.2);
            cairo_curve_to(c, hx - headR * 1.05, hy - headR * 1.1, hx - headR * 0.2, hy - headR * 1.35,
                           hx + headR * 0.3, hy - headR * 1.6);
            cairo_curve_to(c, hx + headR * 0.55, hy - headR * 1.75, hx + headR * 0.85, hy - headR * 1.6,
                           hx + headR * 0.8, hy - headR * 1.45);
            cairo_curve_to(c, hx + headR * 0.6, hy - headR * 1.5, hx + headR * 0.5, hy - headR * 1.35,
                           hx + headR * 0.55, hy - headR * 1.2);
            cairo_curve_to(c, hx + headR * 1.0, hy - headR * 0.95, hx + headR * 1.08, hy - headR * 0.5,
                           hx + headR * 1.02, hy - headR * 0.2);
            // The control points at -0.42 headR arch the brim upward in the middle, which keeps
            // the forehead and eyes free.
            cairo_curve_to(c, hx + headR * 0.5, hy - headR * 0.42, hx - headR * 0.5, hy - headR * 0.42,
                           hx - headR * 1.02, hy - headR * 0.2);
            cairo_close_path(c);
        },
        [&] {
            ShapeStyle s = cloth;
            s.outlineWidth = S * 0.018;
            return s;
        }());
    cairo_move_to(cr, hx - headR * 0.6, hy - headR * 0.45);
    cairo_curve_to(cr, hx - headR * 0.3, hy - headR * 0.9, hx, hy - headR * 1.15, hx + headR * 0.3,
                   hy - headR * 1.45);
    StrokeRound(cr, look.hat.Darker(0.45).WithAlpha(0.7), S * 0.012);
}

void DrawSpider(cairo_t* cr, double cx, double cy, double size) {
    const double S = size;
    const Rgba body = Rgba::Hex(0x5a3a8a), ink = Rgba::Hex(0x1a0a30);
    // Eight legs, four each side, bent at the knee.
    for (int side : {-1, 1}) {
        for (int i = 0; i < 4; ++i) {
            // Spreads the legs from top to bottom: a takes the values -0.55, -0.17, 0.21 and 0.59.
            // At size 100 the first leg has its knee near cy - 30 and its foot near cy - 13, the
            // last its knee near cy + 7 and its foot near cy + 39. The foot stays below the knee
            // throughout, which gives the bent look.
            const double a = (-0.55 + i * 0.38);
            const double kx = cx + side * S * (0.3 + 0.03 * std::cos(a * 2)), ky = cy + S * (a * 0.32 - 0.12);
            const double fx = cx + side * S * 0.47, fy = cy + S * (a * 0.45 + 0.12);
            // The legs start 0.12 S from the middle, inside the body ellipse, so the body painted
            // afterwards hides their inner ends.
            cairo_move_to(cr, cx + side * S * 0.12, cy + S * a * 0.1);
            cairo_curve_to(cr, cx + side * S * 0.2, ky - S * 0.08, kx, ky - S * 0.04, kx, ky);
            cairo_line_to(cr, fx, fy);
            StrokeRound(cr, ink, S * 0.06);
            cairo_move_to(cr, cx + side * S * 0.12, cy + S * a * 0.1);
            cairo_curve_to(cr, cx + side * S * 0.2, ky - S * 0.08, kx, ky - S * 0.04, kx, ky);
            cairo_line_to(cr, fx, fy);
            StrokeRound(cr, body.Lighter(0.1), S * 0.032);
        }
    }
    ShapeStyle st = StyleFrom(body, S * 0.02);
    st.shadowBlur = S * 0.06;
    GlossyShape(
        cr, [=](cairo_t* c) { Ellipse(c, cx, cy + S * 0.02, S * 0.22, S * 0.2); }, st);
    // Stripes on the back.
    for (int i = 0; i < 2; ++i) {
        // The clip trims a stripe to the body's outline: the first reaches down to cy + 0.25 S,
        // but the body ends at cy + 0.22 S. A Cairo clip can only shrink, so the saved state has
        // to lift it again before the next shape.
        SavedState keep(cr);
        Ellipse(cr, cx, cy + S * 0.02, S * 0.22, S * 0.2);
        cairo_clip(cr);
        Ellipse(cr, cx, cy + S * (0.2 + i * 0.07), S * 0.24, S * 0.05);
        Fill(cr, Rgba::Hex(0xFF7ACB, 0.75));
    }
    for (int side : {-1, 1}) Eye(cr, cx + side * S * 0.075, cy - S * 0.03, S * 0.055, S * 0.07);
    // Fangs and a grin.
    cairo_new_sub_path(cr);
    // The lower part of a circle, as in the elf's smile, but left open and stroked as a line. The
    // fangs are painted after it and hang from about cy + 0.1 S, where the grin is lowest.
    cairo_arc(cr, cx, cy + S * 0.05, S * 0.06, 0.15 * kPi, 0.85 * kPi);
    StrokeRound(cr, ink, S * 0.015);
    for (int side : {-1, 1}) {
        Polygon(cr, {{cx + side * S * 0.035, cy + S * 0.1},
                     {cx + side * S * 0.015, cy + S * 0.1},
                     {cx + side * S * 0.025, cy + S * 0.14}});
        Fill(cr, Rgba::White());
    }
}

void DrawBoss(cairo_t* cr, double cx, double cy, double size) {
    const double S = size;
    const Rgba shell = Rgba::Hex(0x6ac41e), belly = Rgba::Hex(0xd8f070), ink = Rgba::Hex(0x1a3a08);
    // Antennae.
    for (int side : {-1, 1}) {
        // The antennae start inside the head ellipse, so the head painted later covers their
        // roots.
        cairo_move_to(cr, cx + side * S * 0.1, cy - S * 0.25);
        cairo_curve_to(cr, cx + side * S * 0.12, cy - S * 0.4, cx + side * S * 0.25, cy - S * 0.45,
                       cx + side * S * 0.3, cy - S * 0.42);
        StrokeRound(cr, ink, S * 0.035);
        cairo_move_to(cr, cx + side * S * 0.1, cy - S * 0.25);
        cairo_curve_to(cr, cx + side * S * 0.12, cy - S * 0.4, cx + side * S * 0.25, cy - S * 0.45,
                       cx + side * S * 0.3, cy - S * 0.42);
        StrokeRound(cr, shell.Darker(0.2), S * 0.018);
        GlossySphere(cr, cx + side * S * 0.31, cy - S * 0.42, S * 0.04, Rgba::Hex(0xFF5A3A));
    }
    // Legs.
    for (int side : {-1, 1})
        for (int i = 0; i < 3; ++i) {
            // Three legs a side, attached 0.1 S apart. Each runs outward, then bends down to a
            // foot 0.12 S below its root; the body painted later overlaps the inner ends.
            const double y = cy + S * (0.1 + i * 0.1);
            cairo_move_to(cr, cx + side * S * 0.25, y);
            cairo_line_to(cr, cx + side * S * 0.38, y + S * 0.04);
            cairo_line_to(cr, cx + side * S * 0.4, y + S * 0.12);
            StrokeRound(cr, ink, S * 0.045);
            cairo_move_to(cr, cx + side * S * 0.25, y);
            cairo_line_to(cr, cx + side * S * 0.38, y + S * 0.04);
            cairo_line_to(cr, cx + side * S * 0.4, y + S * 0.12);
            StrokeRound(cr, shell.Darker(0.25), S * 0.025);
        }
    // Wings folded behind.
    for (int side : {-1, 1}) {
        SavedState keep(cr);
        cairo_translate(cr, cx + side * S * 0.2, cy + S * 0.12);
        // Turning by side * 0.35, about 20 degrees, leans the top of each wing outward and tucks
        // the lower end in behind the body. The gradient is set in the turned frame, so it follows
        // the wing's length.
        cairo_rotate(cr, side * 0.35);
        Ellipse(cr, 0, 0, S * 0.14, S * 0.3);
        auto g = Vertical(-S * 0.3, S * 0.3, {{0, Rgba::Hex(0xe8ffd0, 0.9)}, {1, Rgba::Hex(0x9ad860, 0.8)}});
        FillWith(cr, g.get(), true);
        Stroke(cr, ink, S * 0.012);
    }
    // Body.
    ShapeStyle st = StyleFrom(shell, S * 0.014);
    // Body and head share this style, so both get the same dark outline and shadow.
    st.outline = ink;
    st.shadowBlur = S * 0.04;
    GlossyShape(
        cr, [=](cairo_t* c) { Ellipse(c, cx, cy + S * 0.18, S * 0.27, S * 0.26); }, st);
    Ellipse(cr, cx, cy + S * 0.26, S * 0.17, S * 0.15);
    Fill(cr, belly.WithAlpha(0.9));
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, cx - S * 0.13, cy + S * (0.2 + i * 0.06));
        // Both control points lie 0.02 S below the ends, so each belly crease sags by three
        // quarters of that, 0.015 S, in the middle.
        cairo_curve_to(cr, cx - S * 0.05, cy + S * (0.22 + i * 0.06), cx + S * 0.05,
                       cy + S * (0.22 + i * 0.06), cx + S * 0.13, cy + S * (0.2 + i * 0.06));
        StrokeRound(cr, shell.Darker(0.25).WithAlpha(0.6), S * 0.01);
    }
    // Head with big eyes and a grumpy brow.
    GlossyShape(
        cr, [=](cairo_t* c) { Ellipse(c, cx, cy - S * 0.13, S * 0.22, S * 0.18); }, st);
    for (int side : {-1, 1}) {
        GlossyShape(
            cr, [=](cairo_t* c) { Ellipse(c, cx + side * S * 0.1, cy - S * 0.16, S * 0.085, S * 0.095); },
            ShapeStyle{.top = Rgba::White(),
                       .bottom = Rgba::Hex(0xf0f0e0),
                       .outline = ink,
                       .outlineWidth = S * 0.01,
                       .gloss = 0,
                       .shadowBlur = 0,
                       .rimLight = 0});
        // Eyeball, pupil and light catch are centred 0.1, 0.085 and 0.07 S from the middle, each
        // further inward, which makes the boss squint at its nose. Eye() keeps its iris centred
        // sideways, so it cannot give this look.
        Ellipse(cr, cx + side * S * 0.085, cy - S * 0.14, S * 0.05, S * 0.06);
        Fill(cr, Rgba::Hex(0x2a0a10));
        Circle(cr, cx + side * S * 0.07, cy - S * 0.16, S * 0.018);
        Fill(cr, Rgba::White());
        // The brow falls from cy - 0.28 S outside to cy - 0.22 S near the middle and cuts across
        // the top of the eyeball, which reads as a scowl. It has to follow the eye to stay on top.
        cairo_move_to(cr, cx + side * S * 0.2, cy - S * 0.28);
        cairo_line_to(cr, cx + side * S * 0.03, cy - S * 0.22);
        StrokeRound(cr, ink, S * 0.035);
    }
    // Toothy frown.
    cairo_move_to(cr, cx - S * 0.08, cy - S * 0.02);
    // The control points lie above the ends, so the line bows upward and the corners hang down.
    cairo_curve_to(cr, cx - S * 0.03, cy - S * 0.05, cx + S * 0.03, cy - S * 0.05, cx + S * 0.08,
                   cy - S * 0.02);
    StrokeRound(cr, ink, S * 0.02);
    for (int side : {-1, 1}) {
        Polygon(cr, {{cx + side * S * 0.05, cy - S * 0.035},
                     {cx + side * S * 0.02, cy - S * 0.04},
                     {cx + side * S * 0.035, cy}});
        Fill(cr, Rgba::White());
    }
    // Little golden crown: this one is the boss.
    GlossyShape(
        cr,
        [=](cairo_t* c) {
            // The base corners at cy - 0.27 S lie inside the head, whose top is at cy - 0.31 S.
            // Painted last, the crown therefore sits on the front of the head and does not float
            // above it.
            Polygon(c, {{cx - S * 0.1, cy - S * 0.27},
                        {cx - S * 0.12, cy - S * 0.38},
                        {cx - S * 0.05, cy - S * 0.32},
                        {cx, cy - S * 0.41},
                        {cx + S * 0.05, cy - S * 0.32},
                        {cx + S * 0.12, cy - S * 0.38},
                        {cx + S * 0.1, cy - S * 0.27}});
        },
        ShapeStyle{.top = Rgba::Hex(0xFFF080),
                   .bottom = Rgba::Hex(0xF0A000),
                   .outline = Rgba::Hex(0x6a3a00),
                   .outlineWidth = S * 0.01,
                   .gloss = 0.5,
                   .shadowBlur = S * 0.02});
}

}  // namespace art

// The level scene around the board: background, top border, side walls and the launcher.
#include <cmath>
#include <string>

#include "../Catalogue.h"
#include "../Families.h"
#include "../Gloss.h"
#include "../Glyphs.h"
#include "../Palette.h"
#include "../Rng.h"
#include "../SavedState.h"

namespace art {

namespace {
constexpr double kPi = 3.14159265358979323846;

void SoftCloud(cairo_t* cr, double x, double y, double s, double alpha) {
    // The puffs overlap and are filled as one path, so a translucent cloud has no darker patches
    // where they cross. The path is traced once for the glow and again for the body.
    auto puff = [=](cairo_t* c) {
        Ellipse(c, x, y, 60 * s, 22 * s);
        Circle(c, x - 26 * s, y - 10 * s, 24 * s);
        Circle(c, x + 8 * s, y - 20 * s, 30 * s);
        Circle(c, x + 36 * s, y - 6 * s, 20 * s);
    };
    SoftShadow(cr, puff, 0, 0, 10 * s, Rgba::White(alpha));
    puff(cr);
    // The gradient ends match the shape: the tallest puff reaches y - 20s - 30s = y - 50s, and the
    // flat ellipse ends at y + 22s.
    auto g = Vertical(y - 50 * s, y + 22 * s, {{0, Rgba::White(alpha)}, {1, Rgba::Hex(0xe0f0ff, alpha)}});
    FillWith(cr, g.get());
}

/// A row of rounded tree crowns along a baseline, filled below down to the frame bottom.
void TreeLine(cairo_t* cr, int w, int h, double base, double size, const Rgba& top, const Rgba& bottom,
              std::uint32_t seed) {
    Rng rng(seed);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h);
    cairo_line_to(cr, 0, base);
    // Starting left of the frame and running on past its right side keeps the first and last
    // crowns from leaving a gap at the edges.
    double x = -size * 0.3;
    while (x < w + size) {
        const double r = size * rng.Range(0.45, 0.75);
        // Half a circle from pi to 2 pi is the upper half, as y grows downwards. cairo_arc joins
        // it to the current point with a line, so the crowns become one outline without separate
        // sub-paths.
        cairo_arc(cr, x + r, base - rng.Range(0, size * 0.5), r, kPi, 2 * kPi);
        // Stepping 1.6 radii, less than a full diameter, makes neighbours overlap. With size 90
        // and r between 40.5 and 67.5 the step is 64.8 to 108, so the loop always moves on.
        x += r * 1.6;
    }
    cairo_line_to(cr, w, base);
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    auto g = Vertical(base - size * 1.2, h, {{0, top}, {1, bottom}});
    FillWith(cr, g.get());
}

void Background(cairo_t* cr, int w, int h) {
    // Sky: clear blue at the top, pale near the horizon; kept soft so bubbles stand out.
    cairo_rectangle(cr, 0, 0, w, h);
    auto sky = Vertical(0, h,
                        {{0, Rgba::Hex(0x6cc4f4)},
                         {0.45, Rgba::Hex(0xa8e0fa)},
                         {0.7, Rgba::Hex(0xe0f6ff)},
                         {1, Rgba::Hex(0xe8f8ee)}});
    FillWith(cr, sky.get());
    // Sun glow and soft rays from the upper left.
    cairo_rectangle(cr, 0, 0, w, h);
    // The sun, rays and clouds use fixed pixel positions that suit the 720 by 1280 picture, while
    // the hills and grass below scale with w and h.
    auto sun = Radial(
        110, 120, 0, 110, 120, 520,
        {{0, Rgba::Hex(0xFFFBE0, 0.85)}, {0.25, Rgba::Hex(0xFFF4C8, 0.35)}, {1, Rgba::Hex(0xFFF4C8, 0)}});
    FillWith(cr, sun.get());
    for (int i = 0; i < 7; ++i) {
        // Seven wedges, each 0.08 radians wide, fan from 0.15 to 1.35 radians, which is right and
        // downwards from the sun. They are gathered in one path and filled once; the gradient
        // fades them out at 900 px, well short of their 1400 px ends.
        const double a = 0.15 + i * 0.2;
        cairo_move_to(cr, 110, 120);
        cairo_line_to(cr, 110 + std::cos(a - 0.04) * 1400, 120 + std::sin(a - 0.04) * 1400);
        cairo_line_to(cr, 110 + std::cos(a + 0.04) * 1400, 120 + std::sin(a + 0.04) * 1400);
        cairo_close_path(cr);
    }
    auto rays = Radial(110, 120, 0, 110, 120, 900, {{0, Rgba::White(0.14)}, {1, Rgba::White(0)}});
    FillWith(cr, rays.get());
    SoftCloud(cr, 560, 170, 1.3, 0.85);
    SoftCloud(cr, 200, 380, 1.0, 0.7);
    SoftCloud(cr, 600, 560, 0.8, 0.6);
    SoftCloud(cr, 120, 700, 0.7, 0.5);
    // Hills and forest towards the bottom, where the launcher and buckets stand.
    TreeLine(cr, w, h, h * 0.74, 90, Rgba::Hex(0xa8d8c8), Rgba::Hex(0xc8ecd8), 1);
    TreeLine(cr, w, h, h * 0.8, 70, Rgba::Hex(0x86c89a), Rgba::Hex(0xa8dcb0), 2);
    TreeLine(cr, w, h, h * 0.86, 56, Rgba::Hex(0x5ab06a), Rgba::Hex(0x7cc87a), 3);
    // Grass floor.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h * 0.9);
    cairo_curve_to(cr, w * 0.3, h * 0.88, w * 0.7, h * 0.92, w, h * 0.89);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    auto grass = Vertical(h * 0.88, h, {{0, Rgba::Hex(0x7ad050)}, {1, Rgba::Hex(0x4aa83a)}});
    FillWith(cr, grass.get());
    Rng rng(12);
    for (int i = 0; i < 26; ++i) {
        // The range starts at 0.915 of the height because the grass edge dips to about 0.902. At h
        // = 1280 a petal reaches 7.2 px above its centre, so the highest flower still stands on
        // grass.
        const double x = rng.Range(10, w - 10), y = rng.Range(h * 0.915, h * 0.99);
        const Rgba petal = rng.Next() < 0.5 ? Rgba::Hex(0xFFF4F8) : Rgba::Hex(0xFFE070);
        for (int p = 0; p < 5; ++p) {
            Circle(cr, x + std::cos(p * 2 * kPi / 5) * 4, y + std::sin(p * 2 * kPi / 5) * 4, 3.2);
            Fill(cr, petal);
        }
        Circle(cr, x, y, 2.4);
        Fill(cr, Rgba::Hex(0xFF9A2A));
    }
    // A light veil over the play field so the board reads first.
    cairo_rectangle(cr, 0, 0, w, h * 0.75);
    // The veil is clear at both ends and strongest in the middle, so no edge shows where the
    // rectangle stops at three quarters of the height.
    auto veil = Vertical(0, h * 0.75, {{0, Rgba::White(0.0)}, {0.5, Rgba::White(0.12)}, {1, Rgba::White(0)}});
    FillWith(cr, veil.get());
}

void TopBorder(cairo_t* cr, int w, int h) {
    const double beamY = 8, beamH = h * 0.56;
    SoftShadow(
        cr, [=](cairo_t* c) { cairo_rectangle(c, 0, beamY, w, beamH); }, 0, 6, 10, Rgba::Black(0.4));
    cairo_rectangle(cr, 0, beamY, w, beamH);
    auto wood = Vertical(beamY, beamY + beamH,
                         {{0, Rgba::Hex(0xE0A060)}, {0.4, palette::kWood}, {1, palette::kWoodDeep}});
    FillWith(cr, wood.get());
    // One generator feeds both the grain and the leaves below, so adding or removing a draw in the
    // grain loop also moves the leaves.
    Rng rng(4);
    for (int i = 0; i < 10; ++i) {
        // Ten lines are spread over nine gaps, keeping 6 px from each beam edge. For h = 96 the
        // beam is 53.76 px high and the lines run from y = 14 to 55.76.
        const double y = beamY + 6 + i * (beamH - 12) / 9;
        cairo_move_to(cr, 0, y);
        double x = 0;
        // The last step passes the right edge, so the grain is cut by the frame and does not stop
        // short of it.
        while (x < w) {
            x += rng.Range(40, 90);
            cairo_line_to(cr, x, y + rng.Range(-1.5, 1.5));
        }
    }
    Stroke(cr, palette::kWoodDeep.WithAlpha(0.35), 1.2);
    cairo_move_to(cr, 0, beamY + 2);
    cairo_line_to(cr, w, beamY + 2);
    Stroke(cr, Rgba::White(0.45), 2);
    cairo_move_to(cr, 0, beamY + beamH);
    cairo_line_to(cr, w, beamY + beamH);
    Stroke(cr, Rgba::Hex(0x4a2408), 3);
    // Golden bolts and hanging leaves along the lower edge.
    for (int i = 0; i < 9; ++i) GlossySphere(cr, 40 + i * 80, beamY + beamH / 2, 6, palette::kGold, 0.9);
    for (int i = 0; i < 18; ++i) {
        const double x = 20 + i * 40 + rng.Range(-6, 6);
        // The length depends on the frame height: at h = 96 it is about 21 to 38 px. The angle pi
        // + tilt below turns the tip downwards, with up to 0.35 radians of sway to either side.
        const double len = rng.Range(h * 0.22, h * 0.4), tilt = rng.Range(-0.35, 0.35);
        ShapeStyle leaf = StyleFrom(i % 3 == 0 ? Rgba::Hex(0x6ad04a) : palette::kLeafGreen, 1.4);
        leaf.shadowBlur = 3;
        GlossyShape(
            cr, [=](cairo_t* c) { Leaf(c, x, beamY + beamH + len * 0.4, len, kPi + tilt); }, leaf);
    }
}

void Wall(cairo_t* cr, int w, int h, bool left) {
    // A birch pole with a vine; the pattern repeats every `h` pixels so the wall tiles upwards.
    SavedState keep(cr);
    if (!left) {
        // Moving the origin to the right edge and flipping x maps x to w - x. In a 40 px frame the
        // pole's inner edge at 22 lands at 18, and the same drawing code serves both walls.
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    const double pole = w * 0.55;
    cairo_rectangle(cr, 0, 0, pole, h);
    auto bark = Linear(0, 0, pole, 0,
                       {{0, Rgba::Hex(0xc88a4a)}, {0.6, Rgba::Hex(0xE8B078)}, {1, Rgba::Hex(0x8a5424)}});
    FillWith(cr, bark.get());
    cairo_move_to(cr, pole, 0);
    cairo_line_to(cr, pole, h);
    Stroke(cr, Rgba::Hex(0x4a2408), 2);
    for (int i = 0; i < 8; ++i) {
        // Marks are h / 8 apart, so the last one is as far from the first mark of the next tile as
        // from its own neighbour: at h = 512 they run from 20 to 468 in steps of 64.
        const double y = i * h / 8.0 + 20;
        cairo_move_to(cr, pole * 0.2, y);
        cairo_curve_to(cr, pole * 0.4, y + 6, pole * 0.6, y - 4, pole * 0.85, y + 3);
    }
    Stroke(cr, Rgba::Hex(0x6a3a14, 0.5), 1.5);
    auto vine = [=](cairo_t* c) {
        for (int i = 0; i <= 64; ++i) {
            // The sine makes two whole turns over h, so the vine has the same x and slope at the
            // top and bottom and joins when tiled. A change of 4 * kPi must stay a multiple of 2 *
            // kPi.
            const double y = i * h / 64.0, x = pole * 0.5 + std::sin(y / h * 4 * kPi) * pole * 0.45;
            i == 0 ? cairo_move_to(c, x, y) : cairo_line_to(c, x, y);
        }
    };
    vine(cr);
    StrokeRound(cr, Rgba::Hex(0x2a5a10), 5);
    vine(cr);
    StrokeRound(cr, Rgba::Hex(0x6ac83a), 2.5);
    for (int i = 0; i < 4; ++i) {
        // This repeats the vine's formula so that leaves stay attached; change both together. The
        // quarter offset gives y = 32, 160, 288 and 416 at h = 512, where the sine alternates
        // between +0.707 and -0.707.
        const double y = (i + 0.25) * h / 4.0, x = pole * 0.5 + std::sin(y / h * 4 * kPi) * pole * 0.45;
        ShapeStyle leaf = StyleFrom(palette::kLeafGreen, 1.2);
        leaf.shadowBlur = 3;
        GlossyShape(
            cr, [=](cairo_t* c) { Leaf(c, x + 10, y, 24, kPi / 2.5); }, leaf);
    }
}

void Launcher(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0;
    // Drawn a little smaller about the socket so the leaves and shadow stay inside the frame.
    SavedState fit(cr);
    // The three calls scale about (cx, h / 2) and not about the frame corner. In a 256 px frame
    // the stump's foot at x = cx + 120 moves in from 248 to 233.6.
    cairo_translate(cr, cx, h * 0.5);
    cairo_scale(cr, 0.88, 0.88);
    cairo_translate(cr, -cx, -h * 0.5);
    // Tree-stump base with a gold socket that cradles the ready bubble.
    auto stump = [=](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, cx - 92, h * 0.56);
        cairo_curve_to(c, cx - 96, h * 0.75, cx - 110, h * 0.9, cx - 120, h * 0.95);
        cairo_line_to(c, cx + 120, h * 0.95);
        cairo_curve_to(c, cx + 110, h * 0.9, cx + 96, h * 0.75, cx + 92, h * 0.56);
        cairo_close_path(c);
    };
    ShapeStyle bark = StyleFrom(Rgba::Hex(0xA8642A), 3);
    bark.outline = Rgba::Hex(0x3a1a04);
    bark.shadowBlur = 12;
    bark.shadowDy = 6;
    GlossyShape(cr, stump, bark);
    {
        // The clip lasts for this block alone, so the grain stays on the stump while the seat
        // drawn next can be wider than it.
        SavedState keep(cr);
        stump(cr);
        cairo_clip(cr);
        for (int i = -4; i <= 4; ++i) {
            // Grain lines start 22 px apart and end 28 px apart, following the flare of the stump
            // sides.
            cairo_move_to(cr, cx + i * 22, h * 0.58);
            cairo_curve_to(cr, cx + i * 23, h * 0.7, cx + i * 25, h * 0.82, cx + i * 28, h * 0.96);
        }
        Stroke(cr, Rgba::Hex(0x5a2a08, 0.5), 2.5);
    }
    // At 94 px the seat is a little wider than the stump's top, which is 92 px to each side at the
    // same height, so it hides the flat top edge.
    GlossyShape(
        cr, [=](cairo_t* c) { Ellipse(c, cx, h * 0.56, 94, 30); },
        ShapeStyle{.top = Rgba::Hex(0xFFE1A8),
                   .bottom = Rgba::Hex(0xD89A58),
                   .outline = Rgba::Hex(0x3a1a04),
                   .outlineWidth = 3,
                   .gloss = 0.2,
                   .shadowBlur = 0});
    for (double k : {0.7, 0.42}) {
        // Scaling both radii by the same k keeps the tree rings in the seat's perspective.
        Ellipse(cr, cx, h * 0.56, 94 * k, 30 * k);
        Stroke(cr, Rgba::Hex(0xB0702E), 2);
    }
    // Gold socket ring the ball sits in.
    Ring(cr, cx, h * 0.5, 74, 60);
    cairo_save(cr);
    cairo_translate(cr, cx, h * 0.5);
    cairo_scale(cr, 1, 0.42);
    cairo_translate(cr, -cx, -h * 0.5);
    Ring(cr, cx, h * 0.5, 78, 62);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, h * 0.52);
    // The squash applies while the arcs are added, turning circles of 80 and 62 into ellipses 28.8
    // and 22.3 high. It is undone before the stroke, as the pen would otherwise be flattened too.
    cairo_scale(cr, 1, 0.36);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 80, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    // The inner arc runs the opposite way to the outer one, so under the winding rule the two
    // cancel and the middle stays open. The new sub-path avoids a line joining the arcs.
    cairo_arc_negative(cr, 0, 0, 62, 2 * kPi, 0);
    cairo_restore(cr);
    auto gold = Linear(cx - 80, 0, cx + 80, 0,
                       {{0, Rgba::Hex(0xFFF0A0)}, {0.5, palette::kGold}, {1, palette::kGoldDeep}});
    FillWith(cr, gold.get(), true);
    Stroke(cr, palette::kGoldInk, 2.5);
    // Leaves at the foot.
    for (int side : {-1, 1}) {
        // side flips both the offset and the angle, so the leaf pairs mirror each other about cx.
        ShapeStyle leaf = StyleFrom(palette::kLeafGreen, 1.8);
        GlossyShape(
            cr, [=](cairo_t* c) { Leaf(c, cx + side * 112, h * 0.88, 46, side * 1.1); }, leaf);
        GlossyShape(
            cr, [=](cairo_t* c) { Leaf(c, cx + side * 88, h * 0.92, 36, side * 1.6); }, leaf);
    }
}

void Slot(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h * 0.62;
    GlossyShape(
        cr, [=](cairo_t* c) { Ellipse(c, cx, cy, w * 0.44, h * 0.2); },
        ShapeStyle{.top = Rgba::Hex(0xFFE1A8),
                   .bottom = Rgba::Hex(0xC88A48),
                   .outline = Rgba::Hex(0x3a1a04),
                   .outlineWidth = 2.5,
                   .gloss = 0.25,
                   .shadowBlur = 8,
                   .shadowDy = 4});
    // Raised by 2 px and smaller than the stand, the gold oval marks the hollow where a bubble
    // rests; with a 96 px frame the stand's centre is at y = 59.5.
    Ellipse(cr, cx, cy - 2, w * 0.3, h * 0.12);
    Stroke(cr, palette::kGoldDeep, 4);
}

}  // namespace

void AddBoardScene(Catalogue& c) {
    c.Section(
        "Board scene",
        "World pictures are drawn at 200 px per world unit (a 128 px bubble is 0.64 units) unless stated; "
        "the "
        "background, border and walls are screen-sized at 100 px per unit (the 720×1280 reference screen).");
    // Functions that take just the context and the size are passed directly; the walls need a
    // lambda to supply the side as well.
    c.Add({.path = "Img/bg/game_img_1",
           .width = 720,
           .height = 1280,
           .shows = "level background: sunny sky, soft clouds, hills and forest, grass floor under the "
                    "buckets (100 px/unit)",
           .toEdges = true,
           .draw = Background});
    c.Add({.path = "Img/Board/top_border",
           .width = 720,
           .height = 96,
           .shows = "top border of the board: wooden beam with gold bolts and hanging leaves; row 0 hangs "
                    "just below its "
                    "lower edge (y = 54)",
           .toEdges = true,
           .draw = TopBorder});
    c.Add({.path = "Img/Board/wall_left",
           .width = 40,
           .height = 512,
           .shows = "left side wall at x = −3.6: birch pole with a vine, tiles vertically; the pole's inner "
                    "edge is at x = 22",
           .toEdges = true,
           .draw = [](cairo_t* cr, int w, int h) { Wall(cr, w, h, true); }});
    c.Add({.path = "Img/Board/wall_right",
           .width = 40,
           .height = 512,
           .shows = "right side wall at x = +3.6: mirror of the left wall, inner edge at x = 18",
           .toEdges = true,
           .draw = [](cairo_t* cr, int w, int h) { Wall(cr, w, h, false); }});
    c.Add({.path = "Img/Board/launcher",
           .width = 256,
           .height = 256,
           .shows = "launcher: tree stump with a gold socket; the ready bubble sits centred at (128, 118)",
           .draw = Launcher});
    c.Add({.path = "Img/Board/launcher_slot",
           .width = 128,
           .height = 96,
           .shows = "small stand for the second and third ready bubbles; the bubble's bottom rests at y = 56",
           .draw = Slot});
}

}  // namespace art

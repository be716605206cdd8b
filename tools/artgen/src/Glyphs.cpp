/*
 * Paints the game's small icons as vector art from a centre and a size. A typical icon is layered
 * back to front: shadow or glow, dark outline, gradient fill, then highlights, with proportions
 * given as fractions of the size. Outlines are often kept in a lambda, since painting uses up the
 * current path and later layers need it again. Many solid parts go through GlossyShape and its
 * relatives, and some icons reuse others, as the ticket and the wand do with the star. The
 * functions share no data besides the cairo context they draw on.
 */
#include "Glyphs.h"

#include <array>
#include <cmath>
#include <vector>

#include "Gloss.h"
#include "SavedState.h"
#include "Text.h"

namespace art {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

// Picks a path for the symbol, then treats them all alike: a shadow tinted from the bubble colour,
// a fill from white to a pale base colour, and a thin translucent edge. A new Symbol value needs
// its own case here, or path is still unset when it is used below.
void DrawBubbleSymbol(cairo_t* cr, Symbol symbol, double cx, double cy, double size, const Rgba& base) {
    PathFn path;
    switch (symbol) {
        case Symbol::Heart:
            path = [=](cairo_t* c) { Heart(c, cx, cy + size * 0.02, size * 0.92); };
            break;
        case Symbol::Star:
            // Offsets and scale factors differ from shape to shape. For the star, size 100 gives
            // an outer radius of 55, an inner one of 26 and a centre 4 lower.
            path = [=](cairo_t* c) { SoftStar(c, cx, cy + size * 0.04, size * 0.55, size * 0.26); };
            break;
        case Symbol::Drop:
            path = [=](cairo_t* c) { Drop(c, cx, cy - size * 0.02, size); };
            break;
        case Symbol::Leaf:
            path = [=](cairo_t* c) { Leaf(c, cx, cy, size, kPi / 5); };
            break;
        case Symbol::Moon:
            path = [=](cairo_t* c) { Crescent(c, cx + size * 0.06, cy, size * 0.98); };
            break;
    }
    SoftShadow(cr, path, 0, size * 0.05, size * 0.12, base.Darker(0.6).WithAlpha(0.55));
    path(cr);
    auto g = Vertical(cy - size / 2, cy + size / 2, {{0, Rgba::White()}, {1, base.Lighter(0.78)}});
    // Passing true keeps the path after the fill, so the edge stroke can follow it without
    // building it again.
    FillWith(cr, g.get(), true);
    Stroke(cr, base.Darker(0.35).WithAlpha(0.6), size * 0.035);
    if (symbol == Symbol::Leaf) {
        // Mid rib.
        SavedState keep(cr);
        cairo_translate(cr, cx, cy);
        // The rib is drawn upright in a frame turned by the same kPi / 5 as the leaf path above.
        // If one angle changes the other must too, or the rib leaves the leaf's axis.
        cairo_rotate(cr, kPi / 5);
        cairo_move_to(cr, 0, size * 0.4);
        cairo_curve_to(cr, size * 0.03, size * 0.1, size * 0.02, -size * 0.15, 0, -size * 0.3);
        StrokeRound(cr, base.Lighter(0.35), size * 0.06);
    }
}

// Stacks three discs to form the rings. For size 100 their radii are 50, 46 and 36, which leaves a
// dark edge 4 wide and a gold rim 10 wide.
void DrawCoin(cairo_t* cr, double cx, double cy, double size) {
    const double r = size / 2;
    SoftShadow(
        cr, [=](cairo_t* c) { Circle(c, cx, cy, r); }, 0, r * 0.08, r * 0.2, Rgba::Black(0.35));
    Circle(cr, cx, cy, r);
    Fill(cr, palette::kGoldInk);
    Circle(cr, cx, cy, r * 0.92);
    auto rim = Linear(cx - r, cy - r, cx + r, cy + r,
                      {{0, Rgba::Hex(0xFFF09A)}, {0.5, palette::kGold}, {1, palette::kGoldDeep}});
    FillWith(cr, rim.get());
    Circle(cr, cx, cy, r * 0.72);
    // This gradient runs from dark to light along the diagonal on which the rim runs from light to
    // dark. The opposed lighting makes the face look sunk into the coin.
    auto face = Linear(cx - r, cy - r, cx + r, cy + r,
                       {{0, palette::kGoldDeep}, {0.5, Rgba::Hex(0xFFB800)}, {1, Rgba::Hex(0xFFE066)}});
    FillWith(cr, face.get());
    // Embossed star: a light copy above, the star itself below.
    SoftStar(cr, cx, cy + r * 0.05, r * 0.5, r * 0.24);
    Fill(cr, Rgba::Hex(0xB86A00).WithAlpha(0.8));
    // The darker star is painted first, slightly larger and 5% of r lower, so it stays visible
    // mainly along the lower edges of this one and reads as its shade.
    SoftStar(cr, cx, cy, r * 0.48, r * 0.23);
    auto star = Vertical(cy - r * 0.5, cy + r * 0.5, {{0, Rgba::Hex(0xFFFBD0)}, {1, Rgba::Hex(0xFFCF3A)}});
    FillWith(cr, star.get());
    Sheen(cr, cx - r * 0.1, cy - r * 0.5, r * 0.55, r * 0.28, 0.55);
}

void DrawDiamond(cairo_t* cr, double cx, double cy, double size) {
    const double s = size / 2;
    const Rgba deep = Rgba::Hex(0x1a5fd0), mid = Rgba::Hex(0x3fb0ff), light = Rgba::Hex(0xb8f0ff);
    auto outline = [=](cairo_t* c) { Gem(c, cx, cy, size); };
    SoftShadow(cr, outline, 0, s * 0.08, s * 0.2, Rgba::Black(0.35));
    outline(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Stroked before the facets, which then cover the inner part of the line, so mostly its outer
    // half stays visible as the dark border.
    Stroke(cr, Rgba::Hex(0x0d2f78), s * 0.12);
    // Facets: crown (top band) and pavilion (lower triangle fan).
    const Point tl{cx - s * 0.55, cy - s * 0.7}, tr{cx + s * 0.55, cy - s * 0.7}, r{cx + s, cy - s * 0.2},
        bottom{cx, cy + s}, l{cx - s, cy - s * 0.2};
    // The inner corners share heights with the outer ones: il and ir lie on the line from l to r,
    // and tm is halfway between tl and tr. With size 100 at the origin, il is (-15, -10) and tm is
    // (0, -35). Neighbouring facets use the same points, so moving one keeps the faces joined.
    const Point il{cx - s * 0.3, cy - s * 0.2}, ir{cx + s * 0.3, cy - s * 0.2}, tm{cx, cy - s * 0.7};
    auto facet = [&](std::vector<Point> pts, const Rgba& c) {
        Polygon(cr, pts);
        Fill(cr, c);
    };
    facet({tl, tm, il, l}, light);
    facet({tm, tr, r, ir}, mid);
    facet({tm, ir, il}, Rgba::Hex(0xe6fbff));
    facet({l, il, bottom}, mid);
    facet({il, ir, bottom}, Rgba::Hex(0x5cc8ff));
    facet({ir, r, bottom}, deep);
    // Facet edges.
    cairo_move_to(cr, l.x, l.y);
    cairo_line_to(cr, r.x, r.y);
    cairo_move_to(cr, il.x, il.y);
    cairo_line_to(cr, bottom.x, bottom.y);
    cairo_move_to(cr, ir.x, ir.y);
    cairo_line_to(cr, bottom.x, bottom.y);
    cairo_move_to(cr, tm.x, tm.y);
    cairo_line_to(cr, il.x, il.y);
    cairo_move_to(cr, tm.x, tm.y);
    cairo_line_to(cr, ir.x, ir.y);
    // The lines trace the borders that facets share. They are stroked as one path, so the
    // translucent white doesn't build up where they meet.
    StrokeRound(cr, Rgba::White(0.45), s * 0.04);
    Twinkle(cr, cx - s * 0.45, cy - s * 0.45, s * 0.55, Rgba::White());
}

void DrawHeartIcon(cairo_t* cr, double cx, double cy, double size) {
    // Top, bottom and outline are replaced below, so of StyleFrom's result only the outline width
    // counts. Shadow blur and drop are tied to size, because the fixed defaults would look heavy
    // on a small heart and faint on a large one.
    ShapeStyle st = StyleFrom(Rgba::Hex(0xFF3D5E), size * 0.05);
    st.top = Rgba::Hex(0xFF7A8E);
    st.bottom = Rgba::Hex(0xE01840);
    st.outline = Rgba::Hex(0x7a0a22);
    st.shadowBlur = size * 0.12;
    st.shadowDy = size * 0.04;
    GlossyShape(
        cr, [=](cairo_t* c) { Heart(c, cx, cy, size * 0.95); }, st);
    Twinkle(cr, cx - size * 0.22, cy - size * 0.16, size * 0.22, Rgba::White());
}

// Both states use one path, so a filled star fits over an empty slot drawn at the same place and
// size.
void DrawStarIcon(cairo_t* cr, double cx, double cy, double size, bool filled) {
    const double r = size / 2;
    auto path = [=](cairo_t* c) { SoftStar(c, cx, cy + r * 0.06, r, r * 0.5); };
    if (filled) {
        ShapeStyle st;
        st.top = Rgba::Hex(0xFFF27A);
        st.bottom = Rgba::Hex(0xFFA800);
        st.outline = Rgba::Hex(0x9a4a00);
        st.outlineWidth = size * 0.045;
        st.shadowBlur = size * 0.1;
        st.shadowDy = size * 0.04;
        st.gloss = 0.6;
        GlossyShape(cr, path, st);
    } else {
        ShapeStyle st;
        st.top = Rgba::Hex(0x6a6f8e);
        st.bottom = Rgba::Hex(0x4a4f6e);
        st.outline = Rgba::Hex(0x2a2840);
        st.outlineWidth = size * 0.045;
        // No shadow, no rim light and little sheen: those cues would make the empty slot look
        // raised.
        st.shadowBlur = 0;
        st.gloss = 0.12;
        st.rimLight = 0;
        GlossyShape(cr, path, st);
        // Inner shade makes the slot look pressed in.
        SavedState keep(cr);
        // Clips to the star, then casts the shadow of a large plate with a star-shaped hole, so
        // that only the blur spilling over the star's edge shows. The shift down deepens the shade
        // along the top, and it must follow the clip, or the clip would move with it. For size 100
        // the plate reaches 100 units from the centre, which keeps its own outer edge well outside
        // the clip.
        path(cr);
        cairo_clip(cr);
        cairo_translate(cr, 0, size * 0.06);
        SoftShadow(
            cr,
            [=](cairo_t* c) {
                cairo_rectangle(c, cx - size, cy - size, size * 2, size * 2);
                SoftStar(c, cx, cy + r * 0.06, r * 0.95, r * 0.47);
                cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
            },
            0, 0, size * 0.1, Rgba::Black(0.45));
    }
}

// Nests three flames, with the smaller ones set lower so that their bases stay close: offset plus
// half the size comes to 0.50, 0.47 and 0.45 of size. Only the outermost gets an outline.
void DrawFlame(cairo_t* cr, double cx, double cy, double size) {
    Glow(
        cr, [=](cairo_t* c) { Flame(c, cx, cy, size); }, size * 0.25, Rgba::Hex(0xFF7A00, 0.7));
    Flame(cr, cx, cy, size);
    auto outer = Vertical(cy - size / 2, cy + size / 2,
                          {{0, Rgba::Hex(0xFFB000)}, {0.6, Rgba::Hex(0xFF5A10)}, {1, Rgba::Hex(0xE02810)}});
    FillWith(cr, outer.get(), true);
    Stroke(cr, Rgba::Hex(0x9a1a00), size * 0.035);
    Flame(cr, cx + size * 0.02, cy + size * 0.14, size * 0.66);
    auto mid = Vertical(cy - size * 0.2, cy + size / 2, {{0, Rgba::Hex(0xFFE040)}, {1, Rgba::Hex(0xFF9A10)}});
    FillWith(cr, mid.get());
    Flame(cr, cx + size * 0.02, cy + size * 0.27, size * 0.36);
    Fill(cr, Rgba::Hex(0xFFFBD8));
}

void DrawBoltIcon(cairo_t* cr, double cx, double cy, double size) {
    auto path = [=](cairo_t* c) { Bolt(c, cx, cy, size); };
    Glow(cr, path, size * 0.22, Rgba::Hex(0xFFF080, 0.85), size * 0.08);
    ShapeStyle st;
    st.top = Rgba::Hex(0xFFFBA0);
    st.bottom = Rgba::Hex(0xFFC400);
    st.outline = Rgba::Hex(0xA04A00);
    st.outlineWidth = size * 0.04;
    // GlossyShape paints after the glow, so a shadow here would darken the light around the bolt.
    st.shadowBlur = 0;
    st.gloss = 0.3;
    GlossyShape(cr, path, st);
}

// Strokes the same arms twice, first wide and dark, then narrower in the given colour. Size 100
// gives widths of 14 and 7.5, which leaves a border of 3.25 on both sides. The wide stroke also
// reaches about 7 past the radius at the arm ends, so the flake needs some room around it.
void DrawSnowflake(cairo_t* cr, double cx, double cy, double size, const Rgba& colour) {
    const double r = size / 2;
    auto arms = [=](cairo_t* c) {
        for (int i = 0; i < 6; ++i) {
            // Arms are 60 degrees apart. Subtracting kPi / 2 points the first one straight up,
            // because y grows downwards.
            const double a = i * kPi / 3 - kPi / 2, ca = std::cos(a), sa = std::sin(a);
            cairo_move_to(c, cx, cy);
            cairo_line_to(c, cx + ca * r, cy + sa * r);
            for (double t : {0.45, 0.72}) {
                // Twigs start at 45% and 72% of the arm, and the outer pair is shorter. With r =
                // 50 the outer twigs start at 36 and are 11 long; at 45 degrees they reach about
                // 43.8 along the arm, so its tip stays clear.
                const double bx = cx + ca * r * t, by = cy + sa * r * t, len = r * (t < 0.5 ? 0.3 : 0.22);
                for (double side : {-1.0, 1.0}) {
                    const double b = a + side * kPi / 4;
                    cairo_move_to(c, bx, by);
                    cairo_line_to(c, bx + std::cos(b) * len, by + std::sin(b) * len);
                }
            }
        }
    };
    arms(cr);
    StrokeRound(cr, colour.Darker(0.55), size * 0.14);
    arms(cr);
    StrokeRound(cr, colour, size * 0.075);
    Circle(cr, cx, cy, r * 0.16);
    Fill(cr, Rgba::White());
}

void DrawLog(cairo_t* cr, double cx, double cy, double size) {
    // The log is small and set low to leave room for the sprout. For size 100 at the origin, r is
    // 36 and lcy is 12, so the stem's end at lcy - r * 1.55 comes to about -44, still inside the
    // upper limit of -50.
    const double r = size * 0.36;
    const double lcx = cx, lcy = cy + size * 0.12;
    // Bark side.
    ShapeStyle bark = StyleFrom(Rgba::Hex(0x9a5a28), size * 0.03);
    bark.gloss = 0.2;
    bark.shadowBlur = size * 0.08;
    GlossyShape(
        cr, [=](cairo_t* c) { RoundedRect(c, lcx - r, lcy - r * 0.55, r * 2, r * 1.25, r * 0.5); }, bark);
    // End grain.
    Ellipse(cr, lcx, lcy - r * 0.3, r * 0.98, r * 0.62);
    auto end = Radial(lcx, lcy - r * 0.3, 0, lcx, lcy - r * 0.3, r,
                      {{0, Rgba::Hex(0xFFE1A8)}, {1, Rgba::Hex(0xE2A860)}});
    FillWith(cr, end.get(), true);
    Stroke(cr, Rgba::Hex(0x5a3010), size * 0.03);
    for (double k : {0.65, 0.38}) {
        // The rings are flattened by about the same ratio as the end face, so they look like
        // circles seen at the same slant.
        Ellipse(cr, lcx, lcy - r * 0.3, r * k, r * 0.62 * k);
        Stroke(cr, Rgba::Hex(0xB0702E), size * 0.02);
    }
    // Sprout.
    cairo_move_to(cr, lcx + r * 0.1, lcy - r * 0.75);
    cairo_curve_to(cr, lcx + r * 0.1, lcy - r * 1.2, lcx + r * 0.3, lcy - r * 1.4, lcx + r * 0.35,
                   lcy - r * 1.55);
    StrokeRound(cr, Rgba::Hex(0x2f7a1a), size * 0.05);
    for (int side : {-1, 1}) {
        ShapeStyle leaf = StyleFrom(palette::kLeafGreen, size * 0.02);
        leaf.shadowBlur = 0;
        // The leaf positions are not mirrored: the left one is lower and near the stem's foot, the
        // right one higher and further out, because the stem bends to the right. Only the tilt is
        // symmetric.
        const double lx = lcx + r * (side < 0 ? -0.2 : 0.75), ly = lcy - r * (side < 0 ? 1.35 : 1.6);
        GlossyShape(
            cr, [=](cairo_t* c) { Leaf(c, lx, ly, size * 0.32, side * kPi / 2.6); }, leaf);
    }
}

void DrawBomb(cairo_t* cr, double cx, double cy, double size) {
    const double r = size * 0.37;
    // The ball sits left of and below the centre to leave the upper right for the cap and fuse.
    // For size 100 its radius is 37 and its centre is 4 left and 10 down, so with its dark edge it
    // ends 49 below the centre.
    const double bcx = cx - size * 0.04, bcy = cy + size * 0.1;
    SoftShadow(
        cr, [=](cairo_t* c) { Circle(c, bcx, bcy, r); }, 0, r * 0.1, r * 0.25, Rgba::Black(0.4));
    // GlossySphere has only a thin rim, so this slightly larger disc is painted first and shows
    // around the ball as its outline.
    Circle(cr, bcx, bcy, r + size * 0.02);
    Fill(cr, Rgba::Hex(0x0c0c18));
    GlossySphere(cr, bcx, bcy, r, Rgba::Hex(0x3a3f58));
    // Cap and fuse.
    SavedState keep(cr);
    // Moves to the ball's upper right and turns 45 degrees clockwise, so that up in this frame
    // leads away from the ball. Cap, fuse and spark then stack along negative y: the fuse starts
    // at the cap's top at -0.2 r, and the spark sits at -0.9 r, next to the fuse's end.
    cairo_translate(cr, bcx + r * 0.55, bcy - r * 0.68);
    cairo_rotate(cr, kPi / 4);
    GlossyRoundedRect(cr, -r * 0.28, -r * 0.2, r * 0.56, r * 0.34, r * 0.08,
                      ShapeStyle{.top = Rgba::Hex(0x9aa4b8),
                                 .bottom = Rgba::Hex(0x596078),
                                 .outline = Rgba::Hex(0x101018),
                                 .outlineWidth = size * 0.02,
                                 .gloss = 0.4,
                                 .shadowBlur = 0});
    cairo_move_to(cr, 0, -r * 0.2);
    cairo_curve_to(cr, r * 0.05, -r * 0.55, -r * 0.3, -r * 0.6, -r * 0.1, -r * 0.85);
    StrokeRound(cr, Rgba::Hex(0x6a4420), size * 0.05);
    Twinkle(cr, -r * 0.1, -r * 0.9, size * 0.3, Rgba::Hex(0xFFB020));
}

void DrawSword(cairo_t* cr, double cx, double cy, double size, double angle) {
    SavedState keep(cr);
    cairo_translate(cr, cx, cy);
    // The sword is built upright with its tip towards negative y. The added kPi / 4 means that
    // angle 0 shows it leaning 45 degrees to the right, and the caller's angle turns it on from
    // there.
    cairo_rotate(cr, angle + kPi / 4);
    const double s = size / 2, w = size * 0.075;
    auto blade = [=](cairo_t* c) {
        Polygon(c, {{-w, s * 0.25}, {-w, -s * 0.72}, {0, -s * 0.98}, {w, -s * 0.72}, {w, s * 0.25}});
    };
    Glow(cr, blade, size * 0.12, Rgba::Hex(0xA8E8FF, 0.8), size * 0.04);
    ShapeStyle steel{.top = Rgba::Hex(0xFFFFFF),
                     .bottom = Rgba::Hex(0x9ab8d8),
                     .outline = Rgba::Hex(0x2a3a60),
                     .outlineWidth = size * 0.022,
                     .gloss = 0,
                     .shadowBlur = size * 0.06};
    GlossyShape(cr, blade, steel);
    cairo_move_to(cr, 0, s * 0.2);
    cairo_line_to(cr, 0, -s * 0.8);
    StrokeRound(cr, Rgba::Hex(0xc8dcf0), size * 0.02);
    // Guard, grip, pommel.
    GlossyRoundedRect(cr, -s * 0.32, s * 0.22, s * 0.64, s * 0.13, s * 0.06,
                      ShapeStyle{.top = Rgba::Hex(0xFFE680),
                                 .bottom = Rgba::Hex(0xE09000),
                                 .outline = Rgba::Hex(0x7a4000),
                                 .outlineWidth = size * 0.02,
                                 .gloss = 0.4,
                                 .shadowBlur = 0});
    // Parts overlap or touch so that no gap shows: the guard covers the blade's end at 0.25 s, the
    // grip starts where the guard stops at 0.35 s, and the pommel laps over the grip's lower end.
    // This depends on painting them in this order.
    GlossyRoundedRect(cr, -w * 0.85, s * 0.35, w * 1.7, s * 0.4, w * 0.5,
                      ShapeStyle{.top = Rgba::Hex(0xB070FF),
                                 .bottom = Rgba::Hex(0x6a2ab8),
                                 .outline = Rgba::Hex(0x2a0a50),
                                 .outlineWidth = size * 0.02,
                                 .gloss = 0.3,
                                 .shadowBlur = 0});
    GlossySphere(cr, 0, s * 0.82, w * 1.25, Rgba::Hex(0xFF3A6A));
}

void DrawClock(cairo_t* cr, double cx, double cy, double size) {
    const double r = size / 2;
    ShapeStyle st = StyleFrom(Rgba::Hex(0x4aa8ff), size * 0.05);
    st.shadowBlur = size * 0.1;
    GlossyShape(
        cr, [=](cairo_t* c) { Circle(c, cx, cy, r * 0.9); }, st);
    Circle(cr, cx, cy, r * 0.68);
    auto face = Vertical(cy - r, cy + r, {{0, Rgba::White()}, {1, Rgba::Hex(0xdbeeff)}});
    FillWith(cr, face.get());
    for (int i = 0; i < 12; ++i) {
        // Ticks share an outer end at 0.62 r, inside the face's 0.68 r, and those at 12, 3, 6 and
        // 9 start closer in. For size 100 these are 6 long and the others 2.
        const double a = i * kPi / 6, k = (i % 3 == 0) ? 0.5 : 0.58;
        cairo_move_to(cr, cx + std::cos(a) * r * k, cy + std::sin(a) * r * k);
        cairo_line_to(cr, cx + std::cos(a) * r * 0.62, cy + std::sin(a) * r * 0.62);
    }
    StrokeRound(cr, Rgba::Hex(0x2a4a80), size * 0.035);
    // The long hand points at 12 and the short one slightly below 3. The red hub goes on last to
    // cover the spot where they meet.
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy - r * 0.45);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.32, cy + r * 0.08);
    StrokeRound(cr, Rgba::Hex(0x1a2a50), size * 0.07);
    Circle(cr, cx, cy, r * 0.07);
    Fill(cr, Rgba::Hex(0xFF4060));
}

void DrawInfinity(cairo_t* cr, double cx, double cy, double width, const Rgba& colour) {
    const double w = width / 2, h = width * 0.3;
    // Leaves the centre, goes round the right loop, passes the centre again and goes round the
    // left one. The curves stay well inside their control points: with width 100, h is 30 and the
    // loops rise only about 26.
    auto path = [=](cairo_t* c) {
        cairo_move_to(c, cx, cy);
        cairo_curve_to(c, cx + w * 0.45, cy - h * 1.25, cx + w * 1.05, cy - h * 1.05, cx + w, cy);
        cairo_curve_to(c, cx + w * 1.05, cy + h * 1.05, cx + w * 0.45, cy + h * 1.25, cx, cy);
        cairo_curve_to(c, cx - w * 0.45, cy - h * 1.25, cx - w * 1.05, cy - h * 1.05, cx - w, cy);
        cairo_curve_to(c, cx - w * 1.05, cy + h * 1.05, cx - w * 0.45, cy + h * 1.25, cx, cy);
    };
    path(cr);
    // Strokes one path three times, from wide to thin. Width 100 gives 20, 12 and 3.5, which makes
    // a dark border of 4 and a light streak down the middle. The widest stroke sticks out about 10
    // beyond both ends, so the icon comes out broader than width.
    StrokeRound(cr, colour.Darker(0.6), width * 0.2);
    path(cr);
    StrokeRound(cr, colour, width * 0.12);
    path(cr);
    StrokeRound(cr, Rgba::White(0.45), width * 0.035);
}

void DrawWaterDrop(cairo_t* cr, double cx, double cy, double size) {
    ShapeStyle st;
    st.top = Rgba::Hex(0x8ad8ff);
    st.bottom = Rgba::Hex(0x1a7ae0);
    st.outline = Rgba::Hex(0x0a3a80);
    st.outlineWidth = size * 0.04;
    st.shadowBlur = size * 0.1;
    st.gloss = 0.35;
    GlossyShape(
        cr, [=](cairo_t* c) { Drop(c, cx, cy, size); }, st);
    // GlossyShape's sheen stops at half the shape's height, so this narrow highlight is added
    // separately in the lower left.
    Ellipse(cr, cx - size * 0.14, cy + size * 0.12, size * 0.06, size * 0.12);
    Fill(cr, Rgba::White(0.85));
}

void DrawSack(cairo_t* cr, double cx, double cy, double size, bool doubled) {
    const double s = size / 2;
    auto sack = [=](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, cx - s * 0.38, cy - s * 0.6);
        cairo_curve_to(c, cx - s * 0.75, cy - s * 0.2, cx - s * 0.85, cy + s * 0.6, cx - s * 0.6,
                       cy + s * 0.9);
        cairo_curve_to(c, cx - s * 0.3, cy + s * 1.0, cx + s * 0.3, cy + s * 1.0, cx + s * 0.6, cy + s * 0.9);
        cairo_curve_to(c, cx + s * 0.85, cy + s * 0.6, cx + s * 0.75, cy - s * 0.2, cx + s * 0.38,
                       cy - s * 0.6);
        cairo_close_path(c);
    };
    ShapeStyle st = StyleFrom(Rgba::Hex(0xE8C88A), size * 0.035);
    st.outline = Rgba::Hex(0x6a4a20);
    st.shadowBlur = size * 0.1;
    GlossyShape(cr, sack, st);
    // Tied neck.
    GlossyShape(
        cr,
        [=](cairo_t* c) {
            Polygon(c, {{cx - s * 0.3, cy - s * 0.62},
                        {cx - s * 0.5, cy - s * 0.95},
                        {cx, cy - s * 0.8},
                        {cx + s * 0.5, cy - s * 0.95},
                        {cx + s * 0.3, cy - s * 0.62}});
        },
        ShapeStyle{.top = Rgba::Hex(0xF0D8A0),
                   .bottom = Rgba::Hex(0xC8A060),
                   .outline = Rgba::Hex(0x6a4a20),
                   .outlineWidth = size * 0.03,
                   .gloss = 0.2,
                   .shadowBlur = 0});
    GlossyRoundedRect(cr, cx - s * 0.42, cy - s * 0.66, s * 0.84, s * 0.14, s * 0.07,
                      ShapeStyle{.top = Rgba::Hex(0xD04030),
                                 .bottom = Rgba::Hex(0x902018),
                                 .outline = Rgba::Hex(0x501008),
                                 .outlineWidth = size * 0.02,
                                 .gloss = 0.3,
                                 .shadowBlur = 0});
    // Label with a sprout.
    ShapeStyle leaf = StyleFrom(palette::kLeafGreen, size * 0.02);
    leaf.shadowBlur = 0;
    GlossyShape(
        cr, [=](cairo_t* c) { Leaf(c, cx - s * 0.18, cy + s * 0.2, s * 0.55, -kPi / 4); }, leaf);
    GlossyShape(
        cr, [=](cairo_t* c) { Leaf(c, cx + s * 0.18, cy + s * 0.2, s * 0.55, kPi / 4); }, leaf);
    if (doubled) {
        TextStyle t;
        t.size = size * 0.34;
        t.top = Rgba::Hex(0xFFF6A0);
        t.bottom = Rgba::Hex(0xFFB000);
        t.outline = Rgba::Hex(0x7a2a00);
        t.outlineWidth = size * 0.035;
        DrawText(cr, "x2", cx + s * 0.55, cy - s * 0.5, t);
    }
}

void DrawTicket(cairo_t* cr, double cx, double cy, double size) {
    // The ticket is broader than size: 100 gives 130 by 72, before the tilt.
    const double w = size * 1.3, h = size * 0.72;
    auto ticket = [=](cairo_t* c) {
        RoundedRect(c, cx - w / 2, cy - h / 2, w, h, h * 0.16);
        for (int side : {-1, 1}) {
            cairo_new_sub_path(c);
            cairo_arc_negative(c, cx + side * w / 2, cy, h * 0.17, 2 * kPi, 0);
            cairo_close_path(c);
        }
    };
    SavedState keep(cr);
    // Moves the centre to the origin, turns by -0.2 radians, about 11 degrees anticlockwise, and
    // moves back. The code below can then go on using cx and cy while the ticket turns about its
    // own centre.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -0.2);
    cairo_translate(cr, -cx, -cy);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    ShapeStyle st = StyleFrom(Rgba::Hex(0xFF6FA8), size * 0.035);
    st.shadowBlur = size * 0.08;
    GlossyShape(
        cr,
        [=](cairo_t* c) {
            cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
            ticket(c);
        },
        st);
    cairo_move_to(cr, cx + w * 0.2, cy - h * 0.4);
    cairo_line_to(cr, cx + w * 0.2, cy + h * 0.4);
    cairo_set_dash(cr, std::array<double, 2>{size * 0.05, size * 0.05}.data(), 2, 0);
    StrokeRound(cr, Rgba::White(0.8), size * 0.03);
    // The dash pattern must be cleared before the star, whose outline is stroked on the same
    // context and would come out dashed.
    cairo_set_dash(cr, nullptr, 0, 0);
    DrawStarIcon(cr, cx - w * 0.12, cy, h * 0.62);
}

void DrawBucketIcon(cairo_t* cr, double cx, double cy, double size, const Rgba& band) {
    const double s = size / 2;
    auto body = [=](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, cx - s * 0.8, cy - s * 0.5);
        cairo_line_to(c, cx + s * 0.8, cy - s * 0.5);
        cairo_line_to(c, cx + s * 0.6, cy + s * 0.85);
        cairo_curve_to(c, cx + s * 0.58, cy + s * 0.95, cx + s * 0.5, cy + s, cx + s * 0.42, cy + s);
        cairo_line_to(c, cx - s * 0.42, cy + s);
        cairo_curve_to(c, cx - s * 0.5, cy + s, cx - s * 0.58, cy + s * 0.95, cx - s * 0.6, cy + s * 0.85);
        cairo_close_path(c);
    };
    ShapeStyle wood = StyleFrom(palette::kWood, size * 0.035);
    wood.shadowBlur = size * 0.1;
    GlossyShape(cr, body, wood);
    {
        SavedState keep(cr);
        // The body path serves as a clip, so the staves and the band can run past the sides and
        // still be cut to the bucket's taper. The enclosing block ends the clip before the rim,
        // which at 0.86 s is wider than the body's 0.8 s and would lose its ends.
        body(cr);
        cairo_clip(cr);
        for (int i = -2; i <= 2; ++i) {
            // The five staves stand 0.3 s apart at the top and 0.23 s at the bottom, so they lean
            // in with the sides.
            cairo_move_to(cr, cx + i * s * 0.3, cy - s * 0.5);
            cairo_line_to(cr, cx + i * s * 0.23, cy + s);
        }
        Stroke(cr, palette::kWoodDeep.WithAlpha(0.5), size * 0.02);
        GlossyRoundedRect(cr, cx - s, cy + s * 0.05, s * 2, s * 0.26, 0,
                          ShapeStyle{.top = band.Lighter(0.3),
                                     .bottom = band.Darker(0.2),
                                     .outline = band.Darker(0.6),
                                     .outlineWidth = size * 0.015,
                                     .gloss = 0.4,
                                     .shadowBlur = 0});
    }
    GlossyShape(
        cr, [=](cairo_t* c) { Ellipse(c, cx, cy - s * 0.5, s * 0.86, s * 0.2); },
        ShapeStyle{.top = Rgba::Hex(0xE8A060),
                   .bottom = Rgba::Hex(0xA06028),
                   .outline = palette::kWoodDeep.Darker(0.3),
                   .outlineWidth = size * 0.03,
                   .gloss = 0.3,
                   .shadowBlur = 0});
    // A smaller dark oval on top of the rim leaves a wooden ring and reads as the hollow inside.
    Ellipse(cr, cx, cy - s * 0.48, s * 0.66, s * 0.12);
    Fill(cr, Rgba::Hex(0x4a2408));
}

void DrawLaserIcon(cairo_t* cr, double cx, double cy, double size) {
    // Goes from the outside in: glow, metal ring, red ball, pale centre. Size 100 gives the solid
    // parts radii of 36, 23 and 8. The circle that feeds the glow has radius 30 and lies behind
    // the ring, so only the blur around it is seen.
    const double r = size / 2;
    Glow(
        cr, [=](cairo_t* c) { Circle(c, cx, cy, r * 0.6); }, r * 0.8, Rgba::Hex(0xFF2050, 0.9));
    GlossyShape(
        cr, [=](cairo_t* c) { Circle(c, cx, cy, r * 0.72); },
        ShapeStyle{.top = Rgba::Hex(0xE8ECF4),
                   .bottom = Rgba::Hex(0x7a8498),
                   .outline = Rgba::Hex(0x1a2030),
                   .outlineWidth = size * 0.04,
                   .gloss = 0.5,
                   .shadowBlur = 0});
    GlossySphere(cr, cx, cy, r * 0.46, Rgba::Hex(0xFF2A4A));
    Circle(cr, cx, cy, r * 0.16);
    Fill(cr, Rgba::Hex(0xFFF0F0));
}

void DrawMirrorIcon(cairo_t* cr, double cx, double cy, double size) {
    const double r = size / 2;
    GlossyShape(
        cr, [=](cairo_t* c) { Ellipse(c, cx, cy, r * 0.78, r * 0.92); },
        ShapeStyle{.top = Rgba::Hex(0xFFE680),
                   .bottom = Rgba::Hex(0xE09000),
                   .outline = Rgba::Hex(0x7a4000),
                   .outlineWidth = size * 0.04,
                   .gloss = 0.3,
                   .shadowBlur = size * 0.08});
    // Both radii are 0.18 r smaller than the frame's, which leaves a gold border 9 wide at the top
    // and sides for size 100.
    Ellipse(cr, cx, cy, r * 0.6, r * 0.74);
    // The stops at 0.45 and 0.5 lie close together, so the glass turns from blue to pale within a
    // twentieth of the diagonal. That near-edge reads as a reflection; moving the stops apart
    // would soften it into plain shading.
    auto glass = Linear(cx - r, cy - r, cx + r, cy + r,
                        {{0, Rgba::Hex(0xe8f8ff)},
                         {0.45, Rgba::Hex(0x9ad0f0)},
                         {0.5, Rgba::Hex(0xe0f4ff)},
                         {1, Rgba::Hex(0x6aa8d8)}});
    FillWith(cr, glass.get());
    cairo_move_to(cr, cx - r * 0.3, cy + r * 0.1);
    cairo_line_to(cr, cx + r * 0.05, cy - r * 0.35);
    cairo_move_to(cr, cx - r * 0.15, cy + r * 0.35);
    cairo_line_to(cr, cx + r * 0.3, cy - r * 0.2);
    StrokeRound(cr, Rgba::White(0.9), size * 0.06);
}

void DrawSplash(cairo_t* cr, double cx, double cy, double size) {
    const double r = size / 2;
    auto blob = [=](cairo_t* c) {
        cairo_new_sub_path(c);
        const int n = 9;
        for (int i = 0; i <= n; ++i) {
            const double a = i * 2 * kPi / n;
            // Points alternate between 0.9 r and 0.62 r, which is 45 and 31 for size 100. The
            // curve between two points has both control points at the middle angle, 0.858 r out,
            // so it bulges outwards and the blob looks liquid.
            const double rr = r * ((i % 2) ? 0.62 : 0.9);
            const double x = cx + std::cos(a) * rr, y = cy + std::sin(a) * rr;
            if (i == 0)
                cairo_move_to(c, x, y);
            else {
                const double am = a - kPi / n;
                const double rm = r * 0.78;
                cairo_curve_to(c, cx + std::cos(am) * rm * 1.1, cy + std::sin(am) * rm * 1.1,
                               cx + std::cos(am) * rm * 1.1, cy + std::sin(am) * rm * 1.1, x, y);
            }
        }
        cairo_close_path(c);
    };
    SoftShadow(cr, blob, 0, size * 0.04, size * 0.1, Rgba::Black(0.3));
    blob(cr);
    auto rainbow = Linear(cx - r, cy - r, cx + r, cy + r,
                          {{0, Rgba::Hex(0xFF4A5A)},
                           {0.25, Rgba::Hex(0xFFC21C)},
                           {0.5, Rgba::Hex(0x38C449)},
                           {0.75, Rgba::Hex(0x2E86F0)},
                           {1, Rgba::Hex(0xA24BE6)}});
    FillWith(cr, rainbow.get(), true);
    Stroke(cr, Rgba::Hex(0x3a1a4a), size * 0.035);
    Sheen(cr, cx - r * 0.1, cy - r * 0.35, r * 0.45, r * 0.25, 0.6);
    for (int i = 0; i < 3; ++i) {
        // The loose droplets sit at -0.6, 1.3 and 3.2 radians: upper right, below and left. They
        // reach 1.15 r, outside the nominal size, and take the hues 0, 110 and 220.
        const double a = -0.6 + i * 1.9;
        Circle(cr, cx + std::cos(a) * r * 1.05, cy + std::sin(a) * r * 1.05, r * 0.1);
        Fill(cr, Rgba::Hsv(i * 110, 0.7, 1));
    }
}

// The shackle is made of two pieces, the arch with its right leg and then the left leg. Both legs
// run down to cy + s * 0.1, past the body's top edge at cy - s * 0.05, so the body has to be
// painted after them to hide their ends.
void DrawLock(cairo_t* cr, double cx, double cy, double size) {
    const double s = size / 2;
    // Shackle.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy - s * 0.15, s * 0.42, kPi, 2 * kPi);
    cairo_line_to(cr, cx + s * 0.42, cy + s * 0.1);
    cairo_move_to(cr, cx - s * 0.42, cy - s * 0.15);
    cairo_line_to(cr, cx - s * 0.42, cy + s * 0.1);
    StrokeRound(cr, Rgba::Hex(0x3a3a4a), size * 0.2);
    // The same shackle again, narrower and with a metal gradient. For size 100 the widths are 20
    // and 12, which leaves a dark edge of 4 on both sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy - s * 0.15, s * 0.42, kPi, 2 * kPi);
    cairo_line_to(cr, cx + s * 0.42, cy + s * 0.1);
    cairo_move_to(cr, cx - s * 0.42, cy - s * 0.15);
    cairo_line_to(cr, cx - s * 0.42, cy + s * 0.1);
    auto steel = Linear(cx - s, 0, cx + s, 0,
                        {{0, Rgba::Hex(0xf0f4fa)}, {0.5, Rgba::Hex(0xa8b4c8)}, {1, Rgba::Hex(0xe0e6f0)}});
    cairo_set_source(cr, steel.get());
    cairo_set_line_width(cr, size * 0.12);
    cairo_stroke(cr);
    // Body.
    GlossyRoundedRect(cr, cx - s * 0.72, cy - s * 0.05, s * 1.44, s * 1.0, s * 0.22,
                      ShapeStyle{.top = Rgba::Hex(0xFFE070),
                                 .bottom = Rgba::Hex(0xE88A00),
                                 .outline = Rgba::Hex(0x6a3400),
                                 .outlineWidth = size * 0.04,
                                 .gloss = 0.5,
                                 .shadowBlur = size * 0.1});
    // Keyhole.
    Circle(cr, cx, cy + s * 0.32, s * 0.14);
    // The slot starts at 0.36 s, above the circle's lower edge at 0.46 s, so the two overlap and
    // leave no gap.
    Polygon(cr, {{cx - s * 0.08, cy + s * 0.36},
                 {cx + s * 0.08, cy + s * 0.36},
                 {cx + s * 0.12, cy + s * 0.7},
                 {cx - s * 0.12, cy + s * 0.7}});
    Fill(cr, Rgba::Hex(0x5a2a00));
}

void DrawWand(cairo_t* cr, double cx, double cy, double size) {
    SavedState keep(cr);
    cairo_translate(cr, cx, cy);
    // The wand is laid out upright and leans 36 degrees to the right through this turn. The star
    // and twinkles are placed in the same frame, so they stay lined up with the stick if the angle
    // changes.
    cairo_rotate(cr, kPi / 5);
    const double s = size / 2;
    GlossyRoundedRect(cr, -s * 0.08, -s * 0.2, s * 0.16, s * 1.15, s * 0.08,
                      ShapeStyle{.top = Rgba::Hex(0x8a5aff),
                                 .bottom = Rgba::Hex(0x4a1ab0),
                                 .outline = Rgba::Hex(0x1a0a40),
                                 .outlineWidth = size * 0.025,
                                 .gloss = 0.4,
                                 .shadowBlur = size * 0.06});
    // Comes after the stick to cover its top end at -0.2 s. The star is centred 0.5 s up with a
    // radius of 0.6 s, so it reaches a little past the nominal size.
    DrawStarIcon(cr, 0, -s * 0.5, size * 0.6);
    Twinkle(cr, s * 0.45, -s * 0.85, s * 0.3, Rgba::Hex(0xFFF080));
    Twinkle(cr, -s * 0.45, -s * 0.7, s * 0.22, Rgba::Hex(0xFFB0F0));
}

}  // namespace art

// The board's bubble list ("BubbleSprite"): the five colours in five picture families, then the
// non-colour kinds. A bubble is 128 × 128 with the ball centred and 5 px to spare, so neighbours
// on the 0.64-unit grid just touch.
#include <cmath>
#include <string>

#include "../Catalogue.h"
#include "../Creatures.h"
#include "../Families.h"
#include "../Gloss.h"
#include "../Glyphs.h"
#include "../Palette.h"
#include "../Rng.h"
#include "../SavedState.h"
#include "../Text.h"
#include "BubbleArt.h"

namespace art {

namespace {
constexpr double kPi = 3.14159265358979323846;
// Shared centre and radius for the 128 px frame: 64 - 59 leaves 5 px on each side. The painters
// below place their details relative to these, though many sizes are plain pixels that would not
// follow a change of R.
constexpr double C = 64, R = 59;

void Symbol(cairo_t* cr, const BubbleColour& colour, double size) {
    // The symbol sits 1 px below the centre. Passing the body colour along lets the symbol drawing
    // relate to the ball it lies on.
    DrawBubbleSymbol(cr, colour.symbol, C, C + 1, size, colour.base);
}

void PlainBubble(cairo_t* cr, const BubbleColour& colour) {
    GlossySphere(cr, C, C, R, colour.base);
    Symbol(cr, colour, 54);
}

/// Family "one": a gold bezel around a slightly smaller ball.
void RingBubble(cairo_t* cr, const BubbleColour& colour) {
    // The ball has radius 52 and the bezel spans 50 to 59, so they overlap by 2 px and no
    // background shows between them.
    GlossySphere(cr, C, C, R - 7, colour.base);
    Ring(cr, C, C, R, R - 9);
    // Even-odd filling is what leaves the ring's middle open. The rule is part of the context
    // state and there is no saved state here, so it has to be set back to winding after the fill.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    auto gold = Linear(C - R, C - R, C + R, C + R,
                       {{0, Rgba::Hex(0xFFF6B0)},
                        {0.35, palette::kGold},
                        {0.65, palette::kGoldDeep},
                        {1, Rgba::Hex(0xFFD860)}});
    FillWith(cr, gold.get());
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Circle(cr, C, C, R - 0.8);
    Stroke(cr, palette::kGoldInk, 1.8);
    Circle(cr, C, C, R - 9);
    Stroke(cr, palette::kGoldInk.WithAlpha(0.8), 1.5);
    for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4 + kPi / 8;
        // Studs sit at radius 54.5, midway across the bezel between 50 and 59, and are turned by
        // an eighth of pi so that none lies exactly on an axis.
        const double x = C + std::cos(a) * (R - 4.5), y = C + std::sin(a) * (R - 4.5);
        Circle(cr, x, y, 2.8);
        Fill(cr, palette::kGoldInk);
        Circle(cr, x - 0.5, y - 0.5, 1.9);
        Fill(cr, Rgba::Hex(0xFFFBD8));
    }
    Sheen(cr, C - 6, C - R + 10, 26, 7, 0.55);
    Symbol(cr, colour, 46);
}

/// Family "J suffix": a cut jewel, facets fanning out from a flat table.
void JewelBubble(cairo_t* cr, const BubbleColour& colour) {
    GlossySphere(cr, C, C, R, colour.base, 0.8);
    // Saved so that the clip below, and its later reset, do not outlast this call:
    // cairo_reset_clip removes the whole clip, and the restore on return brings the caller's back.
    SavedState keep(cr);
    Circle(cr, C, C, R - 2);
    cairo_clip(cr);
    const int n = 8;
    const double table = 30;
    for (int i = 0; i < n; ++i) {
        // Eight facets of 45 degrees start from straight up. Their outer corners lie at 1.1 R =
        // 64.9, so even the middle of the straight outer edge is at about 60, beyond the clip at
        // 57. Corners at R would put it at 54.5 and leave slivers uncovered.
        const double a0 = i * 2 * kPi / n - kPi / 2, a1 = (i + 1) * 2 * kPi / n - kPi / 2;
        Polygon(cr, {{C + std::cos(a0) * table, C + std::sin(a0) * table},
                     {C + std::cos(a0) * R * 1.1, C + std::sin(a0) * R * 1.1},
                     {C + std::cos(a1) * R * 1.1, C + std::sin(a1) * R * 1.1},
                     {C + std::cos(a1) * table, C + std::sin(a1) * table}});
        // kPi / n moves from the facet's edge to its middle, and the last term puts the light at
        // the upper left. The two facets nearest it get light = 0.96 and white at alpha 0.26; the
        // two opposite get 0.04 and black at alpha 0.20.
        const double light = 0.5 + 0.5 * std::cos(a0 + kPi / n + kPi * 0.75);
        Fill(cr, light > 0.5 ? Rgba::White(0.28 * (light - 0.5) * 2) : Rgba::Black(0.22 * (0.5 - light) * 2));
    }
    std::vector<Point> oct;
    for (int i = 0; i < n; ++i) {
        const double a = i * 2 * kPi / n - kPi / 2;
        oct.push_back({C + std::cos(a) * table, C + std::sin(a) * table});
    }
    // The table uses the same radius and angles as the facets' inner corners, so the edges meet
    // exactly. Its path is kept after the fill for the white outline.
    Polygon(cr, oct);
    Fill(cr, colour.base.Lighter(0.25).WithAlpha(0.55), true);
    Stroke(cr, Rgba::White(0.7), 1.6);
    for (int i = 0; i < n; ++i) {
        const double a = i * 2 * kPi / n - kPi / 2;
        cairo_move_to(cr, C + std::cos(a) * table, C + std::sin(a) * table);
        cairo_line_to(cr, C + std::cos(a) * R, C + std::sin(a) * R);
    }
    // The spokes share one path and one stroke, which keeps the translucent white even.
    Stroke(cr, Rgba::White(0.35), 1.2);
    // The clip goes before the finishing touches, so the twinkle near the upper right rim may
    // reach past the ball.
    cairo_reset_clip(cr);
    Sheen(cr, C - 4, C - R * 0.62, R * 0.5, R * 0.22, 0.5);
    Symbol(cr, colour, 42);
    Twinkle(cr, C + 34, C - 32, 20, Rgba::White());
}

/// Family "A prefix": candy swirl stripes.
void CandyBubble(cairo_t* cr, const BubbleColour& colour) {
    // The gloss is set to 0 here because stripes would cover it; the highlights are added after
    // the pattern instead.
    GlossySphere(cr, C, C, R, colour.base, 0);
    {
        // This block ends both the clip and the shifted origin, since the drawing after it uses
        // coordinates around C again.
        SavedState keep(cr);
        Circle(cr, C, C, R - 1.5);
        cairo_clip(cr);
        cairo_translate(cr, C, C);
        for (int i = 0; i < 6; ++i) {
            cairo_save(cr);
            // Each stripe is the same shape turned by a further 60 degrees about the ball's
            // centre. The save and restore around it stop the turns from adding up.
            cairo_rotate(cr, i * kPi / 3);
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 0, 0);
            // The stripe starts at a point in the centre and widens to 0.55 R at 1.2 R. That lies
            // outside the clip, so its straight end is never seen, and it covers roughly 26 of the
            // 60 degrees, leaving body colour between stripes.
            cairo_curve_to(cr, R * 0.35, -R * 0.2, R * 0.6, -R * 0.05, R * 1.2, -R * 0.35);
            cairo_line_to(cr, R * 1.2, R * 0.2);
            cairo_curve_to(cr, R * 0.6, R * 0.25, R * 0.3, R * 0.1, 0, 0);
            cairo_close_path(cr);
            Fill(cr, Rgba::White(0.32));
            cairo_restore(cr);
        }
    }
    // Re-light the striped ball so it stays glossy.
    GlossySphereLightOnly(cr, C, C, R, colour.base);
    // The disc goes over the stripes and the new light, giving the symbol a calm ground to stand
    // out from.
    Circle(cr, C, C, 24);
    Fill(cr, colour.base.Darker(0.1).WithAlpha(0.65), true);
    Stroke(cr, Rgba::White(0.7), 2);
    Symbol(cr, colour, 36);
}

/// Family "J prefix": bright polka dots under a double outline.
void DottedBubble(cairo_t* cr, const BubbleColour& colour) {
    GlossySphere(cr, C, C, R, colour.base, 0.9);
    {
        SavedState keep(cr);
        Circle(cr, C, C, R - 2);
        cairo_clip(cr);
        // The positions are chosen by hand to keep the middle free: the nearest centre is about 40
        // px out, so its dot ends 32 px from C, outside the 24 px half size of the symbol. The
        // lowest dot just touches the clip.
        const Point dots[] = {{C - 38, C - 12}, {C + 36, C - 20}, {C - 22, C + 34}, {C + 26, C + 36},
                              {C - 6, C - 44},  {C + 44, C + 10}, {C - 46, C + 16}, {C + 2, C + 50}};
        for (const Point& d : dots) {
            Circle(cr, d.x, d.y, 7.5);
            Fill(cr, colour.base.Lighter(0.55).WithAlpha(0.85), true);
            Stroke(cr, colour.base.Darker(0.3).WithAlpha(0.5), 1.2);
        }
    }
    // Shading after the dots makes them follow the ball's curve; drawn before, it would leave them
    // flat on top.
    GlossySphereLightOnly(cr, C, C, R, colour.base);
    Circle(cr, C, C, R - 6);
    Stroke(cr, Rgba::White(0.75), 2.2);
    Symbol(cr, colour, 48);
}

/// A clear soap-film ball: tinted rim, rainbow sheen, glossy highlights, see-through middle.
void GlassBall(cairo_t* cr, const Rgba& tint) {
    Circle(cr, C, C, R);
    // The tint is thin in the middle and dense at the rim, alpha 0.2 rising to 0.85, so whatever
    // lies behind the ball stays visible through its centre.
    auto body = Radial(
        C, C, R * 0.2, C, C, R,
        {{0, tint.WithAlpha(0.2)}, {0.7, tint.WithAlpha(0.38)}, {1, tint.Darker(0.25).WithAlpha(0.85)}});
    FillWith(cr, body.get());
    SavedState keep(cr);
    Ring(cr, C, C, R, R - 9);
    // Even-odd confines the rainbow to the outer 9 px. Without it the middle would be tinted as
    // well.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    auto film = Linear(C - R, C + R, C + R, C - R,
                       {{0, Rgba::Hex(0xFF80C0, 0.45)},
                        {0.3, Rgba::Hex(0x80E0FF, 0.4)},
                        {0.6, Rgba::Hex(0xC0FF80, 0.35)},
                        {1, Rgba::Hex(0xFFE080, 0.45)}});
    FillWith(cr, film.get());
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Circle(cr, C, C, R - 1);
    Stroke(cr, Rgba::White(0.85), 2.4);
    Circle(cr, C, C, R - 0.5);
    Stroke(cr, tint.Darker(0.5).WithAlpha(0.6), 1.2);
}

void GlassShine(cairo_t* cr) {
    Sheen(cr, C - 8, C - R * 0.55, R * 0.55, R * 0.28, 0.8);
    SavedState keep(cr);
    // The second highlight sits at the lower right, opposite the main sheen. Moving the origin
    // first makes the ellipse turn about its own centre.
    cairo_translate(cr, C + R * 0.55, C + R * 0.45);
    cairo_rotate(cr, -kPi / 4);
    Ellipse(cr, 0, 0, 9, 4);
    Fill(cr, Rgba::White(0.7));
}

/// Element bubbles: a coloured ball with the element's icon.
void ElementBubble(cairo_t* cr, const Rgba& base, int element) {
    GlossySphere(cr, C, C, R, base);
    // Values 0 to 3 select flame, bolt, snowflake and log; any other value draws the bomb, for
    // which the bubble table passes 4.
    switch (element) {
        case 0:
            DrawFlame(cr, C, C + 2, 70);
            break;
        case 1:
            DrawBoltIcon(cr, C, C, 72);
            break;
        case 2:
            DrawSnowflake(cr, C, C, 74, Rgba::White());
            break;
        case 3:
            DrawLog(cr, C, C + 4, 76);
            break;
        default:
            DrawBomb(cr, C, C, 72);
            break;
    }
    // Drawn after the icon and faint, so the icon appears to lie under the ball's surface.
    Sheen(cr, C - 6, C - R * 0.55, R * 0.5, R * 0.22, 0.35);
}

void Speckles(cairo_t* cr, std::uint32_t seed, int count, double minR, double maxR, const Rgba& a,
              const Rgba& b) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        // The square root spreads the dots evenly over the area. A draw of 0.25 gives half of the
        // 53 px reach, and the inner half of the radius holds a quarter of the disc; without the
        // root the dots would crowd the centre.
        const double ang = rng.Range(0, 2 * kPi), d = std::sqrt(rng.Next()) * (R - 6);
        Circle(cr, C + std::cos(ang) * d, C + std::sin(ang) * d, rng.Range(minR, maxR));
        Fill(cr, rng.Next() < 0.5 ? a : b);
    }
}

void StoneBubble(cairo_t* cr) {
    GlossySphere(cr, C, C, R, Rgba::Hex(0x8a8c94), 0.45);
    SavedState keep(cr);
    Circle(cr, C, C, R - 2);
    cairo_clip(cr);
    // Sixty small specks in a darker and a lighter grey; the translucent colours let the ball's
    // shading show through.
    Speckles(cr, 7, 60, 1.2, 3.2, Rgba::Hex(0x5a5c64, 0.6), Rgba::Hex(0xc8cad0, 0.5));
    // Cracks.
    cairo_move_to(cr, C - 20, C - 50);
    cairo_line_to(cr, C - 10, C - 28);
    cairo_line_to(cr, C - 22, C - 8);
    cairo_line_to(cr, C - 12, C + 10);
    // The branch starts on a corner of the first crack, so the two join without a gap when they
    // are stroked together.
    cairo_move_to(cr, C - 10, C - 28);
    cairo_line_to(cr, C + 8, C - 20);
    cairo_move_to(cr, C + 30, C + 20);
    cairo_line_to(cr, C + 18, C + 36);
    cairo_line_to(cr, C + 26, C + 50);
    StrokeRound(cr, Rgba::Hex(0x34363c), 3);
    // Moss on top.
    Ellipse(cr, C + 8, C - R + 6, 30, 10);
    Fill(cr, Rgba::Hex(0x6aa83a, 0.85));
    cairo_reset_clip(cr);
    Sheen(cr, C - 6, C - R * 0.5, R * 0.5, R * 0.2, 0.3);
}

void MetalBubble(cairo_t* cr) {
    Circle(cr, C, C, R);
    auto steel = Linear(C - R, C - R, C + R, C + R,
                        {{0, Rgba::Hex(0xf4f6fa)},
                         {0.35, Rgba::Hex(0xa8b0c0)},
                         {0.55, Rgba::Hex(0xe0e4ec)},
                         {1, Rgba::Hex(0x5a6274)}});
    FillWith(cr, steel.get());
    Circle(cr, C, C, R - 1);
    Stroke(cr, Rgba::Hex(0x2a3040), 2.5);
    Circle(cr, C, C, R - 12);
    Stroke(cr, Rgba::Hex(0x4a5264, 0.7), 3);
    Circle(cr, C, C, R - 14);
    Stroke(cr, Rgba::White(0.5), 1.2);
    for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4;
        // Rivets sit at radius 53 and reach 56.6, so they stay within the outline.
        GlossySphere(cr, C + std::cos(a) * (R - 6), C + std::sin(a) * (R - 6), 3.6, Rgba::Hex(0x9aa2b4), 0.9);
    }
    // Embossed plus plate.
    GlossyShape(
        cr, [](cairo_t* c) { Plus(c, C, C, 44, 16); },
        ShapeStyle{.top = Rgba::Hex(0xd8dce6),
                   .bottom = Rgba::Hex(0x7a8294),
                   .outline = Rgba::Hex(0x2a3040),
                   .outlineWidth = 1.6,
                   .gloss = 0.4,
                   .shadowBlur = 3,
                   .shadowDy = 2,
                   .shadowAlpha = 0.45});
    Sheen(cr, C - 8, C - R * 0.58, R * 0.5, R * 0.2, 0.55);
}

void CrystalBubble(cairo_t* cr, const Rgba& base) {
    GlossySphere(cr, C, C, R, base, 0.6);
    SavedState keep(cr);
    Circle(cr, C, C, R - 2);
    cairo_clip(cr);
    // Three crystal spires growing from the lower middle.
    struct Spire {
        double x, h, w, tilt;
    };
    // The leaning side spires come first and the tall centre one last, so it stands in front. Here
    // w is half the width, and tilt is in radians with negative values leaning left.
    for (const Spire& s : {Spire{-20, 62, 16, -0.35}, Spire{18, 56, 15, 0.3}, Spire{0, 80, 20, 0}}) {
        // Each spire gets its own saved state, as the shift and turn would otherwise carry over
        // into the next one.
        SavedState k(cr);
        cairo_translate(cr, C + s.x, C + 40);
        cairo_rotate(cr, s.tilt);
        auto spire = [&](cairo_t* c) {
            // With the origin at the foot, up is negative y. The sides rise to 72 percent of the
            // height before narrowing to the tip, which for the centre spire lies at C + 40 - 80 =
            // C - 40.
            Polygon(c, {{-s.w, 0}, {-s.w, -s.h * 0.72}, {0, -s.h}, {s.w, -s.h * 0.72}, {s.w, 0}});
        };
        spire(cr);
        // The stops at 0.5 and 0.51 make an almost hard change from light to dark along the
        // middle, so the spire shows two flat faces. The white line drawn last marks that ridge.
        auto g = Linear(-s.w, 0, s.w, 0,
                        {{0, base.Lighter(0.7)},
                         {0.5, base.Lighter(0.3)},
                         {0.51, base.Darker(0.1)},
                         {1, base.Darker(0.3)}});
        FillWith(cr, g.get(), true);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        Stroke(cr, base.Darker(0.55), 1.8);
        cairo_move_to(cr, 0, -s.h);
        cairo_line_to(cr, 0, 0);
        Stroke(cr, Rgba::White(0.6), 1.2);
    }
    cairo_reset_clip(cr);
    Sheen(cr, C - 6, C - R * 0.55, R * 0.55, R * 0.24, 0.6);
    Twinkle(cr, C - 28, C - 26, 18, Rgba::White());
}

void AmberBubble(cairo_t* cr) {
    GlossySphere(cr, C, C, R, Rgba::Hex(0xE8901A), 0.9);
    SavedState keep(cr);
    Circle(cr, C, C, R - 3);
    cairo_clip(cr);
    // Honey swirl.
    cairo_move_to(cr, C - 40, C + 10);
    // Each curve starts where the one before it ended, so the three form a single inward spiral
    // that one round-ended stroke can paint.
    cairo_curve_to(cr, C - 30, C - 30, C + 30, C - 30, C + 26, C + 4);
    cairo_curve_to(cr, C + 22, C + 30, C - 12, C + 30, C - 10, C + 6);
    cairo_curve_to(cr, C - 8, C - 8, C + 8, C - 8, C + 8, C + 4);
    StrokeRound(cr, Rgba::Hex(0xFFE08A, 0.75), 7);
    // The ten droplets go over the swirl, still inside the clip.
    Speckles(cr, 11, 10, 2, 4.5, Rgba::Hex(0xFFF0C0, 0.7), Rgba::Hex(0xFFF8E0, 0.5));
    cairo_reset_clip(cr);
    Sheen(cr, C - 6, C - R * 0.55, R * 0.55, R * 0.24, 0.6);
}

void JadeBubble(cairo_t* cr) {
    GlossySphere(cr, C, C, R, Rgba::Hex(0x1aa890), 0.85);
    SavedState keep(cr);
    Circle(cr, C, C, R - 3);
    cairo_clip(cr);
    Rng rng(23);
    for (int i = 0; i < 5; ++i) {
        // Veins are 20 px apart from C - 40 to C + 40, with up to 4 px of jitter. The jitter, the
        // bend and the width are drawn in that order from one sequence, so an extra draw would
        // alter the later veins.
        const double y = C - 40 + i * 20 + rng.Range(-4, 4);
        cairo_move_to(cr, C - R, y);
        cairo_curve_to(cr, C - 20, y - 18 + rng.Range(-6, 6), C + 20, y + 18, C + R, y - 6);
        // Stroked inside the loop because the width differs for each vein.
        StrokeRound(cr, Rgba::Hex(0xb8ffe8, 0.35), rng.Range(2, 5));
    }
    cairo_reset_clip(cr);
    // A carved coin-like hexagon in the middle.
    std::vector<Point> hex;
    // Corners at multiples of 60 degrees, starting on the x axis, give a hexagon with flat top and
    // bottom. At radius 22 it lies well inside the ball and needs no clip.
    for (int i = 0; i < 6; ++i)
        hex.push_back({C + std::cos(i * kPi / 3) * 22, C + std::sin(i * kPi / 3) * 22});
    Polygon(cr, hex);
    Fill(cr, Rgba::Hex(0x0a6a58, 0.6), true);
    Stroke(cr, Rgba::Hex(0xc8fff0, 0.8), 2.5);
    Sheen(cr, C - 6, C - R * 0.55, R * 0.55, R * 0.24, 0.7);
}

void ObsidianBubble(cairo_t* cr) {
    GlossySphere(cr, C, C, R, Rgba::Hex(0x3a2a48), 0.8);
    SavedState keep(cr);
    Circle(cr, C, C, R - 2);
    cairo_clip(cr);
    // Traces the cracks and also sets the pen: width 5 with round caps and joins. Being shared by
    // the glow and both strokes, it keeps the three layers exactly on top of each other.
    auto cracks = [](cairo_t* c) {
        cairo_move_to(c, C - 46, C + 20);
        cairo_line_to(c, C - 20, C + 6);
        cairo_line_to(c, C - 4, C + 24);
        cairo_line_to(c, C + 18, C + 8);
        cairo_line_to(c, C + 48, C + 18);
        cairo_move_to(c, C - 20, C + 6);
        cairo_line_to(c, C - 14, C - 18);
        cairo_move_to(c, C + 18, C + 8);
        cairo_line_to(c, C + 26, C + 40);
        cairo_set_line_width(c, 5);
        cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
    };
    Glow(
        cr,
        [&](cairo_t* c) {
            // The glow's source is the stroked lines. The path is cleared afterwards because the
            // cracks are open lines, and filling them would paint the areas between.
            cracks(c);
            cairo_stroke_preserve(c);
            cairo_new_path(c);
        },
        10, Rgba::Hex(0xFF6A1A, 0.9));
    cracks(cr);
    SetColour(cr, Rgba::Hex(0xFFC040));
    cairo_stroke(cr);
    cracks(cr);
    // The width must be set after cracks, which resets it to 5. The result is a pale 2 px core
    // inside the 5 px orange line.
    cairo_set_line_width(cr, 2);
    SetColour(cr, Rgba::Hex(0xFFF4C0));
    cairo_stroke(cr);
    cairo_reset_clip(cr);
    Sheen(cr, C - 6, C - R * 0.55, R * 0.55, R * 0.24, 0.55);
}

void SpiderBubble(cairo_t* cr) {
    GlossySphere(cr, C, C, R, Rgba::Hex(0x6a4aa0));
    SavedState keep(cr);
    Circle(cr, C, C, R - 3);
    cairo_clip(cr);
    for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4;
        cairo_move_to(cr, C, C);
        cairo_line_to(cr, C + std::cos(a) * R, C + std::sin(a) * R);
    }
    for (double rr : {16.0, 30.0, 44.0}) {
        // Nine steps for eight corners: the last returns to the angle of the first and closes the
        // ring.
        for (int i = 0; i <= 8; ++i) {
            const double a = i * kPi / 4;
            const double x = C + std::cos(a) * rr, y = C + std::sin(a) * rr;
            i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
        }
    }
    // Spokes and rings are stroked as one path, so the translucent white does not build up where
    // the threads cross.
    StrokeRound(cr, Rgba::White(0.45), 1.6);
    // With the clip gone, the spider's legs are not cut at the web's edge.
    cairo_reset_clip(cr);
    DrawSpider(cr, C, C + 4, 92);
}

void BossCell(cairo_t* cr) {
    GlossySphere(cr, C, C, R, Rgba::Hex(0x5ab81a), 0.6);
    SavedState keep(cr);
    Circle(cr, C, C, R - 2);
    cairo_clip(cr);
    // Armour plates.
    const double s = 22;
    for (int row = -3; row <= 3; ++row)
        for (int col = -3; col <= 3; ++col) {
            // A flat-topped honeycomb: columns are 1.5 s = 33 px apart, rows sqrt(3) s = 38.1 px,
            // and odd columns shift down by half a row. In C++ -1 % 2 is -1, which still counts as
            // odd here, so the negative columns shift too.
            const double x = C + col * s * 1.5, y = C + row * s * 1.732 + (col % 2 ? s * 0.866 : 0);
            std::vector<Point> hex;
            // Corners are pulled in by 2.5 px, from 22 to 19.5, which leaves a groove of about 4.3
            // px between neighbouring plates. Plates beyond the rim are trimmed by the clip.
            for (int i = 0; i < 6; ++i)
                hex.push_back({x + std::cos(i * kPi / 3) * (s - 2.5), y + std::sin(i * kPi / 3) * (s - 2.5)});
            Polygon(cr, hex);
            // The bright centre is moved up and to the left, so that each plate looks domed under
            // the same light.
            auto g = Radial(x - 5, y - 6, 1, x, y, s,
                            {{0, Rgba::Hex(0xc8f070, 0.8)}, {1, Rgba::Hex(0x3a8a10, 0.4)}});
            FillWith(cr, g.get(), true);
            Stroke(cr, Rgba::Hex(0x1a4a08, 0.8), 2);
        }
    cairo_reset_clip(cr);
    Circle(cr, C, C, R - 1);
    Stroke(cr, Rgba::Hex(0x1a4a08), 2.5);
    Sheen(cr, C - 6, C - R * 0.55, R * 0.55, R * 0.24, 0.6);
}

void MirrorBubble(cairo_t* cr) {
    Circle(cr, C, C, R);
    // The quick drop from pale to dark blue between 0.45 and 0.5 falls just above the ball's
    // middle and reads as a horizon mirrored in chrome.
    auto chrome = Linear(C, C - R, C, C + R,
                         {{0, Rgba::Hex(0xffffff)},
                          {0.45, Rgba::Hex(0xa8c0e0)},
                          {0.5, Rgba::Hex(0x4a6088)},
                          {0.62, Rgba::Hex(0xd8e4f4)},
                          {1, Rgba::Hex(0x8aa0c0)}});
    FillWith(cr, chrome.get());
    SavedState keep(cr);
    Circle(cr, C, C, R - 2);
    cairo_clip(cr);
    // The five colours reflected as a band.
    for (int i = 0; i < 5; ++i) {
        // Five strips of 0.4 R = 23.6 px span the full 118 px diameter. The additional 1 px of
        // width covers the seams between them, and the clip rounds off the outer ends.
        cairo_rectangle(cr, C - R + i * R * 0.4, C - 2, R * 0.4 + 1, 14);
        Fill(cr, kBubbleColours[i].base.WithAlpha(0.75));
    }
    cairo_reset_clip(cr);
    Circle(cr, C, C, R - 1);
    Stroke(cr, Rgba::Hex(0x2a3a5a), 2.5);
    DrawMirrorIcon(cr, C, C - 4, 56);
    Sheen(cr, C - 6, C - R * 0.6, R * 0.55, R * 0.22, 0.7);
}

void DyeBubble(cairo_t* cr) {
    GlossySphere(cr, C, C, R, Rgba::Hex(0xf4eefa), 0.9);
    SavedState keep(cr);
    Circle(cr, C, C, R - 2);
    cairo_clip(cr);
    Rng rng(5);
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * kPi / 5 - kPi / 2;
        // The dabs sit 72 degrees apart, the first at the top. Their radius is 14 to 19, so the
        // largest could reach 59 and the clip at 57 keeps it off the rim.
        Circle(cr, C + std::cos(a) * 40, C + std::sin(a) * 40, 16 + rng.Range(-2, 3));
        Fill(cr, kBubbleColours[i].base.WithAlpha(0.85));
    }
    cairo_reset_clip(cr);
    // The light goes over the dabs, making them look soaked into the ball, while the splash comes
    // last and stays unshaded.
    GlossySphereLightOnly(cr, C, C, R, Rgba::Hex(0xf4eefa));
    DrawSplash(cr, C, C, 56);
}

void FillBubble(cairo_t* cr) {
    GlossySphere(cr, C, C, R, Rgba::Hex(0xffe9b0), 0.9);
    Circle(cr, C, C, 34);
    Fill(cr, Rgba::Hex(0x8a5a20, 0.25), true);
    double dash[] = {7, 6};
    // Seven units on, six off. Round caps add half the 3 px pen at each end, so the dashes look
    // about 10 long with gaps of 3.
    cairo_set_dash(cr, dash, 2, 0);
    StrokeRound(cr, Rgba::Hex(0x8a5a20, 0.8), 3);
    // The dash pattern stays in the context until changed. Left on, it would also break up the
    // outline that DrawText strokes around the question mark.
    cairo_set_dash(cr, nullptr, 0, 0);
    TextStyle t;
    t.size = 40;
    t.top = Rgba::White();
    t.bottom = Rgba::Hex(0xffe0a0);
    t.outline = Rgba::Hex(0x8a5a20);
    t.outlineWidth = 3;
    DrawText(cr, "?", C, C, t);
}

void LaserBubble(cairo_t* cr) {
    GlossySphere(cr, C, C, R, Rgba::Hex(0x3a4460));
    for (int i = 0; i < 4; ++i) {
        // The beams lie on the diagonals from radius 30 to 53. The icon is drawn after them, at
        // the centre, so it covers any part it overlaps.
        const double a = i * kPi / 2 + kPi / 4;
        cairo_move_to(cr, C + std::cos(a) * 30, C + std::sin(a) * 30);
        cairo_line_to(cr, C + std::cos(a) * (R - 6), C + std::sin(a) * (R - 6));
    }
    StrokeRound(cr, Rgba::Hex(0xFF3050, 0.85), 5);
    DrawLaserIcon(cr, C, C, 62);
}

void GreyBubble(cairo_t* cr) {
    GlossySphere(cr, C, C, R, Rgba::Hex(0xa0a4ae));
    Circle(cr, C, C, 14);
    Fill(cr, Rgba::White(0.55));
}

// The flag selects the ball colour, the lettering colours and the sign together. The same painter
// serves the list entries and the in-flight copies, so the two always match.
void ShotsBubble(cairo_t* cr, bool add) {
    GlossySphere(cr, C, C, R, add ? Rgba::Hex(0x2ec8a8) : Rgba::Hex(0x7a5a8a));
    TextStyle t;
    t.size = 50;
    t.top = Rgba::White();
    t.bottom = add ? Rgba::Hex(0xc8fff0) : Rgba::Hex(0xf0d8ff);
    t.outline = add ? Rgba::Hex(0x0a5a48) : Rgba::Hex(0x3a1a4a);
    t.outlineWidth = 4;
    DrawText(cr, add ? "+3" : "-3", C, C + 2, t);
}

}  // namespace

void GlossySphereLightOnly(cairo_t* cr, double cx, double cy, double r, const Rgba& base) {
    SavedState keep(cr);
    Circle(cr, cx, cy, r);
    // The inner circle lies up and to the left, about half a radius from the centre. White fades
    // out by 0.5 and black sets in towards the rim, so the middle tone of the pattern below is
    // left almost as it was painted.
    auto shade = Radial(
        cx - r * 0.32, cy - r * 0.38, r * 0.05, cx, cy, r * 1.02,
        {{0, Rgba::White(0.25)}, {0.5, Rgba::White(0)}, {0.85, Rgba::Black(0.12)}, {1, Rgba::Black(0.3)}});
    FillWith(cr, shade.get());
    Circle(cr, cx, cy, r - 1);
    // This rim line is the one place where base is used; the shading itself is neutral and fits
    // any pattern.
    Stroke(cr, base.Darker(0.55).WithAlpha(0.9), 2.2);
    Sheen(cr, cx - r * 0.06, cy - r * 0.5, r * 0.62, r * 0.36, 0.7);
}

// GlassBall is local to this source, so this wrapper and the next give other families access to
// it. Draw the ball first, then the contents, then the shine.
void DrawGlassBall(cairo_t* cr, const Rgba& tint) {
    GlassBall(cr, tint);
}
void DrawGlassShine(cairo_t* cr) {
    GlassShine(cr);
}

void AddBubbles(Catalogue& c) {
    c.Section(
        "Bubbles (\"BubbleSprite\")",
        "The board's indexed bubble list, 1-based: a bubble kind's \"img\" column picks entry img. Every "
        "bubble is "
        "128×128 with the ball (radius 59 px) centred. Indexes 12–20 and 26–29 are left free. Colours 1..5 "
        "are "
        "red (heart), yellow (star), blue (drop), green (leaf), purple (moon): the keys \"A\"..\"E\" and the "
        "families below follow that order.");
    // These tables and the painters below are read with the same f, so a new family needs an entry
    // at the same place in each, and the loop bound must grow with them.
    const char* families[] = {"plain", "one", "J suffix", "A prefix", "J prefix"};
    // Each family takes five numbers from its first: 1 to 5, 6 to 10, 21 to 25, 30 to 34 and 35 to
    // 39. For example f = 2 and k = 3 give index 24, key "DJ".
    const int firsts[] = {1, 6, 21, 30, 35};
    const char* keys[5][5] = {{"A", "B", "C", "D", "E"},
                              {"A1", "B1", "C1", "D1", "E1"},
                              {"AJ", "BJ", "CJ", "DJ", "EJ"},
                              {"AA", "AB", "AC", "AD", "AE"},
                              {"JA", "JB", "JC", "JD", "JE"}};
    const char* looks[] = {"glossy ball", "ball in a studded gold bezel", "ball cut like a jewel",
                           "ball with candy-swirl stripes", "ball with polka dots and a white inner ring"};
    using Painter = void (*)(cairo_t*, const BubbleColour&);
    const Painter painters[] = {PlainBubble, RingBubble, JewelBubble, CandyBubble, DottedBubble};
    for (int f = 0; f < 5; ++f) {
        for (int k = 0; k < 5; ++k) {
            const BubbleColour& colour = kBubbleColours[k];
            const int index = firsts[f] + k;
            Painter paint = painters[f];
            // colour refers to an entry of the kBubbleColours table and not to a loop copy, so the
            // captured reference holds as long as the table does. paint is a plain function
            // pointer and is copied.
            c.Add({.path = "Img/Bubble/bubble_" + std::to_string(index),
                   .width = 128,
                   .height = 128,
                   .shows = std::string(colour.name) + " " + looks[f] + ", white " + colour.symbolName +
                            " (\"" + keys[f][k] + "\", family " + families[f] + ")",
                   .index = index,
                   .draw = [&colour, paint](cairo_t* cr, int, int) { paint(cr, colour); }});
        }
        // Added straight after the second family, which ends at 10, so the entries stay in index
        // order.
        if (f == 1) {
            c.Add({.path = "Img/Bubble/bubble_11",
                   .width = 128,
                   .height = 128,
                   .shows = "the flying elf's bubble: a clear soap-film ball holding a winged elf",
                   .index = 11,
                   .draw = [](cairo_t* cr, int, int) {
                       // The elf goes between the ball and the shine, which puts the highlights
                       // over it as if it were inside the glass.
                       GlassBall(cr, Rgba::Hex(0x9ad8ff));
                       DrawElf(cr, C, C + 2, 92, ElfLook{.hat = Rgba::Hex(0x3CC84B), .wings = true});
                       GlassShine(cr);
                   }});
        }
    }
    // One row per bubble that does not come in five colours. The index gives both the picture's
    // name and its place in the list, so the two cannot drift apart.
    struct Kind {
        int index;
        const char* shows;
        DrawFn draw;
    };
    // Rows run from 40 to 65 without gaps, directly after the last colour family. The painters
    // capture nothing; their colours and sizes are written out here.
    const Kind kinds[] = {
        {40, "\"BB\" bomb ball booster: black bomb with a lit fuse on a red ball",
         [](cairo_t* cr, int, int) {
             GlossySphere(cr, C, C, R, Rgba::Hex(0xE83A2A));
             DrawBomb(cr, C, C, 86);
         }},
        {41, "\"JZ\" magic sword booster: a glowing sword across a violet ball",
         [](cairo_t* cr, int, int) {
             GlossySphere(cr, C, C, R, Rgba::Hex(0x7a4ae8));
             DrawSword(cr, C, C, 96);
         }},
        {42, "\"JL\" magic elf booster: an elf with a wand on a pink ball",
         [](cairo_t* cr, int, int) {
             GlossySphere(cr, C, C, R, Rgba::Hex(0xFF6AB8));
             DrawElf(cr, C, C + 4, 96, ElfLook{.hat = Rgba::Hex(0xA24BE6), .wand = true});
         }},
        {43, "fire power bubble (bucket 2 gives \"L\"; also board fire kinds): flame on an orange ball",
         [](cairo_t* cr, int, int) { ElementBubble(cr, Rgba::Hex(0xFF7A1A), 0); }},
        {44, "lightning power bubble (bucket 1 gives \"M\"): yellow bolt on a deep blue ball",
         [](cairo_t* cr, int, int) { ElementBubble(cr, Rgba::Hex(0x2a4ad8), 1); }},
        {45, "ice power bubble (bucket 5 gives \"N\"): white snowflake on a pale cyan ball",
         [](cairo_t* cr, int, int) { ElementBubble(cr, Rgba::Hex(0x4ac8f0), 2); }},
        {46, "wood power bubble (bucket 4 gives \"O\"): sprouting log on a leaf-green ball",
         [](cairo_t* cr, int, int) { ElementBubble(cr, Rgba::Hex(0x5aa83a), 3); }},
        {47, "bomb power bubble: bomb on a dark crimson ball",
         [](cairo_t* cr, int, int) { ElementBubble(cr, Rgba::Hex(0x9a1a3a), 4); }},
        {48, "\"F\" boss-phase kind: rose quartz crystals in a pink ball",
         [](cairo_t* cr, int, int) { CrystalBubble(cr, Rgba::Hex(0xF07AB0)); }},
        {49, "\"G\" boss-phase kind: riveted steel ball with a plus plate",
         [](cairo_t* cr, int, int) { MetalBubble(cr); }},
        {50, "\"H\" stone blocker (also the third boss-phase kind): cracked grey boulder with moss",
         [](cairo_t* cr, int, int) { StoneBubble(cr); }},
        {51, "\"I\" boss-phase kind: amber ball with a honey swirl",
         [](cairo_t* cr, int, int) { AmberBubble(cr); }},
        {52, "\"J\" boss-phase kind: jade ball with a carved hexagon",
         [](cairo_t* cr, int, int) { JadeBubble(cr); }},
        {53, "\"K\" boss-phase kind: obsidian ball with glowing lava cracks",
         [](cairo_t* cr, int, int) { ObsidianBubble(cr); }},
        {54, "\"GR\" spider bubble: violet ball with a web and the spider on it",
         [](cairo_t* cr, int, int) { SpiderBubble(cr); }},
        {55, "\"HBoss\" boss body cell: green armour plates", [](cairo_t* cr, int, int) { BossCell(cr); }},
        {56,
         "small-elf bubble: empty green-tinted glass ball; the small elf figure (Img/Figure/elf_small) "
         "shakes in front",
         [](cairo_t* cr, int, int) {
             // Ball and shine are drawn with nothing between them, as the elf is a separate
             // picture placed in front.
             GlassBall(cr, Rgba::Hex(0x7ae87a));
             GlassShine(cr);
         }},
        {57,
         "big-elf bubble: empty gold-tinted glass ball; the big elf figure (Img/Figure/elf_big) shakes in "
         "front",
         [](cairo_t* cr, int, int) {
             GlassBall(cr, Rgba::Hex(0xFFD060));
             GlassShine(cr);
         }},
        {58, "\"QM\" flying elf on its own: winged elf without a bubble",
         [](cairo_t* cr, int, int) { DrawElf(cr, C, C + 4, 104, ElfLook{.wings = true}); }},
        {59, "colour-copy (mirror) bubble: chrome ball reflecting the five colours, with a hand mirror",
         [](cairo_t* cr, int, int) { MirrorBubble(cr); }},
        {60, "dye bubble: white ball with five colour dabs and a rainbow splash",
         [](cairo_t* cr, int, int) { DyeBubble(cr); }},
        {61,
         "fill bubble: cream ball with an empty dashed socket; the bucket skin (Img/Fx/fill_1..4) shows in "
         "it",
         [](cairo_t* cr, int, int) { FillBubble(cr); }},
        {62, "laser bubble: dark metal ball with a red lens and beam marks",
         [](cairo_t* cr, int, int) { LaserBubble(cr); }},
        {63, "neutral grey bubble", [](cairo_t* cr, int, int) { GreyBubble(cr); }},
        {64, "+3 shots bubble (teal, \"+3\")", [](cairo_t* cr, int, int) { ShotsBubble(cr, true); }},
        {65, "−3 shots bubble (dusky violet, \"-3\")", [](cairo_t* cr, int, int) { ShotsBubble(cr, false); }},
    };
    for (const Kind& k : kinds)
        c.Add({.path = "Img/Bubble/bubble_" + std::to_string(k.index),
               .width = 128,
               .height = 128,
               .shows = k.shows,
               .index = k.index,
               .draw = k.draw});

    c.Section("Shot-count bubbles in flight",
              "Copies that fly from a popped shot bubble to the shot counter.");
    // These two have a fixed path and no index, so they are found by name and not through the
    // numbered list.
    c.Add({.path = "Img/bubble_add3_3",
           .width = 128,
           .height = 128,
           .shows = "+3 shots bubble (same as bubble_64)",
           .draw = [](cairo_t* cr, int, int) { ShotsBubble(cr, true); }});
    c.Add({.path = "Img/bubble_minus3_3",
           .width = 128,
           .height = 128,
           .shows = "−3 shots bubble (same as bubble_65)",
           .draw = [](cairo_t* cr, int, int) { ShotsBubble(cr, false); }});
}

}  // namespace art

// Power and effect pictures: the overlays that mark a bubble's power, the under-glows, and the
// particles and bands the powers play when they go off. Overlays are centred on the bubble.
#include <cmath>
#include <string>

#include "../Catalogue.h"
#include "../Creatures.h"
#include "../Families.h"
#include "../Gloss.h"
#include "../Glyphs.h"
#include "../Rng.h"
#include "../SavedState.h"
#include "../Text.h"

namespace art {

namespace {
// Angles follow cairo's convention: 0 points right and values grow clockwise because y points
// down. That is why -kPi / 2, the top, is the usual starting angle below.
constexpr double kPi = 3.14159265358979323846;

/// Soft radial glow filling a w × h frame: `inner` at the centre fading to nothing at `reach`.
void RadialGlow(cairo_t* cr, double cx, double cy, double reach, const Rgba& inner, double hold = 0.25) {
    // The path should be empty on entry, because cairo_arc joins a line from any current point to
    // the start of the arc.
    cairo_arc(cr, cx, cy, reach, 0, 2 * kPi);
    auto g = Radial(cx, cy, 0, cx, cy, reach,
                    {{0, inner}, {hold, inner.WithAlpha(inner.a * 0.75)}, {1, inner.WithAlpha(0)}});
    FillWith(cr, g.get());
}

/// A glow that leaves the ball itself clear: transparent inside `inner`, strongest just outside
/// it, fading out by `outer`.
void RingGlow(cairo_t* cr, double cx, double cy, double inner, double outer, const Rgba& colour) {
    cairo_arc(cr, cx, cy, outer, 0, 2 * kPi);
    // The gradient starts at 0.8 * inner, so the ramp up lies just inside the rim, and the middle
    // stop puts full colour exactly at `inner`. With inner 59 and outer 79.65 the stop is 11.8 /
    // 32.45 = 0.36. `outer` must exceed `inner`, or the stop leaves the 0 to 1 range.
    auto g = Radial(cx, cy, inner * 0.8, cx, cy, outer,
                    {{0, colour.WithAlpha(0)},
                     {(inner - inner * 0.8) / (outer - inner * 0.8), colour},
                     {1, colour.WithAlpha(0)}});
    FillWith(cr, g.get());
}

/// A tongue of flame rooted at (x, y) leaning along `angle` (0 = up).
void Tongue(cairo_t* cr, double x, double y, double len, double width, double angle) {
    SavedState keep(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    // The outline stands on a base from -width to width at y = 0 and rises to a tip at (0.15 *
    // width, -len). The off-centre tip gives the flame its curl.
    auto path = [=](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, -width, 0);
        cairo_curve_to(c, -width, -len * 0.45, width * 0.2, -len * 0.55, width * 0.15, -len);
        cairo_curve_to(c, width * 0.9, -len * 0.6, width * 1.1, -len * 0.3, width, 0);
        cairo_close_path(c);
    };
    path(cr);
    auto g = Linear(
        0, 0, 0, -len,
        {{0, Rgba::Hex(0xFF4A10, 0.95)}, {0.55, Rgba::Hex(0xFF9A1A, 0.9)}, {1, Rgba::Hex(0xFFE040, 0.8)}});
    FillWith(cr, g.get());
    // Scaling about the root lets the same outline serve as the pale core: half as wide, 0.55 as
    // tall, and still standing on the same base. The scale ends with `keep`.
    cairo_scale(cr, 0.5, 0.55);
    path(cr);
    Fill(cr, Rgba::Hex(0xFFF2A0, 0.85));
}

// In the overlays `c` is the centre on both axes and `r` the ball radius. The glow goes down
// first, then tongues rooted slightly inside the rim, then loose sparks above. One generator feeds
// tongues and sparks, so changing the tongue count also moves the sparks.
void FireOverlay(cairo_t* cr, double c, double r) {
    RingGlow(cr, c, c, r, r * 1.35, Rgba::Hex(0xFF7A10, 0.6));
    Rng rng(41);
    for (int i = 0; i < 14; ++i) {
        // Subtracting 6.5 centres the fourteen tongues on the top. At 0.38 rad apart they reach
        // about 141 degrees to either side, leaving roughly 77 degrees at the bottom bare.
        const double a = -kPi / 2 + (i - 6.5) * 0.38;
        // Tongues shorten away from the top, down to 0.805 of their drawn length for the outermost
        // pair. The longest possible one ends near 79 px from the centre when r is 59, just inside
        // the 80 px half frame.
        const double len = r * rng.Range(0.32, 0.46) * (1 - std::abs(i - 6.5) * 0.03);
        // Tongue takes 0 as up while `a` is measured from the right, so a quarter turn is added to
        // make the flame point outwards.
        Tongue(cr, c + std::cos(a) * r * 0.88, c + std::sin(a) * r * 0.88, len, r * 0.16, a + kPi / 2);
    }
    for (int i = 0; i < 6; ++i) {
        const double a = rng.Range(-kPi * 0.9, -kPi * 0.1), d = r * rng.Range(1.1, 1.2);
        Circle(cr, c + std::cos(a) * d, c + std::sin(a) * d, rng.Range(2, 4));
        Fill(cr, Rgba::Hex(0xFFD040, 0.9));
    }
}

/// A jagged bolt from a to b; `seed` changes its zigzag.
void Zigzag(cairo_t* cr, Point a, Point b, int steps, double jitter, std::uint32_t seed) {
    Rng rng(seed);
    const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy), nx = -dy / len, ny = dx / len;
    cairo_move_to(cr, a.x, a.y);
    for (int i = 1; i < steps; ++i) {
        const double t = double(i) / steps, off = rng.Range(-jitter, jitter);
        cairo_line_to(cr, a.x + dx * t + nx * off, a.y + dy * t + ny * off);
    }
    cairo_line_to(cr, b.x, b.y);
}

// Three passes follow the same line: a blue glow, a yellow body and a white core. Each calls
// Zigzag with the same seed, steps and jitter, which is what makes the layers coincide; a
// different value in one pass would split the bolt. With width 2.6 the strokes are 6.5, 4.16 and
// 1.82 px.
void BoltStroke(cairo_t* cr, Point a, Point b, int steps, double jitter, std::uint32_t seed, double width) {
    Glow(
        cr,
        [&](cairo_t* c) {
            // This callback strokes the line itself, because an open zigzag is a line with a width
            // and not an area to fill.
            Zigzag(c, a, b, steps, jitter, seed);
            cairo_set_line_width(c, width * 2.5);
            cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(c);
        },
        width * 5, Rgba::Hex(0x6ab8ff, 0.9));
    Zigzag(cr, a, b, steps, jitter, seed);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    StrokeRound(cr, Rgba::Hex(0xFFF06A), width * 1.6);
    Zigzag(cr, a, b, steps, jitter, seed);
    StrokeRound(cr, Rgba::White(), width * 0.7);
}

// Five bolts stand 72 degrees apart over a blue rim. Each starts inside the ball at 0.7 r and ends
// outside at 1.3 r, about 20 degrees further round, so the bolts slant in the same direction.
void LightningOverlay(cairo_t* cr, double c, double r) {
    RingGlow(cr, c, c, r, r * 1.35, Rgba::Hex(0x5aa8ff, 0.7));
    Circle(cr, c, c, r * 0.98);
    Stroke(cr, Rgba::Hex(0xaad8ff, 0.7), 3);
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * kPi / 5 - kPi / 2 + 0.3;
        const Point p0{c + std::cos(a) * r * 0.7, c + std::sin(a) * r * 0.7};
        const Point p1{c + std::cos(a + 0.35) * r * 1.3, c + std::sin(a + 0.35) * r * 1.3};
        // The seed changes with i; with one shared seed the five bolts would be rotated copies of
        // the same zigzag.
        BoltStroke(cr, p0, p1, 5, r * 0.12, 70 + i, 2.6);
    }
}

void IceOverlay(cairo_t* cr, double c, double r) {
    // Frosted shell with crystals standing on the rim.
    Ring(cr, c, c, r * 1.02, r * 0.8);
    // Even-odd keeps the frost on the rim, and the gradient fades it in from nothing at 0.8 r to
    // 0.75 alpha at 1.02 r. The rule is put back before the shards, which expect normal winding.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    auto frost =
        Radial(c, c, r * 0.8, c, c, r * 1.02, {{0, Rgba::Hex(0xd8f8ff, 0)}, {1, Rgba::Hex(0xe8fcff, 0.75)}});
    FillWith(cr, frost.get());
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (int i = 0; i < 9; ++i) {
        // Shards alternate between 0.33 r and 0.24 r. With nine of them the first and last are
        // both long, so two long ones stand side by side.
        const double a = i * 2 * kPi / 9 + 0.2, len = r * (i % 2 ? 0.24 : 0.33);
        SavedState keep(cr);
        cairo_translate(cr, c + std::cos(a) * r * 0.92, c + std::sin(a) * r * 0.92);
        // After this turn local -y points away from the ball, so a shard can be described as
        // standing upright on the origin. `keep` is inside the loop, so the next shard starts from
        // unturned axes.
        cairo_rotate(cr, a + kPi / 2);
        auto shard = [=](cairo_t* k) {
            // The fourth point lies 0.08 r behind the root, which makes the shard a kite with its
            // foot sunk into the frost.
            Polygon(k, {{-r * 0.08, 0}, {0, -len}, {r * 0.08, 0}, {0, r * 0.08}});
        };
        shard(cr);
        auto g = Linear(
            -r * 0.08, 0, r * 0.08, 0,
            {{0, Rgba::Hex(0xffffff, 0.95)}, {0.5, Rgba::Hex(0xb8eeff, 0.9)}, {1, Rgba::Hex(0x6ac8f0, 0.9)}});
        FillWith(cr, g.get(), true);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        Stroke(cr, Rgba::Hex(0x2a7ab0, 0.9), 1.4);
    }
    DrawSnowflake(cr, c + r * 0.62, c - r * 0.62, r * 0.42, Rgba::White());
}

void WoodOverlay(cairo_t* cr, double c, double r) {
    // A vine twining round the ball with leaves.
    auto vine = [=](cairo_t* k) {
        // Forty-eight short lines trace one full turn from the top. The radius waves three times
        // between 0.89 r and 1.03 r, and the sine is zero at both ends, so the vine meets itself
        // without a step.
        for (int i = 0; i <= 48; ++i) {
            const double t = i / 48.0, a = -kPi / 2 + t * 2 * kPi;
            const double rr = r * (0.96 + 0.07 * std::sin(t * 6 * kPi));
            const double x = c + std::cos(a) * rr, y = c + std::sin(a) * rr;
            i == 0 ? cairo_move_to(k, x, y) : cairo_line_to(k, x, y);
        }
    };
    // The dark 7 px stroke under the green 4 px one leaves a 1.5 px outline on either side; the
    // lambda is run again to lay the same path for the second stroke.
    vine(cr);
    StrokeRound(cr, Rgba::Hex(0x2a5a10), 7);
    vine(cr);
    StrokeRound(cr, Rgba::Hex(0x7ac83a), 4);
    for (int i = 0; i < 7; ++i) {
        const double a = i * 2 * kPi / 7 - kPi / 3;
        ShapeStyle leaf = StyleFrom(palette::kLeafGreen, 1.4);
        leaf.shadowBlur = 3;
        const double x = c + std::cos(a) * r * 1.08, y = c + std::sin(a) * r * 1.08;
        // Leaves point outwards and are tipped 0.6 rad to one side or the other in turn, so they
        // look grown and not like spokes of a wheel.
        GlossyShape(
            cr, [=](cairo_t* k) { Leaf(k, x, y, r * 0.36, a + kPi / 2 + (i % 2 ? 0.6 : -0.6)); }, leaf);
    }
}

void LaserOverlay(cairo_t* cr, double c, double r) {
    RingGlow(cr, c, c, r, r * 1.35, Rgba::Hex(0xFF2050, 0.55));
    Circle(cr, c, c, r * 1.05);
    Stroke(cr, Rgba::Hex(0xFF3A5A, 0.9), 3);
    // The outer ring is drawn 6 px on and 8 px off. The dash pattern is lasting cairo state, so it
    // is cleared below before the ticks; otherwise they would be broken up as well.
    double dash[] = {6, 8};
    cairo_set_dash(cr, dash, 2, 0);
    Circle(cr, c, c, r * 1.17);
    Stroke(cr, Rgba::Hex(0xFF8AA0, 0.8), 2.5);
    cairo_set_dash(cr, nullptr, 0, 0);
    for (int i = 0; i < 4; ++i) {
        const double a = i * kPi / 2;
        // The four ticks run from 0.9 r to 1.3 r and so cross both the solid ring at 1.05 r and
        // the dashed one at 1.17 r. They gather in one path and are stroked once.
        cairo_move_to(cr, c + std::cos(a) * r * 0.9, c + std::sin(a) * r * 0.9);
        cairo_line_to(cr, c + std::cos(a) * r * 1.3, c + std::sin(a) * r * 1.3);
    }
    StrokeRound(cr, Rgba::Hex(0xFFE0E8), 3.5);
}

void BombOverlay(cairo_t* cr, double c, double r) {
    RingGlow(cr, c, c, r, r * 1.35, Rgba::Hex(0xFF5A1A, 0.6));
    Circle(cr, c, c, r * 1.02);
    Stroke(cr, Rgba::Hex(0xFF7A2A, 0.85), 3.5);
    // Both sparks sit on the upper right, the large one first and a half-size one a little lower
    // and further out, so the smaller stays visible where they meet.
    Twinkle(cr, c + r * 0.78, c - r * 0.82, r * 0.6, Rgba::Hex(0xFFB020));
    Twinkle(cr, c + r * 0.95, c - r * 0.5, r * 0.3, Rgba::Hex(0xFFE060));
}

// A ray is a triangle with its base on the `inner` circle and its tip on `outer`. `width` is half
// the base angle in radians, so it must stay below kPi / count to keep neighbours apart: 12 rays
// allow 0.26 and Halo uses 0.09. One radial gradient fades the whole set towards the tips.
void Rays(cairo_t* cr, double c, double inner, double outer, int count, const Rgba& colour, double width) {
    for (int i = 0; i < count; ++i) {
        const double a = i * 2 * kPi / count;
        cairo_move_to(cr, c + std::cos(a - width) * inner, c + std::sin(a - width) * inner);
        cairo_line_to(cr, c + std::cos(a) * outer, c + std::sin(a) * outer);
        cairo_line_to(cr, c + std::cos(a + width) * inner, c + std::sin(a + width) * inner);
        cairo_close_path(cr);
    }
    auto g = Radial(c, c, inner, c, c, outer, {{0, colour}, {1, colour.WithAlpha(0)}});
    FillWith(cr, g.get());
}

// Glow, rays and rim scale together, and nothing passes 1.5 * r. That limits r to a third of the
// frame size: 52 gives 78 px in a 160 px frame, and 60 gives 90 px in a 192 px one.
void Halo(cairo_t* cr, double c, double r, const Rgba& colour) {
    RingGlow(cr, c, c, r * 0.9, r * 1.5, colour.WithAlpha(0.7));
    Rays(cr, c, r * 0.9, r * 1.5, 12, colour.Lighter(0.4).WithAlpha(0.7), 0.09);
    Circle(cr, c, c, r * 1.0);
    Stroke(cr, colour.Lighter(0.6).WithAlpha(0.9), 3);
}

void EnergyGlow(cairo_t* cr, double c, double r, const Rgba& colour) {
    RadialGlow(cr, c, c, r * 1.35, colour.WithAlpha(0.85), 0.55);
    Ring(cr, c, c, r * 1.12, r * 0.95);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Fill(cr, colour.Lighter(0.5).WithAlpha(0.75));
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Seeding from the colour gives the skins different twinkle patterns that are still the same
    // on each run. Green is not part of the seed, so two colours that differ only there would
    // share a pattern.
    Rng rng(static_cast<std::uint32_t>(colour.r * 1000 + colour.b * 100));
    for (int i = 0; i < 10; ++i) {
        const double a = rng.Range(0, 2 * kPi), d = r * rng.Range(1.05, 1.3);
        Twinkle(cr, c + std::cos(a) * d, c + std::sin(a) * d, rng.Range(6, 12), colour.Lighter(0.5));
    }
}

// `elements` may be at most 4, the number of entries in `cols`. The circle is split evenly from
// the top, and an arc in its own colour with a bead at the middle marks each share, over a common
// white glow.
void ElementsGlow(cairo_t* cr, double c, double r, int elements) {
    const Rgba cols[] = {Rgba::Hex(0xFF6A1A), Rgba::Hex(0xFFE23A), Rgba::Hex(0x6ad8ff), Rgba::Hex(0x5ad83a)};
    RingGlow(cr, c, c, r * 0.95, r * 1.45, Rgba::White(0.65));
    for (int i = 0; i < elements; ++i) {
        const double a0 = i * 2 * kPi / elements - kPi / 2;
        SavedState keep(cr);
        cairo_new_sub_path(cr);
        // An arc fills 0.82 of its share and the rest is the gap: with three elements 98.4 of 120
        // degrees, with four 73.8 of 90. The new sub-path stops cairo from joining a line to the
        // arc's start.
        cairo_arc(cr, c, c, r * 1.12, a0, a0 + 2 * kPi / elements * 0.82);
        StrokeRound(cr, cols[i].WithAlpha(0.9), 9);
        cairo_new_sub_path(cr);
        cairo_arc(cr, c, c, r * 1.12, a0, a0 + 2 * kPi / elements * 0.82);
        StrokeRound(cr, cols[i].Lighter(0.6), 3.5);
        // Half the arc's sweep, not half the share, so the bead lands in the middle of the visible
        // arc.
        const double am = a0 + kPi / elements * 0.82;
        GlossySphere(cr, c + std::cos(am) * r * 1.12, c + std::sin(am) * r * 1.12, 9, cols[i]);
    }
}

void PopRing(cairo_t* cr, double c, int frame) {
    // Frames 1..4: the ring widens and thins, the droplets fly out and fade.
    const double t = frame / 4.0;
    // With t from 0.25 to 1, the radius grows from 37 to 64 px, alpha falls from 1 to 0.4 and the
    // width shrinks from 12.6 to 5.4 px. The alpha term subtracts 0.25 so that frame 1 starts
    // fully opaque.
    const double rr = 28 + 36 * t, alpha = 1.0 - 0.6 * (t - 0.25) / 0.75, width = 12 * (1.25 - 0.8 * t);
    Circle(cr, c, c, rr);
    Stroke(cr, Rgba::White(alpha * 0.9), width);
    Circle(cr, c, c, rr);
    Stroke(cr, Rgba::Hex(0xe8f4ff, alpha), width * 0.45);
    for (int i = 0; i < 8; ++i) {
        // Droplets keep ahead of the ring, at 47 px from the centre in frame 1 and 80 px in frame
        // 4, while their radius drops from 6.75 to 3.6 px. That still fits the 96 px half frame.
        const double a = i * kPi / 4 + 0.2, d = rr + 8 + 8 * t;
        Circle(cr, c + std::cos(a) * d, c + std::sin(a) * d, 6 * (1.3 - 0.7 * t));
        Fill(cr, Rgba::White(alpha));
    }
    // The central flash belongs to the first frame alone, as the moment of the pop; later frames
    // leave the middle empty.
    if (frame == 1) RadialGlow(cr, c, c, 40, Rgba::White(0.8), 0.3);
}

void Explosion(cairo_t* cr, double c, double r) {
    RadialGlow(cr, c, c, r, Rgba::Hex(0xFF8A1A, 0.6), 0.45);
    // Even steps are tips at 0.85 r and odd ones valleys at 0.55 r, about 12.9 degrees apart,
    // which gives fourteen spikes. The sine varies them by up to 10 percent. It depends on the
    // step and not on `scale`, so the three nested bursts keep their spikes in line.
    auto burst = [=](cairo_t* k, double scale) {
        cairo_new_sub_path(k);
        const int n = 14;
        for (int i = 0; i <= n * 2; ++i) {
            const double a = i * kPi / n,
                         rr = (i % 2 ? 0.55 : 0.85) * r * scale * (1 + 0.1 * std::sin(i * 2.3));
            const double x = c + std::cos(a) * rr, y = c + std::sin(a) * rr;
            i == 0 ? cairo_move_to(k, x, y) : cairo_line_to(k, x, y);
        }
        cairo_close_path(k);
    };
    burst(cr, 1.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The true argument keeps the path after filling, since the outline on the next line strokes
    // that same path.
    Fill(cr, Rgba::Hex(0xFF5A10, 0.95), true);
    Stroke(cr, Rgba::Hex(0xC02A00), 3);
    burst(cr, 0.72);
    Fill(cr, Rgba::Hex(0xFFB020));
    burst(cr, 0.45);
    Fill(cr, Rgba::Hex(0xFFF4B0));
    Rng rng(17);
    // Dark lumps are scattered near the outer edge last, so they lie over both the glow and the
    // burst.
    for (int i = 0; i < 12; ++i) {
        const double a = rng.Range(0, 2 * kPi), d = r * rng.Range(0.85, 0.98);
        Circle(cr, c + std::cos(a) * d, c + std::sin(a) * d, rng.Range(3, 7));
        Fill(cr, Rgba::Hex(0x5a4a48, 0.85));
    }
}

void FireBand(cairo_t* cr, int w, int h) {
    // Tileable left to right: flames are placed on a period that divides the width.
    auto base = Vertical(
        0, h,
        {{0, Rgba::Hex(0xFF7A10, 0)}, {0.45, Rgba::Hex(0xFF7A10, 0.5)}, {1, Rgba::Hex(0xFF3A00, 0.85)}});
    cairo_rectangle(cr, 0, h * 0.3, w, h * 0.7);
    FillWith(cr, base.get());
    Rng rng(8);
    // Spacing comes from w / n, an integer division: 256 / 8 gives 32 px and a tongue half-width
    // of 14.4 px. A width that is not a multiple of 8 would make the tongues slightly narrower
    // than their spacing calls for.
    const int n = 8;
    for (int pass = 0; pass < 2; ++pass)
        for (int i = -1; i <= n; ++i) {
            // Running i from -1 to n adds tongues around both edges, so the flames do not thin out
            // there. The second pass is moved half a period, to 32, 64 and so on between the first
            // pass's 16, 48, and is a quarter shorter, which puts a lower row in front.
            const double x = (i + 0.5 + pass * 0.5) * w / n;
            Tongue(cr, x, h - 4, h * rng.Range(0.6, 0.9) * (pass ? 0.75 : 1), w / n * 0.45,
                   rng.Range(-0.15, 0.15));
        }
}

void Zap(cairo_t* cr, int w, int h) {
    cairo_rectangle(cr, 0, 0, w, h);
    auto haze = Vertical(
        0, h, {{0, Rgba::Hex(0x5aa8ff, 0)}, {0.5, Rgba::Hex(0x5aa8ff, 0.45)}, {1, Rgba::Hex(0x5aa8ff, 0)}});
    FillWith(cr, haze.get());
    // Both bolts start and end at mid height, and Zigzag leaves end points unshifted, so segments
    // laid end to end connect. The second is thinner, has more kinks and its own seed, and so
    // wanders across the first one.
    BoltStroke(cr, {0, h / 2.0}, {double(w), h / 2.0}, 10, h * 0.28, 5, 4.5);
    BoltStroke(cr, {0, h / 2.0}, {double(w), h / 2.0}, 14, h * 0.22, 6, 2);
}

void WoodColumn(cairo_t* cr, int w, int h) {
    // A climbing trunk, tileable top to bottom.
    const double cx = w / 2.0;
    cairo_rectangle(cr, cx - w * 0.28, 0, w * 0.56, h);
    // The bark is shaded only across the trunk and is the same at each height, so its top and
    // bottom edges match when segments are stacked.
    auto bark = Linear(cx - w * 0.28, 0, cx + w * 0.28, 0,
                       {{0, Rgba::Hex(0x6a3a14)},
                        {0.3, Rgba::Hex(0xb8743a)},
                        {0.7, Rgba::Hex(0x9a5a28)},
                        {1, Rgba::Hex(0x5a2a08)}});
    FillWith(cr, bark.get());
    for (int i = 0; i < 8; ++i) {
        // Grain lines come every 32 px from y = 8 to 232 when h is 256. Their curves stray at most
        // 6 px from that, so none of them touches the top or bottom edge and gets cut at a joint.
        const double y = i * h / 8.0 + 8;
        cairo_move_to(cr, cx - w * 0.2, y);
        cairo_curve_to(cr, cx - w * 0.05, y + 6, cx + w * 0.05, y - 4, cx + w * 0.2, y + 4);
    }
    StrokeRound(cr, Rgba::Hex(0x4a2408, 0.6), 2.2);
    for (int i = 0; i < 4; ++i) {
        const double y = (i + 0.5) * h / 4.0;
        // Leaves alternate left and right, starting on the left. Their root at 0.3 w from the
        // middle is just outside the bark edge at 0.28 w.
        const int side = i % 2 ? 1 : -1;
        ShapeStyle leaf = StyleFrom(palette::kLeafGreen, 1.6);
        leaf.shadowBlur = 3;
        GlossyShape(
            cr, [=](cairo_t* k) { Leaf(k, cx + side * w * 0.3, y, w * 0.4, side * kPi / 3); }, leaf);
    }
}

// Colour changes only from top to bottom, so the segment can be stretched to any length without
// visible distortion. The bright core takes the middle 0.32 of the height, about 15 px of 48, over
// a glow that fades to nothing at the upper and lower edges.
void LaserBeam(cairo_t* cr, int w, int h) {
    const double cy = h / 2.0;
    cairo_rectangle(cr, 0, 0, w, h);
    auto glow = Vertical(
        0, h, {{0, Rgba::Hex(0xFF2050, 0)}, {0.5, Rgba::Hex(0xFF2050, 0.7)}, {1, Rgba::Hex(0xFF2050, 0)}});
    FillWith(cr, glow.get());
    cairo_rectangle(cr, 0, cy - h * 0.16, w, h * 0.32);
    auto core =
        Vertical(cy - h * 0.16, cy + h * 0.16,
                 {{0, Rgba::Hex(0xFF6A8A, 0.9)}, {0.5, Rgba::Hex(0xFFF4F8)}, {1, Rgba::Hex(0xFF6A8A, 0.9)}});
    FillWith(cr, core.get());
}

void Firework(cairo_t* cr, double c, double r) {
    const Rgba cols[] = {Rgba::Hex(0xFF5A8A), Rgba::Hex(0xFFD040), Rgba::Hex(0x5AD8FF), Rgba::Hex(0x8AF05A)};
    RadialGlow(cr, c, c, r * 0.5, Rgba::White(0.7), 0.2);
    for (int i = 0; i < 16; ++i) {
        // Sixteen streaks leave a clear middle of 0.25 r and alternate between 0.95 r and 0.8 r.
        // Colours repeat every four, so the first and third colours get the long streaks and the
        // second and fourth the short ones.
        const double a = i * kPi / 8, d0 = r * 0.25, d1 = r * (i % 2 ? 0.8 : 0.95);
        cairo_move_to(cr, c + std::cos(a) * d0, c + std::sin(a) * d0);
        cairo_line_to(cr, c + std::cos(a) * d1, c + std::sin(a) * d1);
        // The stroke is inside the loop because neighbouring streaks differ in colour and cannot
        // share a path.
        StrokeRound(cr, cols[i % 4].WithAlpha(0.9), 4);
        Circle(cr, c + std::cos(a) * d1, c + std::sin(a) * d1, 4.5);
        Fill(cr, cols[i % 4].Lighter(0.5));
    }
    Twinkle(cr, c, c, r * 0.5, Rgba::White());
}

void FillSkin(cairo_t* cr, double c, int code) {
    // Fill-bubble skins 1..4 show the bucket they feed: 1 = bucket 1 (lightning), 2 = bucket 2
    // (fire), 3 = bucket 4 (wood), 4 = bucket 5 (ice).
    const Rgba bands[] = {Rgba::Hex(0x4a6ae8), Rgba::Hex(0xFF6A1A), Rgba::Hex(0x4CC43A), Rgba::Hex(0x4ac8f0)};
    // `code` must be 1 to 4: the array is indexed before the switch, so the default branch serves
    // 4 and gives no cover for other values. The bucket goes first and the element icon is laid
    // over it.
    DrawBucketIcon(cr, c, c + 6, 60, bands[code - 1]);
    switch (code) {
        case 1:
            DrawBoltIcon(cr, c, c - 10, 34);
            break;
        case 2:
            DrawFlame(cr, c, c - 10, 32);
            break;
        case 3: {
            ShapeStyle leaf = StyleFrom(palette::kLeafGreen, 1.5);
            leaf.shadowBlur = 2;
            GlossyShape(
                cr, [=](cairo_t* k) { Leaf(k, c, c - 12, 30, 0.3); }, leaf);
            break;
        }
        default:
            DrawSnowflake(cr, c, c - 10, 32, Rgba::White());
            break;
    }
}

void Flash(cairo_t* cr, double c, double r) {
    RadialGlow(cr, c, c, r, Rgba::White(0.95), 0.35);
    Rays(cr, c, r * 0.2, r, 8, Rgba::White(0.8), 0.12);
}

// Builds a square picture under Img/Fx. The callbacks passed in mostly place things by fixed
// numbers, so changing `size` means changing the centre and radius in the callback as well. Strips
// that are not square, or that need toEdges, are filled in by hand in AddEffects.
Picture Fx(std::string name, int size, std::string shows, DrawFn draw) {
    return {.path = "Img/Fx/" + std::move(name),
            .width = size,
            .height = size,
            .shows = std::move(shows),
            .draw = std::move(draw)};
}

}  // namespace

// Pictures are added in two sections, and the callbacks run later with nothing but what they
// captured. Locals such as the colour arrays are therefore copied into them by value.
void AddEffects(Catalogue& c) {
    c.Section("Power overlays",
              "Drawn in front of a bubble, centred on it. The 160×160 overlays reach 16 px beyond the 128 px "
              "ball on every "
              "side, so place them at the bubble's centre, not its corner.");
    // Centre 80 and radius 59 are shared by the six element and bomb overlays. Their glows end at
    // 1.35 * 59 = 79.65 px, just inside the 80 px half frame, so a larger radius would clip them.
    c.Add(Fx("fire", 160, "fire power (fx_skillhuo): flame tongues round the top of the ball and a warm glow",
             [](cairo_t* cr, int, int) { FireOverlay(cr, 80, 59); }));
    c.Add(Fx("lightning", 160, "lightning power (fx_skilldian): a blue spark ring with five bolts",
             [](cairo_t* cr, int, int) { LightningOverlay(cr, 80, 59); }));
    c.Add(Fx("ice", 160, "ice power (fx_skillbing): frosted rim with ice shards and a snowflake",
             [](cairo_t* cr, int, int) { IceOverlay(cr, 80, 59); }));
    c.Add(Fx("wood", 160, "wood power (fx_skillmu): a leafy vine twining round the ball",
             [](cairo_t* cr, int, int) { WoodOverlay(cr, 80, 59); }));
    c.Add(Fx("laser", 160, "laser power (fx_skilljiguang): red targeting rings and cross ticks",
             [](cairo_t* cr, int, int) { LaserOverlay(cr, 80, 59); }));
    c.Add(Fx("bomb", 160, "bomb power (fx_zd_obj): orange warning ring with fuse sparks",
             [](cairo_t* cr, int, int) { BombOverlay(cr, 80, 59); }));
    c.Add(Fx("magic_sword", 160, "magic sword (fx_mfjz_obj): a glowing sword over a blue halo",
             [](cairo_t* cr, int, int) {
                 // The halo radius is 52 and not 59, because Halo reaches out to 1.5 times its
                 // radius: 78 px fits this frame, 88.5 px would not.
                 Halo(cr, 80, 52, Rgba::Hex(0x6a8aff));
                 DrawSword(cr, 80, 80, 120);
             }));
    c.Add(Fx("magic_elf", 160,
             "magic elf (fx_mfjl_obj): the wand elf in a pink halo (its bubble picture is hidden)",
             [](cairo_t* cr, int, int) {
                 Halo(cr, 80, 52, Rgba::Hex(0xFF6AC8));
                 DrawElf(cr, 80, 84, 112, ElfLook{.hat = Rgba::Hex(0xA24BE6), .wand = true});
             }));
    c.Add(Fx("colour_copy", 160, "colour copy (fx_skilljingxiang): a rainbow shimmer ring with mirror glints",
             [](cairo_t* cr, int, int) {
                 // Five 72 degree arcs meet end to end to make the full ring, one per bubble
                 // colour. A thin white line over them ties the ring together.
                 for (int i = 0; i < 5; ++i) {
                     cairo_new_sub_path(cr);
                     cairo_arc(cr, 80, 80, 64, i * 2 * kPi / 5, (i + 1) * 2 * kPi / 5);
                     StrokeRound(cr, kBubbleColours[i].base.Lighter(0.3).WithAlpha(0.85), 7);
                 }
                 Circle(cr, 80, 80, 64);
                 Stroke(cr, Rgba::White(0.6), 2);
                 Twinkle(cr, 124, 42, 24, Rgba::White());
                 Twinkle(cr, 36, 122, 18, Rgba::White());
             }));
    c.Add(Fx("colour_copy_burst", 160, "colour copy taking a colour (its \"add\" play): rainbow flash rays",
             [](cairo_t* cr, int, int) {
                 for (int i = 0; i < 5; ++i) {
                     SavedState keep(cr);
                     // Moving to the centre, turning and moving back rotates about (80, 80), which
                     // Rays needs since it works in frame coordinates. Each colour has three rays
                     // 120 degrees apart; the five 72 degree turns interleave them into fifteen
                     // evenly spaced rays, 24 degrees apart.
                     cairo_translate(cr, 80, 80);
                     cairo_rotate(cr, i * 2 * kPi / 5);
                     cairo_translate(cr, -80, -80);
                     Rays(cr, 80, 20, 78, 3, kBubbleColours[i].base.Lighter(0.3), 0.1);
                 }
                 // The white flash goes on top and hides the rays' inner ends, which start 20 px
                 // from the centre.
                 Flash(cr, 80, 40);
             }));
    c.Add(Fx("dye", 160, "dye power (fx_ganran_dye_obj): paint drops in five colours orbiting the ball",
             [](cairo_t* cr, int, int) {
                 for (int i = 0; i < 5; ++i) {
                     // Drops sit 72 degrees apart starting from the top, 58 px out, which places
                     // them on the rim of the ball.
                     const double a = i * 2 * kPi / 5 - kPi / 2;
                     ShapeStyle st = StyleFrom(kBubbleColours[i].base, 1.6);
                     st.shadowBlur = 3;
                     const double x = 80 + std::cos(a) * 58, y = 80 + std::sin(a) * 58;
                     GlossyShape(
                         cr, [=](cairo_t* k) { Drop(k, x, y, 24); }, st);
                 }
             }));
    c.Add(Fx("dye_flash", 160, "dye reaching a bubble: a soft rainbow flash", [](cairo_t* cr, int, int) {
        Circle(cr, 80, 80, 70);
        auto g = Radial(80, 80, 0, 80, 80, 70,
                        {{0, Rgba::White(0.95)},
                         {0.4, Rgba::Hex(0xFFD0F0, 0.7)},
                         {0.7, Rgba::Hex(0xa0e0ff, 0.45)},
                         {1, Rgba::Hex(0xa0ffa0, 0)}});
        FillWith(cr, g.get());
    }));
    c.Add(Fx("spider", 128,
             "spider figure (fx_zhizhu_obj) standing on its bubble; the poses are transforms of it",
             [](cairo_t* cr, int, int) { DrawSpider(cr, 64, 66, 120); }));
    c.Add(Fx("web_shot", 64, "web ball a spider shoots at a bubble", [](cairo_t* cr, int, int) {
        Glow(
            cr, [](cairo_t* k) { Circle(k, 32, 32, 22); }, 12, Rgba::Hex(0x8a7ab8, 0.7));
        Circle(cr, 32, 32, 22);
        // The gradient's inner circle is shifted to (26, 26), up and left of the ball's centre, so
        // the highlight makes the flat disc look round.
        auto ball = Radial(26, 26, 2, 32, 32, 22, {{0, Rgba::White()}, {1, Rgba::Hex(0xd8dcf0)}});
        FillWith(cr, ball.get(), true);
        Stroke(cr, Rgba::Hex(0x6a6a8a), 2);
        // Four lines through the centre, 45 degrees apart, give eight spokes. They stop at 21 px,
        // inside the 22 px outline.
        for (int i = 0; i < 4; ++i) {
            cairo_move_to(cr, 32 + std::cos(i * kPi / 4) * 21, 32 + std::sin(i * kPi / 4) * 21);
            cairo_line_to(cr, 32 - std::cos(i * kPi / 4) * 21, 32 - std::sin(i * kPi / 4) * 21);
        }
        Circle(cr, 32, 32, 8);
        Circle(cr, 32, 32, 15);
        Stroke(cr, Rgba::Hex(0x8a90b0), 1.6);
    }));
    c.Add(Fx("fill_marker", 160, "fill power marker (fx_tianchong_obj): golden dashed ring round the socket",
             [](cairo_t* cr, int, int) {
                 RingGlow(cr, 80, 80, 59, 78, palette::kGold.WithAlpha(0.6));
                 double dash[] = {10, 7};
                 // The dash pattern applies to later strokes too, so it is cleared once the ring
                 // is done.
                 cairo_set_dash(cr, dash, 2, 0);
                 Circle(cr, 80, 80, 64);
                 StrokeRound(cr, palette::kGold, 5);
                 cairo_set_dash(cr, nullptr, 0, 0);
             }));
    // These names are indexed like `bands` in FillSkin and must keep the same order, or the
    // description will name a different bucket from the one drawn.
    const char* fillNames[] = {"bucket 1 (lightning)", "bucket 2 (fire)", "bucket 4 (wood)",
                               "bucket 5 (ice)"};
    for (int k = 1; k <= 4; ++k)
        c.Add(Fx("fill_" + std::to_string(k), 128,
                 "fill bubble skin \"" + std::to_string(k) + "\": the bucket it feeds, " + fillNames[k - 1],
                 [k](cairo_t* cr, int, int) { FillSkin(cr, 64, k); }));
    // With r = 64 the glow ends at 1.45 * 64 = 92.8 px, within the 96 px half frame.
    c.Add(Fx("glow_3", 192,
             "three-element glow: white halo with three element arcs (fire, lightning, ice colours)",
             [](cairo_t* cr, int, int) { ElementsGlow(cr, 96, 64, 3); }));
    c.Add(Fx("glow_4", 192, "four-element glow: white halo with four element arcs",
             [](cairo_t* cr, int, int) { ElementsGlow(cr, 96, 64, 4); }));
    // Colours and names are parallel arrays read with k - 1, and the under-glows and the flying
    // balls both use them, so an energy type looks alike in both places.
    const Rgba energy[] = {Rgba::Hex(0x5a7aff), Rgba::Hex(0xFF7A1A), Rgba::Hex(0x5ad83a),
                           Rgba::Hex(0x4ad8ff)};
    const char* energyNames[] = {"blue (bucket 1)", "orange (bucket 2)", "green (bucket 4)",
                                 "cyan (bucket 5)"};
    // `col` is copied into the callback because `energy` is a local array that is gone once
    // AddEffects returns.
    for (int k = 1; k <= 4; ++k)
        c.Add(Fx("energy_skill" + std::to_string(k), 192,
                 "energy under-glow skin \"skill" + std::to_string(k) +
                     "\" drawn behind the bubble: " + energyNames[k - 1],
                 [k, col = energy[k - 1]](cairo_t* cr, int, int) { EnergyGlow(cr, 96, 59, col); }));
    for (int k = 1; k <= 4; ++k)
        c.Add(Fx("energy_ball_" + std::to_string(k), 64,
                 "energy ball of type " + std::to_string(k) + " flying to its bucket: " + energyNames[k - 1],
                 [col = energy[k - 1]](cairo_t* cr, int, int) {
                     RadialGlow(cr, 32, 32, 31, col.WithAlpha(0.7), 0.4);
                     GlossySphere(cr, 32, 32, 14, col.Lighter(0.2));
                 }));
    c.Add(Fx("magic_glow", 192, "magic glow (G_fx_mofa_light) behind sword, elf and bomb shots: violet rays",
             [](cairo_t* cr, int, int) {
                 RadialGlow(cr, 96, 96, 90, Rgba::Hex(0xC86AFF, 0.55), 0.35);
                 Rays(cr, 96, 40, 95, 16, Rgba::Hex(0xF0C0FF, 0.7), 0.07);
             }));
    const char* props[] = {"bomb ball \"BB\" (fx_prop4): orange", "magic sword \"JZ\" (fx_prop5): blue",
                           "magic elf \"JL\" (fx_prop6): pink"};
    const Rgba propCols[] = {Rgba::Hex(0xFF8A1A), Rgba::Hex(0x5A8AFF), Rgba::Hex(0xFF6AC8)};
    // Props are numbered 4 to 6, hence k - 4 for both arrays. The description starts as a
    // std::string because two C strings cannot be joined with +.
    for (int k = 4; k <= 6; ++k)
        c.Add(Fx("prop_glow_" + std::to_string(k), 192,
                 std::string("prop glow played for 10 s when a shot becomes the ") + props[k - 4],
                 [col = propCols[k - 4]](cairo_t* cr, int, int) { Halo(cr, 96, 60, col); }));

    c.Section("Bursts and particles");
    // PopRing takes the frame number from 1, unlike Dust in the covers, so `f` is passed
    // unchanged.
    for (int f = 1; f <= 4; ++f)
        c.Add(Fx("pop_" + std::to_string(f), 192,
                 "pop ring frame " + std::to_string(f) + " of 4 (white; tint it with the bubble colour)",
                 [f](cairo_t* cr, int, int) { PopRing(cr, 96, f); }));
    c.Add(Fx("explosion", 256, "explosion burst of bombs and the end-of-level pop (fx_end_pop_boom)",
             [](cairo_t* cr, int, int) { Explosion(cr, 128, 124); }));
    // The strips from here on draw from the width and height they are given, and their paint runs
    // right up to the frame's sides so that segments can meet; toEdges marks that.
    c.Add({.path = "Img/Fx/fire_band",
           .width = 256,
           .height = 128,
           .shows = "fire band segment, tiles left to right (fire area and the element bands)",
           .toEdges = true,
           .draw = [](cairo_t* cr, int w, int h) { FireBand(cr, w, h); }});
    c.Add({.path = "Img/Fx/zap",
           .width = 256,
           .height = 64,
           .shows = "lightning zap segment, stretched along the struck row",
           .toEdges = true,
           .draw = [](cairo_t* cr, int w, int h) { Zap(cr, w, h); }});
    c.Add({.path = "Img/Fx/wood_column",
           .width = 96,
           .height = 256,
           .shows = "wood column segment, tiles upwards over the five rows the wood power clears",
           .toEdges = true,
           .draw = [](cairo_t* cr, int w, int h) { WoodColumn(cr, w, h); }});
    c.Add({.path = "Img/Fx/laser_beam",
           .width = 256,
           .height = 48,
           .shows = "laser beam segment, stretched from the laser bubble to each neighbour",
           .toEdges = true,
           .draw = [](cairo_t* cr, int w, int h) { LaserBeam(cr, w, h); }});
    c.Add({.path = "Img/Fx/band_glow",
           .width = 512,
           .height = 192,
           .shows = "element band background (three- and four-element bands): a wide golden light strip",
           .toEdges = true,
           .draw = [](cairo_t* cr, int w, int h) {
               cairo_rectangle(cr, 0, 0, w, h);
               auto g = Vertical(0, h,
                                 {{0, Rgba::Hex(0xFFE08A, 0)},
                                  {0.5, Rgba::Hex(0xFFF4C8, 0.85)},
                                  {1, Rgba::Hex(0xFFE08A, 0)}});
               FillWith(cr, g.get());
               // Nine twinkles step 56 px from x = 30 to 478, alternating 30 px below and above
               // the middle line.
               for (int i = 0; i < 9; ++i)
                   Twinkle(cr, 30 + i * 56, h / 2.0 + ((i % 2) ? -30 : 30), 22, Rgba::Hex(0xFFF080));
           }});
    c.Add(Fx("firework", 192, "firework spark of the win celebration and the bonus shots",
             [](cairo_t* cr, int, int) { Firework(cr, 96, 92); }));
    c.Add(Fx("sparkle", 64, "sparkle particle: white four-point twinkle",
             [](cairo_t* cr, int, int) { Twinkle(cr, 32, 32, 56, Rgba::Hex(0xfff8c0)); }));
    c.Add(Fx("star_particle", 64, "star particle: small gold star",
             [](cairo_t* cr, int, int) { DrawStarIcon(cr, 32, 32, 50); }));
    c.Add(Fx("flash", 160, "colour-change flash: white burst with short rays",
             [](cairo_t* cr, int, int) { Flash(cr, 80, 78); }));
    c.Add(Fx("lock_break", 128, "lock breaking: the padlock springing open with sparks",
             [](cairo_t* cr, int, int) {
                 SavedState keep(cr);
                 // The lock is drawn at the origin after the move and the turn, so it tilts by
                 // 0.35 rad, about 20 degrees, around its own position and not around the frame
                 // corner.
                 cairo_translate(cr, 64, 70);
                 cairo_rotate(cr, 0.35);
                 DrawLock(cr, 0, 0, 62);
                 cairo_identity_matrix(cr);
                 Twinkle(cr, 26, 30, 26, Rgba::Hex(0xFFE060));
                 Twinkle(cr, 104, 40, 20, Rgba::Hex(0xFFE060));
                 Twinkle(cr, 96, 108, 16, Rgba::White());
             }));
    c.Add(Fx("splash", 128, "bucket catch splash: sparkling droplets thrown upwards",
             [](cairo_t* cr, int, int) {
                 for (int i = 0; i < 9; ++i) {
                     // Nine drops fan out around straight up, 0.3 rad apart and up to 1.2 rad to
                     // either side, from a point at (64, 100). The distance cycles through 28, 38
                     // and 48 px while the size falls from 18 to 15 to 12, so drops thrown further
                     // look smaller.
                     const double a = -kPi / 2 + (i - 4) * 0.3, d = 28 + (i % 3) * 10;
                     ShapeStyle st = StyleFrom(Rgba::Hex(0x8ad8ff), 1.5);
                     st.shadowBlur = 0;
                     const double x = 64 + std::cos(a) * d, y = 100 + std::sin(a) * d;
                     GlossyShape(
                         cr, [=](cairo_t* k) { Drop(k, x, y, 18 - (i % 3) * 3); }, st);
                 }
                 Twinkle(cr, 64, 40, 30, Rgba::White());
             }));
    c.Add(Fx("sweat", 64, "the shooter girl's sweat drop at five shots left",
             [](cairo_t* cr, int, int) { DrawWaterDrop(cr, 32, 34, 50); }));
}

}  // namespace art

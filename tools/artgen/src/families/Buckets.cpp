// The four buckets under the board (numbered 1, 2, 4, 5): body, rim, the charge bar with its
// frame, the glow of a charged bucket, the power badges and the tap hint.
#include <cmath>
#include <string>

#include "../Catalogue.h"
#include "../Families.h"
#include "../Gloss.h"
#include "../Glyphs.h"
#include "../Palette.h"
#include "../SavedState.h"

namespace art {

namespace {
// Standard C++ does not promise M_PI in <cmath>, so the ray angles in ChargedGlow rest on this
// constant.
constexpr double kPi = 3.14159265358979323846;

// Paints the tapered body first, then clips to the same outline so that staves and hoops can be
// drawn as plain straight shapes and still end at the slanted sides. Anything added after the clip
// is cut to the bucket too.
void BucketBody(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0;
    // Captures by value and only builds a path, so it serves both as the shape for GlossyShape and
    // as the clip. At 256 by 200 the top edge runs from x = 10.24 to 245.76, leaving room for the
    // outline and shadow.
    auto body = [=](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, cx - w * 0.46, 10);
        cairo_line_to(c, cx + w * 0.46, 10);
        cairo_line_to(c, cx + w * 0.36, h - 26);
        cairo_curve_to(c, cx + w * 0.35, h - 14, cx + w * 0.32, h - 8, cx + w * 0.28, h - 8);
        cairo_line_to(c, cx - w * 0.28, h - 8);
        cairo_curve_to(c, cx - w * 0.32, h - 8, cx - w * 0.35, h - 14, cx - w * 0.36, h - 26);
        cairo_close_path(c);
    };
    ShapeStyle wood = StyleFrom(palette::kWood, 3.5);
    wood.outline = Rgba::Hex(0x3a1a04);
    wood.shadowBlur = 10;
    wood.shadowDy = 5;
    wood.gloss = 0.25;
    GlossyShape(cr, body, wood);
    // A cairo clip can only shrink until the state is restored, so the state is saved before
    // clipping.
    SavedState keep(cr);
    body(cr);
    cairo_clip(cr);
    // Stave gaps narrow from 0.1 w at the top to 0.078 w at the bottom, nearly the ratio of the
    // walls (0.36 / 0.46), so the lines lean with the sides.
    for (int i = -4; i <= 4; ++i) {
        cairo_move_to(cr, cx + i * w * 0.1, 10);
        cairo_line_to(cr, cx + i * w * 0.078, h);
    }
    Stroke(cr, palette::kWoodDeep.WithAlpha(0.55), 2.5);
    // Two iron hoops.
    for (double y : {h * 0.28, h * 0.72}) {
        // The hoop spans the full canvas width and relies on the clip for its ends. For h = 200
        // the hoops cover y = 47 to 65 and 135 to 153.
        cairo_rectangle(cr, 0, y - 9, w, 18);
        // The gradient is placed in canvas coordinates, so each hoop needs its own.
        auto iron = Vertical(
            y - 9, y + 9, {{0, Rgba::Hex(0xc8d0dc)}, {0.5, Rgba::Hex(0x7a8294)}, {1, Rgba::Hex(0x4a5264)}});
        FillWith(cr, iron.get());
        cairo_move_to(cr, 0, y - 9);
        cairo_line_to(cr, w, y - 9);
        cairo_move_to(cr, 0, y + 9);
        cairo_line_to(cr, w, y + 9);
        Stroke(cr, Rgba::Hex(0x1a1e28), 2);
        // The outermost rivets sit 0.36 w = 92 px from the centre. With their radius they reach
        // 95.7 px, just inside the wall, which is about 96.8 px out at the lower hoop; wider
        // spacing would get them clipped.
        for (int i = -3; i <= 3; ++i) GlossySphere(cr, cx + i * w * 0.12, y, 3.5, Rgba::Hex(0xd8dce6), 0.8);
    }
}

void BucketRim(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0;
    GlossyShape(
        cr, [=](cairo_t* c) { Ellipse(c, cx, cy, w / 2.0 - 5, h / 2.0 - 7); },
        ShapeStyle{.top = Rgba::Hex(0xE8A868),
                   .bottom = Rgba::Hex(0x9a5a24),
                   .outline = Rgba::Hex(0x3a1a04),
                   .outlineWidth = 3.5,
                   .gloss = 0.35,
                   .shadowBlur = 6,
                   .shadowDy = 3});
    // The opening is centred 2 px lower than the rim. At 272 by 64 the wood is 11 px thick at the
    // back (y = 7 to 18) and 7 px at the front (y = 50 to 57).
    Ellipse(cr, cx, cy + 2, w / 2.0 - 22, h / 2.0 - 16);
    auto inside = Vertical(cy - h / 2.0, cy + h / 2.0, {{0, Rgba::Hex(0x2a1204)}, {1, Rgba::Hex(0x6a3a14)}});
    FillWith(cr, inside.get());
}

void BarFrame(cairo_t* cr, int w, int h) {
    // The radius is half the inset width, which makes both ends full half circles.
    GlossyRoundedRect(cr, 4, 4, w - 8, h - 8, (w - 8) / 2.0,
                      ShapeStyle{.top = Rgba::Hex(0x3a2a48),
                                 .bottom = Rgba::Hex(0x1a1028),
                                 .outline = Rgba::Hex(0xFFE9B0),
                                 .outlineWidth = 3,
                                 .gloss = 0.15,
                                 .shadowBlur = 4,
                                 .shadowDy = 2});
    // Three ticks split the 140 px frame into quarters, at y = 39, 74 and 109 for h = 148. They
    // share one path and one stroke.
    for (int i = 1; i < 4; ++i) {
        const double y = 4 + (h - 8) * i / 4.0;
        cairo_move_to(cr, 10, y);
        cairo_line_to(cr, w - 10, y);
    }
    Stroke(cr, Rgba::White(0.2), 1.5);
}

// The shape touches all four canvas edges, with no margin for an outline or shadow. The colour
// runs across the width, so scaling the height leaves the shading unchanged.
void BarFill(cairo_t* cr, int w, int h) {
    RoundedRect(cr, 0, 0, w, h, w / 2.0);
    auto g =
        Linear(0, 0, w, 0, {{0, Rgba::Hex(0xFF9A1A)}, {0.4, Rgba::Hex(0xFFE040)}, {1, Rgba::Hex(0xE86A00)}});
    FillWith(cr, g.get());
    // A narrow highlight left of the middle, from x = 5.6 to 12.6 on the 28 px wide bar.
    RoundedRect(cr, w * 0.2, 4, w * 0.25, h - 8, w * 0.12);
    Fill(cr, Rgba::White(0.55));
}

void ChargedGlow(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0;
    cairo_rectangle(cr, 0, 0, w, h);
    // Alpha reaches zero at radius w / 2, so the filled rectangle shows no square edge.
    auto g = Radial(
        cx, cy, 10, cx, cy, w / 2.0,
        {{0, Rgba::Hex(0xFFF4B0, 0.95)}, {0.35, Rgba::Hex(0xFFC040, 0.6)}, {1, Rgba::Hex(0xFF8A00, 0)}});
    FillWith(cr, g.get());
    // Twelve thin triangles, 30 degrees apart, gathered into one path. Each has its base at 0.18
    // w, 0.06 radians to either side of its angle, and its tip at 0.5 w, where the gradient below
    // has faded to nothing.
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        cairo_move_to(cr, cx + std::cos(a - 0.06) * w * 0.18, cy + std::sin(a - 0.06) * w * 0.18);
        cairo_line_to(cr, cx + std::cos(a) * w * 0.5, cy + std::sin(a) * w * 0.5);
        cairo_line_to(cr, cx + std::cos(a + 0.06) * w * 0.18, cy + std::sin(a + 0.06) * w * 0.18);
        cairo_close_path(cr);
    }
    auto rays = Radial(cx, cy, w * 0.15, cx, cy, w * 0.5, {{0, Rgba::White(0.6)}, {1, Rgba::White(0)}});
    FillWith(cr, rays.get());
}

// Proportional positions are mixed with fixed pixel offsets from the fingertip, so the drawing
// fits the 120 by 120 canvas and would distort at another size.
void Hand(cairo_t* cr, int w, int h) {
    // A pointing glove tapping downwards, with tap rings at the fingertip.
    const double tipX = w * 0.38, tipY = h * 0.2;
    // Rings of radius 9 and 16, the outer one fainter. They come before the glove, which therefore
    // covers their lower part.
    for (int i = 0; i < 2; ++i) {
        Circle(cr, tipX, tipY, 9 + i * 7);
        Stroke(cr, Rgba::White(0.8 - i * 0.3), 3);
    }
    ShapeStyle glove{.top = Rgba::White(),
                     .bottom = Rgba::Hex(0xe0e4f0),
                     .outline = Rgba::Hex(0x2a2a40),
                     .outlineWidth = 3,
                     .gloss = 0.2,
                     .shadowBlur = 8,
                     .shadowDy = 4};
    GlossyShape(
        cr,
        [=](cairo_t* c) {
            // Traced from the fingertip down the right side of the finger, over the knuckles,
            // along the wrist and back up around the thumb.
            cairo_new_sub_path(c);
            cairo_move_to(c, tipX - 9, tipY + 6);
            cairo_curve_to(c, tipX - 9, tipY - 4, tipX + 9, tipY - 4, tipX + 9, tipY + 6);
            cairo_line_to(c, tipX + 10, h * 0.5);
            cairo_curve_to(c, tipX + 30, h * 0.42, tipX + 48, h * 0.48, tipX + 50, h * 0.6);
            cairo_curve_to(c, tipX + 54, h * 0.78, tipX + 40, h * 0.9, tipX + 20, h * 0.92);
            cairo_line_to(c, tipX - 8, h * 0.92);
            cairo_curve_to(c, tipX - 24, h * 0.85, tipX - 30, h * 0.7, tipX - 26, h * 0.6);
            cairo_curve_to(c, tipX - 24, h * 0.52, tipX - 14, h * 0.5, tipX - 9, h * 0.54);
            cairo_close_path(c);
        },
        glove);
    for (int i = 0; i < 2; ++i) {
        cairo_move_to(cr, tipX + 12 + i * 14, h * 0.52);
        cairo_line_to(cr, tipX + 12 + i * 14, h * 0.62);
    }
    StrokeRound(cr, Rgba::Hex(0x2a2a40, 0.6), 2.5);
    // The cuff starts at 0.88 h and hides the glove's lower edge at 0.92 h.
    RoundedRect(cr, tipX - 12, h * 0.88, 56, 12, 6);
    // Passing true keeps the path, so the Stroke below outlines the same cuff.
    Fill(cr, Rgba::Hex(0xFF5A8A), true);
    Stroke(cr, Rgba::Hex(0x2a2a40), 2.5);
}

// The radius comes from the width alone, so the canvas should be square. At 96 px r is 42, and the
// icons scale with it.
void Badge(cairo_t* cr, int w, int h, int bucket) {
    const double cx = w / 2.0, cy = h / 2.0, r = w / 2.0 - 6;
    // Any number other than 1, 2 or 4 gets the ice colour, and the switch below falls through to
    // the snowflake in the same way. Keep the two in step when adding a bucket.
    const Rgba tint = bucket == 1   ? Rgba::Hex(0x3a5ae0)
                      : bucket == 2 ? Rgba::Hex(0xE8501A)
                      : bucket == 4 ? Rgba::Hex(0x3aa83a)
                                    : Rgba::Hex(0x2ab0e0);
    ShapeStyle st = StyleFrom(tint, 3);
    st.shadowBlur = 6;
    GlossyShape(
        cr, [=](cairo_t* c) { Circle(c, cx, cy, r); }, st);
    Circle(cr, cx, cy, r - 5);
    Stroke(cr, Rgba::White(0.6), 2);
    switch (bucket) {
        case 1:
            DrawBoltIcon(cr, cx, cy, r * 1.3);
            break;
        case 2:
            DrawFlame(cr, cx, cy, r * 1.25);
            break;
        case 4:
            DrawLog(cr, cx, cy + 2, r * 1.3);
            break;
        default:
            DrawSnowflake(cr, cx, cy, r * 1.3, Rgba::White());
            break;
    }
}

}  // namespace

// Registers each picture with its canvas size and draw function. The texts repeat numbers from the
// drawing code, such as the top edge at y = 10, so change both together.
void AddBuckets(Catalogue& c) {
    c.Section(
        "Buckets",
        "The four buckets under the board, world scale (200 px per unit). Stack: body, bar frame, bar fill, "
        "rim on top; the glow goes behind a charged bucket.");
    c.Add({.path = "Img/Bucket/body",
           .width = 256,
           .height = 200,
           .shows = "wooden bucket with two iron hoops, open top at y = 10",
           .draw = BucketBody});
    c.Add({.path = "Img/Bucket/rim",
           .width = 272,
           .height = 64,
           .shows = "bucket rim seen from above, centred on the body's top edge; dark opening inside",
           .draw = BucketRim});
    // The 28 by 132 fill centred in this frame leaves 6 px at each side and 8 px at top and
    // bottom. At 200 px per unit, 132 px gives the 0.66 units.
    c.Add({.path = "Img/Bucket/bar_frame",
           .width = 40,
           .height = 148,
           .shows = "charge bar frame (inner height 132 px = 0.66 units, the full charge)",
           .draw = BarFrame});
    // By this scale a charge of 400 gives 400 / 800 of 132, or 66 px.
    c.Add({.path = "Img/Bucket/bar_fill",
           .width = 28,
           .height = 132,
           .shows = "charge bar fill, gold; scale its height by charge / 800 from the bottom",
           .toEdges = true,
           .draw = BarFill});
    c.Add({.path = "Img/Bucket/glow",
           .width = 320,
           .height = 320,
           .shows = "glow of a charged bucket (par_jinenglight): warm gold light with rays",
           .draw = ChargedGlow});
    // The fingertip position is 0.38 and 0.2 of the 120 px canvas, with x rounded from 45.6.
    c.Add({.path = "Img/Bucket/hand",
           .width = 120,
           .height = 120,
           .shows = "tap hint: white glove pointing down with tap rings at the fingertip (46, 24)",
           .draw = Hand});
    // Indexed by bucket number. Slots 0 and 3 are blank fillers that the loop does not visit.
    const char* names[] = {"", "lightning (\"M\")", "fire (\"L\")", "", "wood (\"O\")", "ice (\"N\")"};
    // Each lambda copies b, so every badge keeps its own number after the loop has moved on.
    for (int b : {1, 2, 4, 5})
        c.Add({.path = "Img/Bucket/badge_" + std::to_string(b),
               .width = 96,
               .height = 96,
               .shows = "power badge of bucket " + std::to_string(b) + ": " + names[b],
               .draw = [b](cairo_t* cr, int w, int h) { Badge(cr, w, h, b); }});
}

}  // namespace art

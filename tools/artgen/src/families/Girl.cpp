// The shooter girl, cut into parts for a small skeletal animation: head (with hair), five face
// layers in the head's frame, body, two arms and two legs, plus the assembled figure.
// Joint positions are fixed here and written into the catalogue so the animation can pin the
// parts together.
#include <cmath>
#include <string>

#include "../Catalogue.h"
#include "../Families.h"
#include "../Gloss.h"
#include "../Palette.h"
#include "../SavedState.h"

namespace art {

namespace {
// Draws the girl as separate parts, each in its own pixel frame with a fixed joint, and also puts
// them together into one standing figure. AddGirl registers a draw function for every part and
// builds the joint texts from the same constants that the drawing uses. Full reuses the part
// functions unchanged: Pin shifts the cairo context so that a part's joint meets its parent's,
// working from the back to the front. The context is the only state they share, so whatever moves
// or mirrors it has to restore it afterwards.
constexpr double kPi = 3.14159265358979323846;

// kHairInk is also the default outline in Style and the colour of the brows.
const Rgba kHair = Rgba::Hex(0x8a4a2a), kHairInk = Rgba::Hex(0x3a1a0a), kSkinInk = Rgba::Hex(0xA0603a);
const Rgba kDress = Rgba::Hex(0xFF6A9A), kShirt = Rgba::Hex(0xFFF4F0), kShoe = Rgba::Hex(0xE0304a);

// Part frames and joints (pixels in each part's own frame).
constexpr int kHeadW = 200, kHeadH = 200;
// The neck stub in Head ends at y = 190, 4 px below this joint. Pinned to the body's neck at y =
// 12, it reaches y = 16, just where the dress begins, so moving either joint can open a gap.
constexpr Point kHeadNeck{100, 186};
constexpr int kBodyW = 160, kBodyH = 170;
// Left and right joints mirror each other about x = 80, the middle of the dress: 36 and 124, 60
// and 100.
constexpr Point kBodyNeck{80, 12}, kBodyShoulderL{36, 34}, kBodyShoulderR{124, 34}, kBodyHipL{60, 152},
    kBodyHipR{100, 152};
constexpr int kArmW = 56, kArmH = 130;
// x = 28 is half of the arm's width, so the joint stays put when Arm mirrors the frame (56 - 28 =
// 28). Full relies on this by pinning both arms with the same joint; the legs work the same way.
constexpr Point kArmShoulder{28, 16};
constexpr int kLegW = 56, kLegH = 120;
constexpr Point kLegHip{28, 12};
constexpr int kFullW = 256, kFullH = 460;
constexpr Point kFullNeck{128, 196};

// Starts from the shared look for `base`, then replaces the outline colour, blur and gloss. The
// result is a copy, so a caller can adjust it further, as Head does for the face.
ShapeStyle Style(const Rgba& base, double outline = 3, const Rgba& ink = kHairInk) {
    ShapeStyle s = StyleFrom(base, outline);
    s.outline = ink;
    s.shadowBlur = 0;
    s.gloss = 0.3;
    return s;
}

// Paints back to front: pigtails, ears, face, neck, hair, flower. The face features are left out
// because FaceLayer supplies them as a separate picture in the same frame.
void Head(cairo_t* cr) {
    const double cx = 100, cy = 104, r = 70;
    // Pigtails behind the head.
    for (int side : {-1, 1}) {
        GlossyShape(
            cr,
            [=](cairo_t* c) {
                cairo_new_sub_path(c);
                cairo_move_to(c, cx + side * 60, cy - 20);
                // Multiplying the x offsets by `side` mirrors the shape. The bulge comes to about
                // 6 px from the frame's edge, so a wider pigtail would soon be cut off.
                cairo_curve_to(c, cx + side * 100, cy - 30, cx + side * 98, cy + 40, cx + side * 86, cy + 66);
                cairo_curve_to(c, cx + side * 80, cy + 40, cx + side * 70, cy + 20, cx + side * 56, cy + 10);
                cairo_close_path(c);
            },
            Style(kHair));
        GlossySphere(cr, cx + side * 66, cy - 22, 9, Rgba::Hex(0xFFC21C));
    }
    // Ears go in before the face, which reaches 64 px from the middle and hides their inner part;
    // about 14 px of each stays visible.
    for (int side : {-1, 1})
        GlossyShape(
            cr, [=](cairo_t* c) { Ellipse(c, cx + side * 66, cy + 8, 12, 16); },
            Style(palette::kSkin, 2.5, kSkinInk));
    // Face.
    ShapeStyle skin = Style(palette::kSkin, 3, kSkinInk);
    // Only this local style is softened; the ears keep the plain skin style.
    skin.gloss = 0.15;
    skin.top = palette::kSkin.Lighter(0.35);
    GlossyShape(
        cr, [=](cairo_t* c) { Ellipse(c, cx, cy + 6, r * 0.92, r * 0.86); }, skin);
    // Neck stub so the head sits on the body without a gap.
    RoundedRect(cr, cx - 14, cy + 60, 28, 26, 8);
    Fill(cr, palette::kSkin.Darker(0.08));
    // Fringe and crown of hair.
    GlossyShape(
        cr,
        [=](cairo_t* c) {
            // One closed outline: from the left temple over the crown to the right temple, then
            // back along the forehead in four scallops. Both temples lie at y = 114.
            cairo_new_sub_path(c);
            cairo_move_to(c, cx - r * 0.98, cy + 10);
            cairo_curve_to(c, cx - r * 1.1, cy - r * 0.9, cx - r * 0.4, cy - r * 1.2, cx + r * 0.1,
                           cy - r * 1.1);
            cairo_curve_to(c, cx + r * 0.8, cy - r * 1.05, cx + r * 1.12, cy - r * 0.6, cx + r * 0.98,
                           cy + 10);
            cairo_curve_to(c, cx + r * 0.85, cy - r * 0.2, cx + r * 0.6, cy - r * 0.42, cx + r * 0.35,
                           cy - r * 0.38);
            cairo_curve_to(c, cx + r * 0.25, cy - r * 0.2, cx + r * 0.1, cy - r * 0.2, cx, cy - r * 0.3);
            cairo_curve_to(c, cx - r * 0.15, cy - r * 0.18, cx - r * 0.35, cy - r * 0.2, cx - r * 0.45,
                           cy - r * 0.35);
            cairo_curve_to(c, cx - r * 0.65, cy - r * 0.3, cx - r * 0.85, cy - r * 0.15, cx - r * 0.98,
                           cy + 10);
            cairo_close_path(c);
        },
        Style(kHair));
    // Hair shine.
    cairo_new_sub_path(cr);
    // Angles grow clockwise on screen because y points down, so 207° to 261° is the upper left of
    // the crown. Without the new sub-path, cairo would draw a line from any current point to the
    // arc's start.
    cairo_arc(cr, cx - 6, cy - 22, r * 0.78, kPi * 1.15, kPi * 1.45);
    StrokeRound(cr, Rgba::White(0.45), 5);
    // Flower clip.
    for (int p = 0; p < 5; ++p) {
        // Petal centres lie 72° apart on a 9 px ring, about 10.6 px from each other, so petals of
        // radius 7.5 overlap without gaps.
        const double a = p * 2 * kPi / 5;
        GlossyShape(
            cr, [=](cairo_t* c) { Circle(c, cx + 48 + std::cos(a) * 9, cy - 52 + std::sin(a) * 9, 7.5); },
            Style(Rgba::Hex(0xFFF4F8), 1.5, Rgba::Hex(0xc04a6a)));
    }
    // Drawn last to cover the spot where the petals meet.
    GlossySphere(cr, cx + 48, cy - 52, 6, Rgba::Hex(0xFFC21C));
}

// FigureParts.cpp has its own Face for three further layers; the unnamed namespaces keep the two
// types apart.
enum class Face { Happy, Sad, Angry, Worried, Neutral };

// `squash` scales the heights only: 0.75 gives an eye 10 px by 9.75 px in radius, nearly round and
// narrowed. The highlights shift the same way in both eyes rather than being mirrored, so the
// light seems to come from one side.
void Eyes(cairo_t* cr, double cx, double cy, double squash) {
    for (int side : {-1, 1}) {
        const double x = cx + side * 26;
        Ellipse(cr, x, cy, 10, 13 * squash);
        Fill(cr, Rgba::Hex(0x2a1420));
        Ellipse(cr, x - 3, cy - 4 * squash, 4, 4.5 * squash);
        Fill(cr, Rgba::White());
        Circle(cr, x + 3.5, cy + 5 * squash, 1.8);
        Fill(cr, Rgba::White(0.85));
    }
}

// Lifts are subtracted from `cy`, so a positive one raises that end. Sad passes 96 with 6 and -2,
// giving 90 inside and 98 outside, which droops; Angry passes 102 with -2 and 8, giving 104 and
// 94, which slants down to the nose.
void Brows(cairo_t* cr, double cx, double cy, double innerLift, double outerLift) {
    for (int side : {-1, 1}) {
        cairo_move_to(cr, cx + side * 14, cy - innerLift);
        cairo_line_to(cr, cx + side * 38, cy - outerLift);
        StrokeRound(cr, kHairInk, 4.5);
    }
}

void Cheeks(cairo_t* cr, double cx, double cy) {
    for (int side : {-1, 1}) {
        Ellipse(cr, cx + side * 40, cy, 11, 6);
        Fill(cr, Rgba::Hex(0xFF7A8A, 0.5));
    }
}

// Paints only the features and leaves the rest of the frame untouched, so the head shows through.
// The eye and mouth heights, 116 and 142, are the same as in FigureParts.cpp; move them in both
// places or the faces will jump when they change.
void FaceLayer(cairo_t* cr, Face face) {
    const double cx = 100, ey = 116, my = 142;
    switch (face) {
        case Face::Happy:
            for (int side : {-1, 1}) {
                cairo_new_sub_path(cr);
                // From 1.1π to 1.9π the arc runs over the top of its circle, so the closed eye
                // arches upwards.
                cairo_arc(cr, cx + side * 26, ey + 4, 10, kPi * 1.1, kPi * 1.9);
                StrokeRound(cr, Rgba::Hex(0x2a1420), 4.5);
            }
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, my - 6, 14, 0.05 * kPi, 0.95 * kPi);
            // Closing joins the arc's ends with a straight line, which forms the flat upper lip.
            cairo_close_path(cr);
            // The last argument keeps the path, so the Stroke that follows outlines the same
            // mouth.
            Fill(cr, Rgba::Hex(0x9a1a3a), true);
            Stroke(cr, Rgba::Hex(0x5a0a1a), 2);
            Ellipse(cr, cx, my + 3, 7, 3.5);
            Fill(cr, Rgba::Hex(0xFF7A8A));
            Cheeks(cr, cx, ey + 16);
            break;
        case Face::Sad:
            Eyes(cr, cx, ey + 2, 0.9);
            Brows(cr, cx, ey - 20, 6, -2);
            cairo_new_sub_path(cr);
            // The upper part of a circle centred below the mouth line, which reads as a frown.
            cairo_arc(cr, cx, my + 10, 10, 1.15 * kPi, 1.85 * kPi);
            StrokeRound(cr, Rgba::Hex(0x5a0a1a), 3.5);
            // A tear.
            GlossyShape(
                cr, [=](cairo_t* c) { Drop(c, cx + 34, ey + 22, 14); },
                ShapeStyle{.top = Rgba::Hex(0xc8f0ff),
                           .bottom = Rgba::Hex(0x4aa8f0),
                           .outline = Rgba::Hex(0x1a5aa0),
                           .outlineWidth = 1.2,
                           .gloss = 0.4,
                           .shadowBlur = 0});
            break;
        case Face::Angry:
            Eyes(cr, cx, ey + 2, 0.75);
            Brows(cr, cx, ey - 14, -2, 8);
            cairo_move_to(cr, cx - 10, my + 2);
            cairo_curve_to(cr, cx - 4, my - 3, cx + 4, my - 3, cx + 10, my + 2);
            StrokeRound(cr, Rgba::Hex(0x5a0a1a), 3.5);
            Cheeks(cr, cx, ey + 16);
            // Cross-popping vein mark.
            for (int i = 0; i < 4; ++i) {
                // Four short strokes at 45°, 135°, 225° and 315°, each from 3 to 9 px out, leave
                // the mark's centre open. They are stroked together after the loop.
                const double a = i * kPi / 2 + kPi / 4;
                cairo_move_to(cr, cx + 50 + std::cos(a) * 3, ey - 36 + std::sin(a) * 3);
                cairo_line_to(cr, cx + 50 + std::cos(a) * 9, ey - 36 + std::sin(a) * 9);
            }
            StrokeRound(cr, Rgba::Hex(0xE02040), 3);
            break;
        case Face::Worried:
            Eyes(cr, cx, ey + 2, 1.0);
            Brows(cr, cx, ey - 18, 6, 0);
            cairo_move_to(cr, cx - 10, my);
            // In each curve the first control point is above the mouth line and the second below
            // it, so the two curves join into a wave.
            cairo_curve_to(cr, cx - 5, my - 4, cx - 2, my + 4, cx + 2, my);
            cairo_curve_to(cr, cx + 5, my - 4, cx + 8, my + 4, cx + 11, my);
            StrokeRound(cr, Rgba::Hex(0x5a0a1a), 3);
            GlossyShape(
                cr, [=](cairo_t* c) { Drop(c, cx + 54, ey - 30, 16); },
                ShapeStyle{.top = Rgba::Hex(0xe0f8ff),
                           .bottom = Rgba::Hex(0x6ac0f8),
                           .outline = Rgba::Hex(0x1a5aa0),
                           .outlineWidth = 1.2,
                           .gloss = 0.4,
                           .shadowBlur = 0});
            break;
        case Face::Neutral:
            Eyes(cr, cx, ey, 1.0);
            cairo_new_sub_path(cr);
            // The lower part of the circle, cut short at both ends, gives a smile without opening
            // the mouth.
            cairo_arc(cr, cx, my - 6, 8, 0.2 * kPi, 0.8 * kPi);
            StrokeRound(cr, Rgba::Hex(0x5a0a1a), 3.5);
            Cheeks(cr, cx, ey + 16);
            break;
    }
}

void Body(cairo_t* cr) {
    // Dress with a white collar and a gold button; the arms and legs hang from the joints.
    GlossyShape(
        cr,
        [](cairo_t* c) {
            // The outline is symmetrical about x = 80; a point changed on one side needs its
            // partner changed too, such as 128 and 32 or 150 and 10.
            cairo_new_sub_path(c);
            cairo_move_to(c, 54, 16);
            cairo_line_to(c, 106, 16);
            cairo_curve_to(c, 126, 22, 132, 40, 128, 60);
            cairo_curve_to(c, 124, 90, 140, 130, 150, 158);
            cairo_curve_to(c, 110, 168, 50, 168, 10, 158);
            cairo_curve_to(c, 20, 130, 36, 90, 32, 60);
            cairo_curve_to(c, 28, 40, 34, 22, 54, 16);
            cairo_close_path(c);
        },
        Style(kDress, 3, Rgba::Hex(0x7a1a3a)));
    // Hem frill.
    for (int i = 0; i < 7; ++i) {
        // Seven half discs hang from y = 158, their centres running from x = 22 to 139. A new
        // sub-path for each keeps cairo from linking them with lines, and one fill paints them
        // all.
        cairo_new_sub_path(cr);
        cairo_arc(cr, 22 + i * 19.5, 158, 9.5, 0, kPi);
    }
    Fill(cr, kShirt);
    // Collar.
    for (int side : {-1, 1})
        GlossyShape(
            cr,
            [=](cairo_t* c) {
                // The two triangles meet at (80, 26). Writing 80.0 makes the sums doubles; an int
                // sum using `side` would be a narrowing conversion inside the braces.
                Polygon(c, {{80.0, 26}, {80.0 + side * 30, 14}, {80.0 + side * 26, 40}});
            },
            Style(kShirt, 2, Rgba::Hex(0x7a1a3a)));
    GlossySphere(cr, 80, 60, 7, palette::kGold);
    GlossySphere(cr, 80, 84, 7, palette::kGold);
    // Pocket heart.
    GlossyShape(
        cr, [](cairo_t* c) { Heart(c, 104, 108, 20); }, Style(Rgba::Hex(0xFFF4F0), 1.5, Rgba::Hex(0x7a1a3a)));
}

// Draws the left arm, and the right one as its mirror image. The saved state undoes the flip on
// return, so later drawing is not reversed.
void Arm(cairo_t* cr, bool left) {
    SavedState keep(cr);
    if (!left) {
        // Shift first, then flip, so x becomes 56 - x and stays within the frame. In the opposite
        // order the arm would land left of x = 0.
        cairo_translate(cr, kArmW, 0);
        cairo_scale(cr, -1, 1);
    }
    // Puffed sleeve, forearm, hand.
    GlossyShape(
        cr,
        [](cairo_t* c) {
            cairo_new_sub_path(c);
            cairo_move_to(c, 16, 18);
            cairo_curve_to(c, 18, 50, 22, 80, 24, 104);
            cairo_line_to(c, 38, 104);
            cairo_curve_to(c, 38, 80, 38, 50, 40, 18);
            cairo_close_path(c);
        },
        Style(palette::kSkin, 2.5, kSkinInk));
    // Painted over the forearm to hide its flat top at y = 18; the hand then covers the cut end at
    // y = 104.
    GlossyShape(
        cr, [](cairo_t* c) { Ellipse(c, 28, 24, 20, 18); }, Style(kDress, 2.5, Rgba::Hex(0x7a1a3a)));
    GlossyShape(
        cr, [](cairo_t* c) { Circle(c, 31, 110, 13); }, Style(palette::kSkin, 2.5, kSkinInk));
}

// Mirrors in the same way as Arm, using the leg's width. Skin, sock and shoe overlap in that
// order, each covering the lower end of the one before.
void Leg(cairo_t* cr, bool left) {
    SavedState keep(cr);
    if (!left) {
        cairo_translate(cr, kLegW, 0);
        cairo_scale(cr, -1, 1);
    }
    GlossyShape(
        cr, [](cairo_t* c) { RoundedRect(c, 16, 6, 24, 86, 11); }, Style(palette::kSkin, 2.5, kSkinInk));
    // Striped sock and shoe.
    GlossyShape(
        cr, [](cairo_t* c) { RoundedRect(c, 17, 60, 22, 34, 8); }, Style(kShirt, 2.5, Rgba::Hex(0x7a1a3a)));
    // The stripes are 1 px narrower than the sock on each side and slightly transparent, so they
    // stay within its shape and let it tint them.
    cairo_rectangle(cr, 18, 68, 20, 6);
    cairo_rectangle(cr, 18, 80, 20, 6);
    Fill(cr, kDress.WithAlpha(0.8));
    GlossyShape(
        cr,
        [](cairo_t* c) {
            cairo_new_sub_path(c);
            cairo_move_to(c, 14, 96);
            cairo_curve_to(c, 14, 86, 40, 86, 42, 96);
            cairo_curve_to(c, 50, 98, 50, 112, 40, 112);
            cairo_line_to(c, 16, 112);
            cairo_curve_to(c, 10, 112, 10, 100, 14, 96);
            cairo_close_path(c);
        },
        Style(kShoe, 2.5, Rgba::Hex(0x5a0a1a)));
}

/// Paints `part` so that its joint `partJoint` lands on `at` in the current frame.
template <typename F>
void Pin(cairo_t* cr, Point at, Point partJoint, F part) {
    // Restoring the state after each part keeps the shifts from adding up. For the left leg, the
    // hip at (108, 336) minus the joint (28, 12) moves the leg's frame to (80, 324).
    SavedState keep(cr);
    cairo_translate(cr, at.x - partJoint.x, at.y - partJoint.y);
    part(cr);
}

void Full(cairo_t* cr) {
    // Where the body's frame starts in the full picture: (128 - 80, 196 - 12) = (48, 184). onBody
    // adds this to turn a body joint into a full-picture position.
    const Point bodyOrigin{kFullNeck.x - kBodyNeck.x, kFullNeck.y - kBodyNeck.y};
    auto onBody = [&](Point p) { return Point{bodyOrigin.x + p.x, bodyOrigin.y + p.y}; };
    SoftShadow(
        cr, [](cairo_t* c) { Ellipse(c, kFullW / 2.0, kFullH - 14, 70, 12); }, 0, 0, 8, Rgba::Black(0.3));
    // Legs come before the body so that the dress hides their upper ends; the arms follow it so
    // that the sleeves lie over the shoulders.
    Pin(cr, onBody(kBodyHipL), kLegHip, [](cairo_t* c) { Leg(c, true); });
    Pin(cr, onBody(kBodyHipR), kLegHip, [](cairo_t* c) { Leg(c, false); });
    Pin(cr, kFullNeck, kBodyNeck, Body);
    Pin(cr, onBody(kBodyShoulderL), kArmShoulder, [](cairo_t* c) { Arm(c, true); });
    Pin(cr, onBody(kBodyShoulderR), kArmShoulder, [](cairo_t* c) { Arm(c, false); });
    Pin(cr, kFullNeck, kHeadNeck, Head);
    // Uses the same pin as the head, which is what lines the features up with it.
    Pin(cr, kFullNeck, kHeadNeck, [](cairo_t* c) { FaceLayer(c, Face::Happy); });
}

// Casting to int drops any fraction and avoids the six decimals std::to_string prints for a
// double. The joints are whole numbers, so nothing is lost.
std::string P(Point p) {
    return "(" + std::to_string(int(p.x)) + ", " + std::to_string(int(p.y)) + ")";
}

}  // namespace

// The draw functions ignore the width and height they are given, because the shapes use fixed
// pixel positions. Changing a frame constant alone resizes the canvas, not the part.
void AddGirl(Catalogue& c) {
    c.Section("Shooter girl",
              "Parts for a small skeletal animation, world scale (200 px per unit). Joints are pixel "
              "positions in each "
              "part's own frame; pin a part by putting its joint on its parent's joint. Draw order, back to "
              "front: legs, "
              "body, arms, head, face. Face layers share the head's frame and go straight on top of it.");
    c.Add({.path = "Img/Girl/head",
           .width = kHeadW,
           .height = kHeadH,
           .shows = "head with brown pigtails, flower clip, no face; neck joint " + P(kHeadNeck),
           .draw = [](cairo_t* cr, int, int) { Head(cr); }});
    const std::pair<Face, const char*> faces[] = {{Face::Happy, "happy"},
                                                  {Face::Sad, "sad"},
                                                  {Face::Angry, "angry"},
                                                  {Face::Worried, "worried"},
                                                  {Face::Neutral, "neutral"}};
    // Matched to `faces` by index, so a new face needs an entry at the same place in both arrays
    // and a higher loop limit.
    const char* faceShows[] = {"smiling closed eyes, open laughing mouth", "drooping brows, frown and a tear",
                               "slanted brows, tight mouth, anger mark",
                               "raised brows, wobbly mouth, sweat drop", "open eyes and a small smile"};
    // Each draw function holds its own copy of the face value, since the local array is gone once
    // AddGirl returns.
    for (int i = 0; i < 5; ++i)
        c.Add({.path = std::string("Img/Girl/face_") + faces[i].second,
               .width = kHeadW,
               .height = kHeadH,
               .shows = std::string("face layer, ") + faces[i].second + ": " + faceShows[i],
               .draw = [f = faces[i].first](cairo_t* cr, int, int) { FaceLayer(cr, f); }});
    c.Add({.path = "Img/Girl/body",
           .width = kBodyW,
           .height = kBodyH,
           .shows = "pink dress with collar and buttons; neck " + P(kBodyNeck) + ", shoulders " +
                    P(kBodyShoulderL) + " and " + P(kBodyShoulderR) + ", hips " + P(kBodyHipL) + " and " +
                    P(kBodyHipR),
           .draw = [](cairo_t* cr, int, int) { Body(cr); }});
    c.Add({.path = "Img/Girl/arm_left",
           .width = kArmW,
           .height = kArmH,
           .shows = "left arm (viewer's left) hanging down, puffed sleeve; shoulder joint " + P(kArmShoulder),
           .draw = [](cairo_t* cr, int, int) { Arm(cr, true); }});
    // The joint is mirrored by calculation, so the text stays right even if the shoulder moves off
    // the middle of the frame.
    c.Add({.path = "Img/Girl/arm_right",
           .width = kArmW,
           .height = kArmH,
           .shows = "right arm, mirror of the left; shoulder joint " +
                    P(Point{kArmW - kArmShoulder.x, kArmShoulder.y}),
           .draw = [](cairo_t* cr, int, int) { Arm(cr, false); }});
    c.Add({.path = "Img/Girl/leg_left",
           .width = kLegW,
           .height = kLegH,
           .shows = "left leg with striped sock and red shoe; hip joint " + P(kLegHip),
           .draw = [](cairo_t* cr, int, int) { Leg(cr, true); }});
    c.Add({.path = "Img/Girl/leg_right",
           .width = kLegW,
           .height = kLegH,
           .shows = "right leg, mirror of the left; hip joint " + P(Point{kLegW - kLegHip.x, kLegHip.y}),
           .draw = [](cairo_t* cr, int, int) { Leg(cr, false); }});
    c.Add({.path = "Img/Girl/girl_full",
           .width = kFullW,
           .height = kFullH,
           .shows =
               "the assembled girl, happy, standing; neck at " + P(kFullNeck) + " (map avatar and fallback)",
           .draw = [](cairo_t* cr, int, int) { Full(cr); }});
}

}  // namespace art

// Extra parts the animated figures need beyond their base pictures: the girl's sleepy, yawning and
// aiming faces and the snore letters of her idle moods, and the two door leaves that swing open
// (the halves of the closed door, so the swing ends exactly on the closed and open pictures).
#include <cmath>
#include <string>

#include "../Catalogue.h"
#include "../Families.h"
#include "../Gloss.h"
#include "../Palette.h"
#include "../Render.h"
#include "../SavedState.h"

namespace art {

namespace {
constexpr double kPi = 3.14159265358979323846;

// The girl's face layers share the head's 200 × 200 frame: eyes on y = 116, mouth on y = 142.
constexpr double kCx = 100, kEyeY = 116, kMouthY = 142;
const Rgba kEyeInk = Rgba::Hex(0x2a1420), kBrowInk = Rgba::Hex(0x3a1a0a), kLipInk = Rgba::Hex(0x5a0a1a);

void Cheeks(cairo_t* cr, double alpha = 0.5) {
    for (int side : {-1, 1}) {
        Ellipse(cr, kCx + side * 40, kEyeY + 16, 11, 6);
        Fill(cr, Rgba::Hex(0xFF7A8A, alpha));
    }
}

void Tear(cairo_t* cr, double x, double y, double size) {
    GlossyShape(
        cr, [=](cairo_t* c) { Drop(c, x, y, size); },
        ShapeStyle{.top = Rgba::Hex(0xe0f8ff),
                   .bottom = Rgba::Hex(0x6ac0f8),
                   .outline = Rgba::Hex(0x1a5aa0),
                   .outlineWidth = 1.2,
                   .gloss = 0.4,
                   .shadowBlur = 0});
}

enum class Face { Sleepy, Yawn, Focus };

void FaceLayer(cairo_t* cr, Face face) {
    switch (face) {
        case Face::Sleepy:
            // Lids shut and hanging (the opposite curve of the laughing eyes), lashes, a small "o".
            for (int side : {-1, 1}) {
                const double x = kCx + side * 26;
                cairo_new_sub_path(cr);
                cairo_arc(cr, x, kEyeY - 2, 11, 0.12 * kPi, 0.88 * kPi);
                StrokeRound(cr, kEyeInk, 4.5);
                cairo_move_to(cr, x + side * 10, kEyeY + 3);
                cairo_line_to(cr, x + side * 15, kEyeY + 7);
                StrokeRound(cr, kEyeInk, 2.5);
            }
            Ellipse(cr, kCx, kMouthY - 1, 5, 6);
            Fill(cr, Rgba::Hex(0x9a1a3a), true);
            Stroke(cr, kLipInk, 2);
            Cheeks(cr, 0.6);
            break;
        case Face::Yawn:
            // Eyes squeezed into > <, brows up, the mouth wide open, a tear of effort.
            for (int side : {-1, 1}) {
                const double x = kCx + side * 26;
                cairo_move_to(cr, x - side * 10, kEyeY - 8);
                cairo_line_to(cr, x + side * 6, kEyeY);
                cairo_line_to(cr, x - side * 10, kEyeY + 8);
                StrokeRound(cr, kEyeInk, 4.5);
                cairo_move_to(cr, kCx + side * 14, kEyeY - 24);
                cairo_line_to(cr, kCx + side * 36, kEyeY - 28);
                StrokeRound(cr, kBrowInk, 4);
            }
            Ellipse(cr, kCx, kMouthY + 2, 14, 18);
            Fill(cr, Rgba::Hex(0x7a0a2a), true);
            Stroke(cr, kLipInk, 2.5);
            Ellipse(cr, kCx, kMouthY + 12, 8, 5);
            Fill(cr, Rgba::Hex(0xFF7A8A));
            Tear(cr, kCx + 42, kEyeY + 4, 12);
            Cheeks(cr, 0.55);
            break;
        case Face::Focus:
            // Eyes narrowed on the target under lowered brows, and a sure little smile.
            for (int side : {-1, 1}) {
                const double x = kCx + side * 26;
                Ellipse(cr, x, kEyeY + 2, 10, 10);
                Fill(cr, kEyeInk);
                Ellipse(cr, x - 3, kEyeY - 1, 3.8, 3.8);
                Fill(cr, Rgba::White());
                Circle(cr, x + 3.5, kEyeY + 6, 1.6);
                Fill(cr, Rgba::White(0.85));
                cairo_move_to(cr, x - 13, kEyeY - 8);
                cairo_curve_to(cr, x - 6, kEyeY - 12, x + 6, kEyeY - 12, x + 13, kEyeY - 8);
                StrokeRound(cr, kEyeInk, 4);
                cairo_move_to(cr, kCx + side * 13, kEyeY - 17);
                cairo_line_to(cr, kCx + side * 38, kEyeY - 23);
                StrokeRound(cr, kBrowInk, 4.5);
            }
            cairo_move_to(cr, kCx - 11, kMouthY - 5);
            cairo_curve_to(cr, kCx - 5, kMouthY + 2, kCx + 6, kMouthY + 1, kCx + 12, kMouthY - 8);
            StrokeRound(cr, kLipInk, 3.5);
            Cheeks(cr);
            break;
    }
}

/// One "Z" of the snore, its top-left corner at (x, y), `size` wide and high.
void LetterZ(cairo_t* cr, double x, double y, double size) {
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + size, y);
        cairo_line_to(cr, x, y + size);
        cairo_line_to(cr, x + size, y + size);
        if (pass == 0)
            StrokeRound(cr, Rgba::Hex(0x2a4a8a), size * 0.34);
        else
            StrokeRound(cr, Rgba::Hex(0xF4F8FF), size * 0.18);
    }
}

/// Half of the closed door (the leaf on the left or right of its middle line), cut from the closed
/// door picture inside the frame ring so that both leaves together look exactly like it.
void DoorLeaf(cairo_t* cr, int h, bool left) {
    const Picture* closed = Catalogue::Standard().Find("Img/Cover/door_closed");
    if (!closed) return;
    // Drawn apart and then cut: the door's own drawing resets clips on the way.
    const Canvas door = Render(*closed);
    constexpr double c = 64, inner = 51;  // the door's centre and the inside of its frame ring
    SavedState keep(cr);
    Circle(cr, c, c, inner);
    cairo_clip(cr);
    cairo_rectangle(cr, left ? 0 : c, 0, c, h);
    cairo_clip(cr);
    cairo_set_source_surface(cr, door.Surface(), 0, 0);
    cairo_paint(cr);
}

}  // namespace

void AddFigureParts(Catalogue& c) {
    c.Section("Figure parts",
              "Extra parts of the animated figures (Data/Anim), world scale (200 px per unit). The faces "
              "share the head's frame like the other face layers; the door leaves share the door's 128 px "
              "frame, hinge at (13, 64) for the left leaf and (115, 64) for the right one.");
    const std::pair<Face, const char*> faces[] = {
        {Face::Sleepy, "sleepy: lids shut, small open mouth (blinks, dozing and snoring)"},
        {Face::Yawn, "yawn: eyes squeezed shut, mouth wide open, a tear of effort"},
        {Face::Focus, "focus: narrowed eyes under lowered brows, a sure smile (aiming)"}};
    const char* names[] = {"sleepy", "yawn", "focus"};
    for (int i = 0; i < 3; ++i)
        c.Add({.path = std::string("Img/Girl/face_") + names[i],
               .width = 200,
               .height = 200,
               .shows = std::string("face layer, ") + faces[i].second,
               .draw = [f = faces[i].first](cairo_t* cr, int, int) { FaceLayer(cr, f); }});
    c.Add({.path = "Img/Girl/zzz",
           .width = 96,
           .height = 96,
           .shows = "snore letters: three white Zs growing up and to the right (the girl dozing)",
           .draw = [](cairo_t* cr, int, int) {
               LetterZ(cr, 12, 62, 18);
               LetterZ(cr, 34, 36, 22);
               LetterZ(cr, 58, 10, 26);
           }});
    c.Add({.path = "Img/Cover/door_leaf_left",
           .width = 128,
           .height = 128,
           .shows = "left leaf of the closed door, in the door's frame; swings on its hinge at (13, 64)",
           .draw = [](cairo_t* cr, int, int h) { DoorLeaf(cr, h, true); }});
    c.Add({.path = "Img/Cover/door_leaf_right",
           .width = 128,
           .height = 128,
           .shows = "right leaf of the closed door, in the door's frame; swings on its hinge at (115, 64)",
           .draw = [](cairo_t* cr, int, int h) { DoorLeaf(cr, h, false); }});
}

}  // namespace art

// Figures standing on or flying over the board: the elves and the boss.
#include <cmath>
#include <string>

#include "../Catalogue.h"
#include "../Creatures.h"
#include "../Families.h"
#include "../Gloss.h"
#include "../Palette.h"

namespace art {

namespace {
// Enters the board figures in the catalogue, along with a shadow and a glow that go with them.
// Each entry pairs a path and a pixel size with a draw function that captures nothing, so the
// entries share no state and none depends on another having been drawn. The elves and the boss are
// passed on to DrawElf and DrawBoss with coordinates chosen for their frame, while the shadow and
// the glow are painted here from radial gradients.
constexpr double kPi = 3.14159265358979323846;
}

void AddFigures(Catalogue& c) {
    c.Section("Figures", "World scale (200 px per unit).");
    c.Add({.path = "Img/Figure/elf_small",
           .width = 128,
           .height = 128,
           .shows = "small elf (\"belf\" 1): green-capped elf, scared, drawn over its bubble; also the freed "
                    "small elf",
           .draw = [](cairo_t* cr, int, int) { DrawElf(cr, 64, 66, 112, ElfLook{.mood = Mood::Scared}); }});
    // Same coordinates and size as elf_small, with only the mood changed, so swapping one picture
    // for the other does not make the elf jump.
    c.Add({.path = "Img/Figure/elf_small_free",
           .width = 128,
           .height = 128,
           .shows = "freed small elf cheering with raised arms (the figure that flies to the goal icon)",
           .draw = [](cairo_t* cr, int, int) { DrawElf(cr, 64, 66, 112, ElfLook{.mood = Mood::Cheer}); }});
    c.Add({.path = "Img/Figure/elf_big",
           .width = 192,
           .height = 192,
           .shows = "big elf (\"belf\" 2): orange-capped elder elf, scared; placed 0.2 units below the "
                    "bubble centre",
           .draw = [](cairo_t* cr, int, int) {
               // The orange hat is given again in elf_big_free; change both together or the elf
               // changes colour when freed.
               DrawElf(cr, 96, 98, 170, ElfLook{.hat = Rgba::Hex(0xFF8A1A), .mood = Mood::Scared});
           }});
    c.Add({.path = "Img/Figure/elf_big_free",
           .width = 192,
           .height = 192,
           .shows = "freed big elf cheering",
           .draw = [](cairo_t* cr, int, int) {
               DrawElf(cr, 96, 98, 170, ElfLook{.hat = Rgba::Hex(0xFF8A1A), .mood = Mood::Cheer});
           }});
    c.Add({.path = "Img/Figure/elf_fly",
           .width = 160,
           .height = 160,
           .shows = "flying elf (fx_flyobj_): winged elf with a blue cap, happy",
           .draw = [](cairo_t* cr, int, int) {
               DrawElf(cr, 80, 84, 132, ElfLook{.hat = Rgba::Hex(0x2E86F0), .wings = true});
           }});
    c.Add({.path = "Img/Figure/elf_shadow",
           .width = 128,
           .height = 48,
           .shows = "soft round shadow under a flying elf",
           .draw = [](cairo_t* cr, int w, int h) {
               // Radii 60 and 18 in the 128 × 48 frame. The gradient is a circle of radius 64, so
               // at the left and right tips the black has faded from 0.6 to about 0.04.
               Ellipse(cr, w / 2.0, h / 2.0, w / 2.0 - 4, h / 2.0 - 6);
               auto g = Radial(w / 2.0, h / 2.0, 0, w / 2.0, h / 2.0, w / 2.0,
                               {{0, Rgba::Black(0.6)}, {1, Rgba::Black(0)}});
               FillWith(cr, g.get());
           }});
    c.Add({.path = "Img/Figure/boss",
           .width = 384,
           .height = 384,
           .shows = "boss bug (\"belf\" 3): green crowned beetle with grumpy eyes; centre at (192, 192)",
           .draw = [](cairo_t* cr, int, int) { DrawBoss(cr, 192, 196, 360); }});
    c.Add({.path = "Img/Figure/boss_light",
           .width = 512,
           .height = 512,
           .shows = "light behind the boss: pale green glow with slow rays",
           .draw = [](cairo_t* cr, int w, int) {
               // Only the width is used, for both directions, so the frame has to stay square.
               const double c0 = w / 2.0;
               cairo_rectangle(cr, 0, 0, w, w);
               // Alpha reaches 0 at radius 256, exactly the frame's edge, so the square never
               // shows as a border.
               auto g = Radial(c0, c0, 0, c0, c0, c0,
                               {{0, Rgba::Hex(0xf0ffc0, 0.85)},
                                {0.4, Rgba::Hex(0xc0f070, 0.45)},
                                {1, Rgba::Hex(0xa0e040, 0)}});
               FillWith(cr, g.get());
               for (int i = 0; i < 10; ++i) {
                   // Ten wedges, 36° apart and 0.16 radians (about 9°) wide, meet only at the
                   // centre. They are gathered into one path and filled once below.
                   const double a = i * kPi / 5;
                   cairo_move_to(cr, c0, c0);
                   cairo_line_to(cr, c0 + std::cos(a - 0.08) * c0, c0 + std::sin(a - 0.08) * c0);
                   cairo_line_to(cr, c0 + std::cos(a + 0.08) * c0, c0 + std::sin(a + 0.08) * c0);
                   cairo_close_path(cr);
               }
               auto rays = Radial(c0, c0, 0, c0, c0, c0, {{0, Rgba::White(0.45)}, {1, Rgba::White(0)}});
               FillWith(cr, rays.get());
           }});
}

}  // namespace art

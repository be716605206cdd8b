// Reward item icons (ids 1..17, as the reward windows show them), booster icons (types 0..6)
// and the booster pictures of the pre-level booster intro.
#include <cmath>
#include <string>

#include "../Catalogue.h"
#include "../Creatures.h"
#include "../Families.h"
#include "../Gloss.h"
#include "../Glyphs.h"
#include "../Palette.h"
#include "../SavedState.h"
#include "../Text.h"
#include "../Widgets.h"

namespace art {

namespace {
// Draws the reward and booster pictures with cairo and registers each one in the catalogue under
// its output path. AddItemIcons is the entry point: it stores size, description and a draw
// callback per picture. The callbacks lead to ItemIcon, which picks a glyph by item id, or to
// BoosterIcon, which ItemIcon also uses for the ids that stand for boosters. The name tables are
// indexed by the same ids as the two switches, so a change to a case has to be matched in its
// table.
constexpr double kPi = 3.14159265358979323846;

// The outline grows with the text, so a tag keeps its look at each icon size: 36 px text gets an
// outline of about 4.3 px.
TextStyle Tag(double size) {
    TextStyle t;
    t.size = size;
    t.top = Rgba::White();
    t.bottom = Rgba::Hex(0xFFE27A);
    t.outline = palette::kInk;
    t.outlineWidth = size * 0.12;
    return t;
}

/// Booster `type` (0..6) drawn to fit a square of `size` centred on (cx, cy).
void BoosterIcon(cairo_t* cr, int type, double cx, double cy, double size) {
    // Offsets and radii below are mostly fractions of s, which lets one drawing serve three sizes:
    // 102 for a reward item, 112 for a booster icon and 99.2 on the intro badge.
    const double s = size;
    switch (type) {
        // The braces are required: C++ does not allow a jump to a later case label past
        // initialised locals that are still in scope.
        case 0: {  // bucket booster: a charged bucket
            SavedState keep(cr);
            cairo_arc(cr, cx, cy, s * 0.48, 0, 2 * kPi);
            // The gradient ends at the arc's own radius with zero alpha, so the glow fades out
            // without a visible rim.
            auto glow = Radial(cx, cy, 0, cx, cy, s * 0.48,
                               {{0, Rgba::Hex(0xFFF0A0, 0.9)}, {1, Rgba::Hex(0xFFB020, 0)}});
            FillWith(cr, glow.get());
            DrawBucketIcon(cr, cx, cy + s * 0.08, s * 0.66, Rgba::Hex(0x4a6ae8));
            DrawBoltIcon(cr, cx + s * 0.24, cy - s * 0.24, s * 0.36);
            break;
        }
        case 1: {  // long aiming guide: a dotted line bouncing off a wall to a target
            // The bounce point lies 0.02 s left of the wall's face, so the dot drawn there, 0.05 s
            // in radius, overlaps the wall slightly and seems to touch it.
            const Point start{cx - s * 0.26, cy + s * 0.34}, wall{cx + s * 0.36, cy - s * 0.02},
                end{cx - s * 0.06, cy - s * 0.34};
            // Wall the line bounces off.
            GlossyRoundedRect(cr, cx + s * 0.38, cy - s * 0.46, s * 0.08, s * 0.92, s * 0.04,
                              ShapeStyle{.top = Rgba::Hex(0xE8B078),
                                         .bottom = Rgba::Hex(0x9a5a24),
                                         .outline = Rgba::Hex(0x3a1a04),
                                         .outlineWidth = 2,
                                         .gloss = 0.3,
                                         .shadowBlur = 0});
            // The target ring is stroked twice, wide and dark, then narrower in white, which
            // leaves a dark edge of 0.0175 s on both sides of the white line.
            Circle(cr, end.x, end.y, s * 0.14);
            StrokeRound(cr, palette::kInk, s * 0.08);
            Circle(cr, end.x, end.y, s * 0.14);
            StrokeRound(cr, Rgba::White(), s * 0.045);
            // Places dots at i/n of the way from a to b, starting at i = 1 so that a itself gets
            // none. The first leg ends with a dot on the wall. The second begins after that dot
            // and skips its last one, which would fall inside the target ring, leaving dots at
            // 0.25, 0.5 and 0.75.
            auto dots = [&](Point a, Point b, int n, bool skipLast) {
                for (int i = 1; i <= n - (skipLast ? 1 : 0); ++i) {
                    // Without the conversion to double, i / n would be an integer division and
                    // give 0 for each dot before the last.
                    const double t = double(i) / n;
                    GlossySphere(cr, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, s * 0.05, palette::kGold,
                                 0.9);
                }
            };
            dots(start, wall, 5, false);
            dots(wall, end, 4, true);
            // Drawn after the dots so that it hides the near part of the first one, whose centre
            // is about 0.14 s from the start.
            GlossySphere(cr, start.x, start.y, s * 0.15, kBubbleColours[2].base);
            break;
        }
        case 2: {  // third ready slot: three bubbles on stands
            for (int i = 0; i < 3; ++i) {
                // The third bubble, the one the booster adds, sits 0.08 s higher than the other
                // two and is a little larger.
                const double x = cx + (i - 1) * s * 0.3, y = cy + (i == 2 ? -s * 0.02 : s * 0.06);
                GlossySphere(cr, x, y, s * (i == 2 ? 0.17 : 0.15), kBubbleColours[i * 2].base);
            }
            TextStyle t = Tag(s * 0.36);
            DrawText(cr, "+1", cx + s * 0.22, cy - s * 0.28, t);
            break;
        }
        case 3: {  // ten extra shots
            GlossySphere(cr, cx - s * 0.1, cy + s * 0.04, s * 0.3, kBubbleColours[3].base);
            GlossySphere(cr, cx + s * 0.22, cy + s * 0.2, s * 0.2, kBubbleColours[0].base);
            TextStyle t = Tag(s * 0.36);
            DrawText(cr, "+10", cx + s * 0.05, cy - s * 0.22, t);
            break;
        }
        case 4:
            DrawBomb(cr, cx, cy, s * 0.9);
            break;
        case 5:
            DrawSword(cr, cx, cy, s * 0.95);
            break;
        // Type 6 has no label of its own, and a type out of range also ends up here as an elf, so
        // a new booster needs its own case.
        default:
            DrawElf(cr, cx, cy + s * 0.02, s * 0.92, ElfLook{.hat = Rgba::Hex(0xA24BE6), .wand = true});
            break;
    }
}

// Heart and infinity sign share a shift to the left that makes room for the clock at lower right
// and the tag at upper right. The order matters: the later shapes lie over the heart.
void UnlimitedLives(cairo_t* cr, double cx, double cy, double size, const char* tag) {
    DrawHeartIcon(cr, cx - size * 0.08, cy, size * 0.86);
    DrawInfinity(cr, cx - size * 0.08, cy - size * 0.02, size * 0.5, Rgba::White());
    DrawClock(cr, cx + size * 0.36, cy + size * 0.26, size * 0.42);
    DrawText(cr, tag, cx + size * 0.34, cy - size * 0.36, Tag(size * 0.22));
}

void ItemIcon(cairo_t* cr, int id, int w, int h) {
    // The scale comes from the height, the shorter side of the 138×114 picture: s = 102 leaves 6
    // px above and below and 18 px at each side. A picture taller than wide would need the width
    // instead.
    const double cx = w / 2.0, cy = h / 2.0, s = h - 12;
    switch (id) {
        case 1:
            DrawHeartIcon(cr, cx, cy, s * 0.9);
            break;
        case 2:
            // The two lower coins come first so that the larger middle one overlaps them and the
            // pile reads as front and back.
            DrawCoin(cr, cx + s * 0.22, cy + s * 0.12, s * 0.62);
            DrawCoin(cr, cx - s * 0.24, cy + s * 0.16, s * 0.58);
            DrawCoin(cr, cx, cy - s * 0.1, s * 0.7);
            break;
        case 3:
            DrawDiamond(cr, cx - s * 0.28, cy + s * 0.16, s * 0.5);
            DrawDiamond(cr, cx + s * 0.28, cy + s * 0.18, s * 0.46);
            DrawDiamond(cr, cx, cy - s * 0.06, s * 0.66);
            break;
        case 4:
        case 5:
        case 6:
        case 7:
        case 8:
        case 9:
            // Item ids 4..9 map to booster types 1..6, so id 4 draws type 1 and id 9 draws type 6.
            // Type 0 lies outside this run and is reached through the default case.
            BoosterIcon(cr, id - 3, cx, cy, s);
            break;
        case 10:
            // Items 10 to 12 differ only in the tag, which names the time unit.
            UnlimitedLives(cr, cx, cy, s, "h");
            break;
        case 11:
            UnlimitedLives(cr, cx, cy, s, "½h");
            break;
        case 12:
            UnlimitedLives(cr, cx, cy, s, "2h");
            break;
        case 13:
            DrawTicket(cr, cx, cy, s * 0.78);
            break;
        case 14:
            DrawWaterDrop(cr, cx, cy, s * 0.9);
            break;
        case 15:
            DrawSack(cr, cx, cy + 2, s * 0.9, false);
            break;
        case 16:
            DrawSack(cr, cx, cy + 2, s * 0.9, true);
            break;
        // Item 17, the bucket booster, is drawn here. An unknown id would also show the bucket, so
        // a new item needs a case above.
        default:
            BoosterIcon(cr, 0, cx, cy, s);
            break;
    }
}

// Indexed by item id, with slot 0 as a filler because ids start at 1. The size is fixed, so a
// forgotten entry would still compile and leave a null pointer at the end, which must not be
// appended to a std::string.
const char* kItemNames[18] = {"",
                              "lives: a glossy red heart",
                              "coins: a small pile of gold coins",
                              "diamonds: three blue diamonds",
                              "booster type 1 (long aiming guide): dotted arc to a target",
                              "booster type 2 (third ready bubble): three bubbles and \"+1\"",
                              "booster type 3 (ten extra shots): bubbles and \"+10\"",
                              "booster type 4 (bomb ball): bomb",
                              "booster type 5 (magic sword): sword",
                              "booster type 6 (magic elf): elf with a wand",
                              "unlimited lives, hours: heart with infinity and a clock, tag \"h\"",
                              "unlimited lives, half-hours: heart with infinity and a clock, tag \"½h\"",
                              "unlimited lives, two-hour units: heart with infinity and a clock, tag \"2h\"",
                              "wheel ticket: pink ticket with a star",
                              "water for the flower: blue drop",
                              "fertiliser: sack with a sprout",
                              "double fertiliser: sack with a sprout and \"x2\"",
                              "booster type 0 (bucket booster): a charged bucket"};

// Indexed by booster type, in the order of the cases in BoosterIcon. The intro pictures reuse
// these texts.
const char* kBoosterNames[7] = {"bucket booster: a charged bucket with a bolt",
                                "long aiming guide: dotted arc to a target",
                                "third ready bubble: three bubbles and \"+1\"",
                                "ten extra shots: bubbles and \"+10\"",
                                "bomb ball (\"BB\"): bomb",
                                "magic sword (\"JZ\"): sword",
                                "magic elf (\"JL\"): elf with a wand"};

}  // namespace

// Registers three groups: 17 items, 7 boosters and 4 intro pictures. Each callback captures its
// number by value, because the loop variable no longer exists once the callback is run after the
// loop.
void AddItemIcons(Catalogue& c) {
    c.Section("Reward items",
              "The picture of every reward item id, 138×114 with the icon centred (pivot at the centre).");
    for (int id = 1; id <= 17; ++id)
        c.Add({.path = "Img/SigninUI/signin_icon_" + std::to_string(id),
               .width = 138,
               .height = 114,
               .shows = std::string("item ") + std::to_string(id) + ", " + kItemNames[id],
               .draw = [id](cairo_t* cr, int w, int h) { ItemIcon(cr, id, w, h); }});
    c.Section("Booster icons",
              "By booster id: 0..3 the pre-level boosters, 4..6 the in-level booster buttons.");
    for (int t = 0; t <= 6; ++t)
        c.Add({.path = "Img/Booster/booster_" + std::to_string(t),
               .width = 128,
               .height = 128,
               .shows = std::string("booster ") + std::to_string(t) + ", " + kBoosterNames[t],
               .draw = [t](cairo_t* cr, int w, int h) { BoosterIcon(cr, t, w / 2.0, h / 2.0, w - 16); }});
    // The pre-level booster intro shows booster n = 1..4 in the order of the chain: long guide,
    // third ready bubble, ten extra shots, bucket booster.
    const int chain[] = {1, 2, 3, 0};
    for (int n = 1; n <= 4; ++n) {
        // The file number follows the intro order while text and drawing follow the booster type:
        // n = 4 writes play_icon_prop_4 with type 0, the bucket.
        const int t = chain[n - 1];
        c.Add({.path = "Img/skillicon/play_icon_prop_" + std::to_string(n),
               .width = 160,
               .height = 160,
               .shows = std::string("pre-level booster intro ") + std::to_string(n) + ": " +
                        kBoosterNames[t] + " on a gold badge",
               .draw = [t](cairo_t* cr, int w, int h) {
                   // At 160 px the badge has a radius of 70, and the icon on it is 99.2 px in size
                   // and raised by 4 px.
                   RoundButton(cr, w / 2.0, h / 2.0, w / 2.0 - 10, palette::kGold);
                   BoosterIcon(cr, t, w / 2.0, h / 2.0 - 4, w * 0.62);
               }});
    }
}

}  // namespace art

#pragma once
// The game's characters that appear in more than one picture: the elves (trapped in bubbles,
// freed, flying, on item icons), the spider and the boss bug.
#include "Rgba.h"

typedef struct _cairo cairo_t;

namespace art {

enum class Mood { Happy, Scared, Cheer };

struct ElfLook {
    Rgba hat = Rgba::Hex(0x3CC84B);  ///< leaf cap and tunic colour
    bool body = true;                ///< draw the small body under the head
    bool wings = false;              ///< dragonfly wings (the flying elf)
    bool wand = false;               ///< holds a magic wand (the magic elf booster)
    Mood mood = Mood::Happy;
};

/// An elf whose overall height is `size`, standing on (cx, cy + size / 2).
void DrawElf(cairo_t* cr, double cx, double cy, double size, const ElfLook& look);
/// The web-shooting spider, body centred on (cx, cy); `size` is its width with legs.
void DrawSpider(cairo_t* cr, double cx, double cy, double size);
/// The boss bug, centred on (cx, cy); `size` is its overall height.
void DrawBoss(cairo_t* cr, double cx, double cy, double size);

}  // namespace art

#pragma once
// Full-colour icons shared by several families (bubbles, effects, the HUD, item icons, boosters).
// Each draws centred on (cx, cy); `size` is the icon's overall height in user units.
#include "Palette.h"
#include "Rgba.h"

typedef struct _cairo cairo_t;

namespace art {

void DrawBubbleSymbol(cairo_t* cr, Symbol symbol, double cx, double cy, double size, const Rgba& base);
void DrawCoin(cairo_t* cr, double cx, double cy, double size);
void DrawDiamond(cairo_t* cr, double cx, double cy, double size);
void DrawHeartIcon(cairo_t* cr, double cx, double cy, double size);
/// Gold star; `filled` false draws the dim empty slot.
void DrawStarIcon(cairo_t* cr, double cx, double cy, double size, bool filled = true);
void DrawFlame(cairo_t* cr, double cx, double cy, double size);
void DrawBoltIcon(cairo_t* cr, double cx, double cy, double size);
void DrawSnowflake(cairo_t* cr, double cx, double cy, double size, const Rgba& colour);
/// A log end with growth rings and a sprouting leaf: the wood power.
void DrawLog(cairo_t* cr, double cx, double cy, double size);
void DrawBomb(cairo_t* cr, double cx, double cy, double size);
/// Sword pointing up-right when `angle` is 0.
void DrawSword(cairo_t* cr, double cx, double cy, double size, double angle = 0);
void DrawClock(cairo_t* cr, double cx, double cy, double size);
void DrawInfinity(cairo_t* cr, double cx, double cy, double width, const Rgba& colour);
void DrawWaterDrop(cairo_t* cr, double cx, double cy, double size);
/// Fertiliser sack; `doubled` adds the "x2" tag.
void DrawSack(cairo_t* cr, double cx, double cy, double size, bool doubled);
void DrawTicket(cairo_t* cr, double cx, double cy, double size);
/// Wooden bucket with a coloured band.
void DrawBucketIcon(cairo_t* cr, double cx, double cy, double size, const Rgba& band);
/// Laser emitter: a glowing red lens in a metal ring.
void DrawLaserIcon(cairo_t* cr, double cx, double cy, double size);
/// Small round mirror.
void DrawMirrorIcon(cairo_t* cr, double cx, double cy, double size);
/// Paint splash in rainbow colours (the dye power).
void DrawSplash(cairo_t* cr, double cx, double cy, double size);
void DrawLock(cairo_t* cr, double cx, double cy, double size);
/// A rainbow magic wand with a star.
void DrawWand(cairo_t* cr, double cx, double cy, double size);

}  // namespace art

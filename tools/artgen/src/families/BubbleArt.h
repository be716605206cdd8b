#pragma once
// Bubble-drawing pieces other families reuse (covers and effects sit on the same 128 px ball).
#include "../Rgba.h"

typedef struct _cairo cairo_t;

namespace art {

/// Shading and highlights of a glossy ball without its body colour, to re-light a ball after
/// a pattern was painted over it.
void GlossySphereLightOnly(cairo_t* cr, double cx, double cy, double r, const Rgba& base);
/// The clear soap-film ball of the elf bubbles, centred in a 128 px frame.
void DrawGlassBall(cairo_t* cr, const Rgba& tint);
/// Its highlights, drawn last so they sit over whatever is inside.
void DrawGlassShine(cairo_t* cr);

}  // namespace art

#pragma once
// Interface pieces shared by the HUD, the window kit, the map and the item icons.
#include "Gloss.h"

namespace art {

/// Round glossy button face of radius r in `colour`, with a dark rim and a lower lip.
void RoundButton(cairo_t* cr, double cx, double cy, double r, const Rgba& colour);
/// Wide rounded button (pill-ended when `radius` is half the height).
void PillButton(cairo_t* cr, double x, double y, double w, double h, double radius, const Rgba& colour);
/// Cream window panel with a gold-brown frame.
void PanelFrame(cairo_t* cr, double x, double y, double w, double h, double radius);
/// Small round badge (counts, red dots).
void CountBadge(cairo_t* cr, double cx, double cy, double r, const Rgba& colour);

}  // namespace art

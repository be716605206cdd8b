#pragma once
// DrawLine1: the aiming guide that aims 300 screen pixels right of the finger, with coarse dots and
// no landing marker.
#include "board/DrawLine.h"

class DrawLine1 : public DrawLine {
  public:
    DrawLine1() {
        style.aimOffsetX = 300;
        style.step = 0.5f;
        style.dotEvery = 1;
        style.wallHits = false;
        style.hitDistance = 0.38f;
        style.wallLimit = 3.6f - 0.32f + 0.6f;
        style.tip = false;
        style.panelStops = false;
    }
};

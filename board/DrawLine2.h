#pragma once
// DrawLine2: the plain aiming guide with coarse dots and no landing marker.
#include "board/DrawLine.h"

class DrawLine2 : public DrawLine {
  public:
    DrawLine2() {
        style.step = 0.5f;
        style.dotEvery = 1;
        style.wallHits = false;
        style.hitDistance = 0.38f;
        style.wallLimit = 3.6f - 0.32f + 0.6f;
        style.tip = false;
        style.panelStops = false;
    }
};

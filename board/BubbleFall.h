#pragma once
// BubbleFall: the falling side of a detached bubble. A bucket that catches it scores it; a bubble that
// drops out of the bottom of the view is gone.
#include "engine/GameObject.h"

class BubbleFall : public hx::Component {
  public:
    void OnCollisionEnter2D(const hx::Collision2D& c) override;
    void Update() override;
};

#pragma once
// BubbleFall: the falling side of a detached bubble (and of an end-bonus firework). Dropping into a
// bucket scores it there; a rim bounces it; out of the bottom of the view it is gone.
#include "engine/GameObject.h"

class BubbleFall : public hx::Component {
  public:
    /// A bubble still falling after this long (balanced on a rim) is taken off the play field.
    static constexpr float kMaxFallSeconds = 8.0f;

    void Start() override;
    void OnCollisionEnter2D(const hx::Collision2D& c) override;
    void OnTriggerEnter2D(hx::Collider2D* other) override;
    void Update() override;

  private:
    void Touch(hx::GameObject* other);
    double startedAt_ = 0;
};

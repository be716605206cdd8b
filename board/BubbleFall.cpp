#include "board/BubbleFall.h"

#include "board/BoardSound.h"
#include "board/BubbleObj.h"
#include "engine/Physics2D.h"
#include "engine/Render.h"

void BubbleFall::OnCollisionEnter2D(const hx::Collision2D& c) {
    if (!c.gameObject) return;
    const int layer = c.gameObject->layer;
    if (layer >= 12 && layer <= 16) {
        // The buckets score a catch through their own RuDai; until they stand in the scene a catch
        // only takes the bubble off the play field.
        if (auto* b = GetComponent<BubbleObj>()) b->RemoveBubble(true, 0, false, true);
    } else if (layer == 17) {
        BoardSound::Play("b_bounce_bucket_hit");
    }
}

void BubbleFall::Update() {
    // Below the bottom of the view there is nothing left to see or catch.
    const hx::Camera* cam = hx::Camera::main;
    if (!cam) return;
    const float bottom = cam->transform->position().y - cam->orthographicSize;
    if (transform->position().y < bottom - 1.0f) hx::Destroy(gameObject);
}

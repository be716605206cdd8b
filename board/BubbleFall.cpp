#include "board/BubbleFall.h"

#include "board/BoardSound.h"
#include "board/BubbleObj.h"
#include "board/MuTong.h"
#include "engine/Physics2D.h"
#include "engine/Render.h"
#include "engine/Time.h"

void BubbleFall::Start() {
    startedAt_ = hx::Time::time;
}

void BubbleFall::OnCollisionEnter2D(const hx::Collision2D& c) {
    Touch(c.gameObject);
}

void BubbleFall::OnTriggerEnter2D(hx::Collider2D* other) {
    if (other) Touch(other->gameObject);
}

void BubbleFall::Touch(hx::GameObject* other) {
    if (!other) return;
    const int layer = other->layer;
    if (layer >= 12 && layer <= 16) {
        auto* b = GetComponent<BubbleObj>();
        // Two buckets never share one bubble: the first catch takes it off the field.
        if (!b || b->isRemove) return;
        if (MuTong* mt = other->GetComponentInParent<MuTong>()) mt->RuDai(transform->position());
        b->RemoveBubble(true, 0, false, true);
    } else if (layer == MuTong::kLayerRim) {
        BoardSound::Play("b_bounce_bucket_hit");
    }
}

void BubbleFall::Update() {
    // Below the bottom of the view there is nothing left to see or catch.
    const hx::Camera* cam = hx::Camera::main;
    if (!cam) return;
    const float bottom = cam->transform->position().y - cam->orthographicSize;
    if (transform->position().y < bottom - 1.0f || hx::Time::time - startedAt_ > kMaxFallSeconds)
        hx::Destroy(gameObject);
}

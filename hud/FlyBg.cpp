#include "hud/FlyBg.h"

#include "engine/Physics2D.h"
#include "engine/Render.h"
#include "engine/Resources.h"

FlyBg* FlyBg::Build(hx::GameObject* camera) {
    auto* go = hx::Instantiate("FlyBg", camera);
    go->tag = kTag;
    go->layer = kLayer;
    go->transform.localPosition = {0, kTop - kHeight / 2, -5};
    auto* sr = go->AddComponent<hx::SpriteRenderer>();
    sr->sprite = hx::Resources::LoadSprite("Img/Fx/band_glow");
    sr->size = {7.2f, kHeight};
    sr->color = hx::Color(0.75f, 0.45f, 1.0f, 0.35f);
    sr->visible = false;
    // The band must be awake to meet bubbles that are fixed in place: a body that moves with the
    // camera, never falls and never sleeps.
    auto* body = go->AddComponent<hx::Rigidbody2D>();
    body->bodyType = hx::Rigidbody2D::BodyType::Dynamic;
    body->gravityScale = 0;
    body->freezeRotation = true;
    auto* box = go->AddComponent<hx::BoxCollider2D>();
    box->isTrigger = true;
    box->size = {7.2f, kHeight};
    box->SetEnabled(false);
    // It meets nothing but the board bubbles.
    for (int layer = 0; layer < 32; ++layer)
        if (layer != kLayerBoard) hx::Physics2D::IgnoreLayerCollision(kLayer, layer);
    return go->AddComponent<FlyBg>();
}

void FlyBg::OnDestroy() {
    if (action == this) action = nullptr;
}

void FlyBg::FixedUpdate() {
    if (!shown_) return;
    if (auto* body = GetComponent<hx::Rigidbody2D>()) {
        body->SetVelocity({0, 0});
        body->MovePosition(transform->position().xy());
    }
}

void FlyBg::Show(bool on) {
    shown_ = on;
    if (auto* sr = GetComponent<hx::SpriteRenderer>()) sr->visible = on;
    if (auto* box = GetComponent<hx::BoxCollider2D>()) box->SetEnabled(on);
}

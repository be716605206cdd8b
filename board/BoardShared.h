#pragma once
// The little the board's files all read the same way: the board of the level scene, the combo factor
// every score is multiplied by, the physics layers, and a plain picture under an object. One copy here,
// so the files can be compiled together.
#include <string>

#include "board/BubbleSpawner.h"
#include "engine/GameObject.h"
#include "engine/Render.h"
#include "engine/Resources.h"

/// The board of the level scene; none outside it.
inline BubbleSpawner* Board() {
    return BubbleSpawner::Instance;
}

/// The combo factor m: 1 below five matching shots in a row, 2 for five to nine, 3 from ten on.
inline int ComboFactor() {
    const int c = Board() ? Board()->Combo : 0;
    return c < 5 ? 1 : c <= 9 ? 2 : 3;
}

/// Falling and bonus bubbles: they pass through each other and through the shooter's buttons.
inline constexpr int kLayerFalling = 9;
/// The shooter's swap button and the buckets' tap areas.
inline constexpr int kLayerButtons = 5;

/// A picture of `size` world units as a child of `parent` at a local position.
inline hx::GameObject* BoardSprite(hx::GameObject* parent, const std::string& name, const std::string& picture,
                                   hx::Vec3 local, hx::Vec2 size) {
    auto* go = hx::Instantiate(name, parent);
    go->transform.localPosition = local;
    auto* sr = go->AddComponent<hx::SpriteRenderer>();
    sr->sprite = hx::Resources::LoadSprite(picture);
    sr->size = size;
    return go;
}

#pragma once
// Small builders for interface objects, so screens read as a layout rather than as plumbing.
#include <string>

#include "engine/GameObject.h"
#include "engine/Render.h"

namespace UiBuild {
/// A root object with a Canvas drawn at `sortingOrder`.
hx::GameObject* Canvas(const std::string& name, int sortingOrder = 0);
/// An image; with an empty or missing picture path it is a plain rectangle of `color`.
hx::Image* Image(hx::GameObject* parent, const std::string& name, const std::string& sprite, hx::Vec2 size,
                 hx::Vec2 pos = {}, hx::Color color = hx::Color::White());
/// A nine-slice image whose borders are `border` pixels.
hx::Image* Sliced(hx::GameObject* parent, const std::string& name, const std::string& sprite, hx::Vec2 size,
                  float border, hx::Vec2 pos = {});
hx::Text* Text(hx::GameObject* parent, const std::string& name, const std::string& text, int fontSize,
               hx::Vec2 size, hx::Vec2 pos = {}, hx::Color color = hx::Color::White());
/// A picture from the resources with pixel borders for sliced drawing; null when missing.
hx::SpriteRef SlicedSprite(const std::string& path, float border);
}  // namespace UiBuild

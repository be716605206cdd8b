/*
 * Creates the basic interface objects: each builder instantiates a named object, places it under
 * its parent, adds one component and returns a pointer for further changes. Sliced builds on Image
 * and SlicedSprite, so position, size and colour are set in one place.
 */
#include "ui/UiBuild.h"

#include "engine/Resources.h"

namespace UiBuild {

hx::GameObject* Canvas(const std::string& name, int sortingOrder) {
    auto* go = hx::Instantiate(name);
    go->AddComponent<hx::Canvas>()->sortingOrder = sortingOrder;
    return go;
}

hx::Image* Image(hx::GameObject* parent, const std::string& name, const std::string& sprite, hx::Vec2 size,
                 hx::Vec2 pos, hx::Color color) {
    auto* go = hx::Instantiate(name, parent);
    go->transform.localPosition = {pos.x, pos.y, 0};
    auto* img = go->AddComponent<hx::Image>();
    img->size = size;
    img->color = color;
    // With an empty path the sprite stays unset and no load is tried.
    if (!sprite.empty()) img->sprite = hx::Resources::LoadSprite(sprite);
    return img;
}

hx::SpriteRef SlicedSprite(const std::string& path, float border) {
    auto sp = hx::Resources::LoadSprite(path);
    // All four borders are equal here; a picture needing different ones has to set them itself.
    if (sp) sp->borderLeft = sp->borderRight = sp->borderTop = sp->borderBottom = border;
    return sp;
}

hx::Image* Sliced(hx::GameObject* parent, const std::string& name, const std::string& sprite, hx::Vec2 size,
                  float border, hx::Vec2 pos) {
    // The empty path skips Image's own load, because SlicedSprite loads the picture and adds its
    // borders.
    auto* img = Image(parent, name, "", size, pos);
    img->sprite = SlicedSprite(sprite, border);
    img->type = hx::Image::Type::Sliced;
    return img;
}

hx::Text* Text(hx::GameObject* parent, const std::string& name, const std::string& text, int fontSize,
               hx::Vec2 size, hx::Vec2 pos, hx::Color color) {
    auto* go = hx::Instantiate(name, parent);
    go->transform.localPosition = {pos.x, pos.y, 0};
    auto* t = go->AddComponent<hx::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->size = size;
    t->color = color;
    return t;
}

}  // namespace UiBuild

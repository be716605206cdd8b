/*
 * Turns the live object trees into one back-to-front list of draw commands. A first walk over the
 * persistent scene and then the active one gathers world graphics and stops at enabled canvases,
 * which are kept for a second walk. Sorted world graphics are emitted first, so canvases cover
 * them, and the canvas subtrees follow with their clip commands. The commands hold raw pointers
 * into the scenes, so the list must be used up before any of those objects is destroyed.
 */
#include "engine/RenderList.h"

#include <algorithm>

#include "engine/Scene.h"

namespace hx {
namespace {
struct WorldItem {
    Graphic* g;
    int order;
    float z;
    uint64_t serial;
    size_t seq;
};

void CollectWorld(GameObject* g, std::vector<WorldItem>& out, std::vector<Canvas*>& canvases) {
    if (!g->activeInHierarchy()) return;
    // An enabled canvas takes its whole subtree out of the world pass, and a canvas nested below
    // it is drawn as part of it. A disabled canvas is walked through like a plain object.
    if (auto* c = g->GetComponent<Canvas>(); c && c->enabled()) {
        canvases.push_back(c);
        return;
    }
    for (auto& comp : g->components()) {
        auto* gr = dynamic_cast<Graphic*>(comp.get());
        if (!gr || !gr->visible || !gr->enabled() || gr->destroyed() || dynamic_cast<Mask*>(gr)) continue;
        out.push_back({gr, gr->sortingOrder, g->transform.position().z, g->serial(), out.size()});
    }
    for (auto& ch : g->children()) CollectWorld(ch.get(), out, canvases);
}

void CollectCanvas(GameObject* g, std::vector<DrawCmd>& out) {
    if (!g->activeInHierarchy()) return;
    Mask* mask = g->GetComponent<Mask>();
    const bool clips = mask && mask->isActiveAndEnabled();
    for (auto& comp : g->components()) {
        auto* gr = dynamic_cast<Graphic*>(comp.get());
        if (!gr || !gr->visible || !gr->enabled() || gr->destroyed()) continue;
        // A fully transparent mask is not drawn but still clips its children.
        if (gr == mask && gr->color.a <= 0) continue;
        out.push_back({DrawCmd::Kind::Canvas, gr, {}});
    }
    // Pushed after the object's own graphics, so the clip affects only its children.
    if (clips) out.push_back({DrawCmd::Kind::PushClip, nullptr, mask->CanvasRect()});
    for (auto& ch : g->children()) CollectCanvas(ch.get(), out);
    if (clips) out.push_back({DrawCmd::Kind::PopClip, nullptr, {}});
}
}  // namespace

std::vector<DrawCmd> BuildDrawList() {
    std::vector<WorldItem> world;
    std::vector<Canvas*> canvases;
    for (Scene* s : {SceneManager::DontDestroyScene(), SceneManager::GetActiveScene()})
        for (auto& r : s->roots()) CollectWorld(r.get(), world, canvases);
    std::sort(world.begin(), world.end(), [](const WorldItem& a, const WorldItem& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;  // farther (larger z) first
        if (a.serial != b.serial) return a.serial < b.serial;
        // Graphics on one object tie on serial; seq keeps them in component order, which std::sort
        // alone would not.
        return a.seq < b.seq;
    });
    std::vector<DrawCmd> out;
    out.reserve(world.size() + 64);
    for (auto& w : world) out.push_back({DrawCmd::Kind::World, w.g, {}});
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : canvases) CollectCanvas(c->gameObject, out);
    return out;
}

}  // namespace hx

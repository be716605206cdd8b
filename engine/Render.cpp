/*
 * Converts between screen, world and canvas coordinates, sizes drawables, scrolls content and
 * routes pointer input to interface objects. Each frame's pointer state is turned into a raycast
 * over the canvases, and the hit is passed up to the nearest object with an enabled handler. That
 * object is remembered in shared state from press to release, so drags, exit, up and click all go
 * to it even when the pointer has moved elsewhere. Scrolling builds on those events: drags set a
 * velocity that LateUpdate then runs down.
 */
#include "engine/Render.h"

#include <algorithm>
#include <cmath>

#include "engine/Font.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace hx {

// ---------------------------------------------------------------------------------------------
// Camera

void Camera::Awake() {
    if (isMain) main = this;
}
void Camera::OnDestroy() {
    // Destroying an older camera must not clear a newer one that has since taken over.
    if (main == this) main = nullptr;
}

// Screen height over visible world height: 1280 / (2 * 6.4) = 100 pixels per unit at the default
// size.
float Camera::PixelsPerUnit() const { return Input::kScreenHeight / (2 * orthographicSize); }

Vec2 Camera::ScreenToWorldPoint(Vec2 s) const {
    const Vec3 c = transform->position();
    const float ppu = PixelsPerUnit();
    return {c.x + (s.x - Input::kScreenWidth / 2) / ppu, c.y + (s.y - Input::kScreenHeight / 2) / ppu};
}

Vec2 Camera::WorldToScreenPoint(Vec2 w) const {
    const Vec3 c = transform->position();
    const float ppu = PixelsPerUnit();
    return {(w.x - c.x) * ppu + Input::kScreenWidth / 2, (w.y - c.y) * ppu + Input::kScreenHeight / 2};
}

// ---------------------------------------------------------------------------------------------
// Sprites and widgets

Vec2 SpriteRenderer::DrawSize() const {
    // One non-zero component is enough to override the natural size, so {2, 0} is returned as it
    // is, with zero height.
    if (size.x != 0 || size.y != 0) return size;
    if (!sprite) return {};
    return {sprite->rect.w / sprite->pixelsPerUnit, sprite->rect.h / sprite->pixelsPerUnit};
}

Rect Widget::CanvasRect() const {
    const Vec3 p = transform->position();
    const Vec3 s = transform->lossyScale();
    // Mirrored objects have negative scale; the absolute value keeps width and height positive so
    // hit tests still work.
    const float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
    return Rect{p.x - pivot.x * w, p.y - pivot.y * h, w, h};
}

void Image::SetNativeSize() {
    if (sprite) size = {sprite->rect.w, sprite->rect.h};
}

Vec2 Text::PreferredSize() const { return Fonts::Measure(*this); }

void Button::OnPointerClick(const PointerEvent&) {
    if (interactable && onClick) onClick();
}

// ---------------------------------------------------------------------------------------------
// Scroll view

void ScrollView::OnPointerDown(const PointerEvent&) {
    dragging_ = true;
    velocity_ = {};
}

void ScrollView::OnDrag(const PointerEvent& e) {
    if (!content) return;
    Vec2 d = e.delta;
    if (!vertical) d.y = 0;
    if (!horizontal) d.x = 0;
    content->transform.localPosition += Vec3{d, 0};
    // The floor avoids dividing by zero when a frame reports no elapsed time.
    const float dt = std::max(Time::unscaledDeltaTime, 1e-3f);
    velocity_ = d / dt;
    Clamp();
}

void ScrollView::OnPointerUp(const PointerEvent&) { dragging_ = false; }

void ScrollView::LateUpdate() {
    if (dragging_ || !content) return;
    // Compares squared length, so coasting stops below one pixel per second.
    if (velocity_.SqrLength() < 1) return;
    const float dt = Time::unscaledDeltaTime;
    content->transform.localPosition += Vec3{velocity_ * dt, 0};
    // deceleration is the share of speed left after one second, whatever the frame rate: 1000
    // pixels per second drops to 135 at the default 0.135.
    velocity_ *= std::pow(deceleration, dt);
    Clamp();
}

void ScrollView::Clamp() {
    if (!content) return;
    Vec2 view{0, 0};
    if (auto* w = gameObject->GetComponent<Widget>()) view = w->size;
    auto& lp = content->transform.localPosition;
    // Content is anchored at its top: y = 0 shows the top, y = contentHeight - view.y the bottom.
    const float maxY = std::max(0.f, contentHeight - view.y);
    // With contentHeight 1000 and a view 400 high, y stays within 0 to 600. Content shorter than
    // the view gives maxY 0 and is pinned to the top.
    lp.y = Mathf::Clamp(lp.y, 0, maxY);
    const float maxX = std::max(0.f, contentWidth - view.x);
    // Content moves left to reveal its right side, so x runs from -maxX to 0.
    lp.x = Mathf::Clamp(lp.x, -maxX, 0);
    if (lp.y == 0 || lp.y == maxY) velocity_.y = 0;
}

void ScrollView::ScrollTo(float normalized) {
    if (!content) return;
    Vec2 view{0, 0};
    if (auto* w = gameObject->GetComponent<Widget>()) view = w->size;
    // With 600 pixels of hidden content, 0.5 puts y at 300. The velocity is then cleared so
    // earlier coasting cannot carry the view away.
    content->transform.localPosition.y = Mathf::Clamp01(normalized) * std::max(0.f, contentHeight - view.y);
    velocity_ = {};
}

// ---------------------------------------------------------------------------------------------
// Event system

namespace {
// State of the current press: pressed is the object hit, handlerObj the object that receives the
// events, and last the position from which the next drag delta is measured.
struct EvState {
    Ref<GameObject> pressed;
    Ref<GameObject> handlerObj;
    bool pressOnUI = false;
    bool exited = false;
    Vec2 last{};
} g_ev;

bool IsUnderCanvas(const GameObject* g) { return g->GetComponentInParent<Canvas>() != nullptr; }

// Walks one canvas tree in reverse drawing order; returns the topmost hit.
GameObject* HitIn(GameObject* g, Vec2 canvasPt, const Rect* clip) {
    if (!g->activeInHierarchy()) return nullptr;
    Rect own{};
    const Rect* childClip = clip;
    if (auto* m = g->GetComponent<Mask>(); m && m->isActiveAndEnabled()) {
        own = m->CanvasRect();
        if (clip) {
            const float x0 = std::max(own.x, clip->x), y0 = std::max(own.y, clip->y);
            const float x1 = std::min(own.x + own.w, clip->x + clip->w), y1 = std::min(own.y + own.h, clip->y + clip->h);
            // Nested masks intersect. Masks that do not overlap give a zero size here instead of a
            // negative one.
            own = Rect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
        }
        // The narrowed clip applies to children only; the mask's own widget is still tested
        // against the outer clip.
        childClip = &own;
    }
    const auto& kids = g->children();
    // Children are drawn over their parent and later siblings over earlier ones, so the search
    // goes through children last to first before testing this object.
    for (int i = static_cast<int>(kids.size()) - 1; i >= 0; --i)
        if (GameObject* hit = HitIn(kids[i].get(), canvasPt, childClip)) return hit;
    for (auto& c : g->components()) {
        auto* w = dynamic_cast<Widget*>(c.get());
        if (!w || !w->raycastTarget || !w->visible || !w->isActiveAndEnabled()) continue;
        if (clip && !clip->Contains(canvasPt)) continue;
        if (w->CanvasRect().Contains(canvasPt)) return g;
    }
    return nullptr;
}

// Climbs from the hit object, itself included, so pressing a picture inside a button reaches the
// button. Disabled or destroyed handlers are passed over and the climb continues.
GameObject* HandlerOwner(GameObject* g) {
    for (; g; g = g->parent())
        for (auto& c : g->components())
            if (!c->destroyed() && c->enabled() && dynamic_cast<PointerHandler*>(c.get())) return g;
    return nullptr;
}

template <class F>
void Deliver(GameObject* g, F&& f) {
    if (!g) return;
    // Handlers are collected before any is called, so a callback that changes the component list
    // cannot disturb the loop over it.
    std::vector<PointerHandler*> hs;
    for (auto& c : g->components())
        if (!c->destroyed() && c->enabled())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get())) hs.push_back(h);
    for (auto* h : hs) f(h);
}

bool IsSelfOrDescendant(GameObject* g, GameObject* of) {
    for (; g; g = g->parent())
        if (g == of) return true;
    return false;
}
}  // namespace

GameObject* EventSystem::Raycast(Vec2 screen) {
    // Moves the origin from the lower-left corner to the screen centre: (360, 640) becomes (0, 0).
    const Vec2 pt{screen.x - Input::kScreenWidth / 2, screen.y - Input::kScreenHeight / 2};
    std::vector<std::pair<Canvas*, int>> canvases;
    int order = 0;
    for (Scene* s : {SceneManager::DontDestroyScene(), SceneManager::GetActiveScene()})
        for (auto& r : s->roots()) {
            std::vector<GameObject*> stack{r.get()};
            while (!stack.empty()) {
                GameObject* g = stack.back();
                stack.pop_back();
                if (!g->activeInHierarchy()) continue;
                if (auto* c = g->GetComponent<Canvas>()) {
                    canvases.emplace_back(c, order++);
                    continue;  // a canvas inside a canvas is drawn as part of the outer one
                }
                for (auto& ch : g->children()) stack.push_back(ch.get());
            }
        }
    // The stable sort keeps discovery order among equal sortingOrder values. Searching from the
    // back then tries the active scene's canvases before the persistent ones.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](auto& a, auto& b) { return a.first->sortingOrder < b.first->sortingOrder; });
    for (int i = static_cast<int>(canvases.size()) - 1; i >= 0; --i)
        if (GameObject* hit = HitIn(canvases[i].first->gameObject, pt, nullptr)) return hit;
    return nullptr;
}

void EventSystem::Process() {
    const Vec2 pos = Input::mousePosition();
    PointerEvent ev;
    ev.position = pos;
    if (Input::GetMouseButtonDown()) {
        GameObject* hit = Raycast(pos);
        g_ev.pressed = hit;
        // Set for any hit, even one without a handler, so a plain panel still counts as interface.
        g_ev.pressOnUI = hit != nullptr;
        g_ev.exited = false;
        g_ev.last = pos;
        GameObject* owner = HandlerOwner(hit);
        g_ev.handlerObj = owner;
        ev.target = hit;
        Deliver(owner, [&](PointerHandler* h) { h->OnPointerDown(ev); });
    } else if ((Input::GetMouseButton() || Input::GetMouseButtonUp()) && g_ev.handlerObj) {
        // Also runs on the release frame, so the last movement arrives as a drag before
        // OnPointerUp.
        if (pos != g_ev.last) {
            ev.delta = pos - g_ev.last;
            g_ev.last = pos;
            ev.target = g_ev.pressed.get();
            Deliver(g_ev.handlerObj.get(), [&](PointerHandler* h) { h->OnDrag(ev); });
            // Exit is sent at most once per press; coming back over the object sends nothing.
            if (!g_ev.exited && g_ev.pressed) {
                GameObject* now = Raycast(pos);
                if (!now || !IsSelfOrDescendant(now, g_ev.handlerObj.get())) {
                    g_ev.exited = true;
                    Deliver(g_ev.handlerObj.get(), [&](PointerHandler* h) { h->OnPointerExit(ev); });
                }
            }
        }
    }
    // Kept apart from the branches above so that a press and release within one frame still gives
    // down, up and click in that order.
    if (Input::GetMouseButtonUp()) {
        GameObject* owner = g_ev.handlerObj.get();
        ev.target = g_ev.pressed.get();
        Deliver(owner, [&](PointerHandler* h) { h->OnPointerUp(ev); });
        if (owner) {
            GameObject* now = Raycast(pos);
            // A click needs the release to land on the handler's object or a descendant. Being
            // dragged off and back again does not cancel it.
            if (now && IsSelfOrDescendant(now, owner))
                Deliver(g_ev.handlerObj.get(), [&](PointerHandler* h) { h->OnPointerClick(ev); });
        }
        g_ev.handlerObj.Reset();
        g_ev.pressed.Reset();
    }
    // Stays set through the release frame, so code that asks PointerOnUI on release still sees
    // that the press began on the interface.
    if (!Input::GetMouseButton() && !Input::GetMouseButtonUp()) g_ev.pressOnUI = false;
}

bool EventSystem::PointerOnUI() { return g_ev.pressOnUI; }

void EventSystem::Reset() { g_ev = EvState{}; }

bool IsInterfaceObject(const GameObject* g) { return IsUnderCanvas(g); }

}  // namespace hx

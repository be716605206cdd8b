/*
 * Implements the object tree: world placement through parent transforms, activation, reparenting,
 * component attachment and destruction. World values are worked out on demand by walking up the
 * parents, so moving a parent moves its subtree without any update pass. Ownership lives in the
 * child list of a parent or the root list of a scene, and a move takes the owning pointer out
 * through DetachSelf before putting it in another list. Changes of effective activity go through
 * PropagateActivation, which runs the component callbacks down the tree. Destroying an object
 * flags it and hands it to World, which holds it until it is freed.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace hx {

// ---------------------------------------------------------------------------------------------
// Transform

Transform* Transform::parent() const {
    GameObject* p = gameObject->parent();
    return p ? &p->transform : nullptr;
}

// Applies scale, then rotation, then translation. With scale 2, rotation 90 and position (5, 5),
// local (1, 0) becomes (2, 0), turns to (0, 2) and lands on (5, 7).
Vec2 Transform::TransformPoint(Vec2 local) const {
    const float rad = rotation() * Mathf::Deg2Rad;
    const Vec3 s = lossyScale();
    const float x = local.x * s.x, y = local.y * s.y;
    const float c = std::cos(rad), sn = std::sin(rad);
    const Vec3 p = position();
    return {p.x + x * c - y * sn, p.y + x * sn + y * c};
}

// Undoes TransformPoint in reverse order: subtract the position, rotate back, divide by the scale.
// With the same numbers, (5, 7) gives (0, 2), then (2, 0), then (1, 0).
Vec2 Transform::InverseTransformPoint(Vec2 world) const {
    const float rad = -rotation() * Mathf::Deg2Rad;
    const Vec3 s = lossyScale();
    const Vec3 p = position();
    const float dx = world.x - p.x, dy = world.y - p.y;
    const float c = std::cos(rad), sn = std::sin(rad);
    const float x = dx * c - dy * sn, y = dx * sn + dy * c;
    // A zero scale flattens that axis and cannot be inverted, so the local coordinate becomes 0
    // instead of infinity or NaN.
    return {s.x != 0 ? x / s.x : 0, s.y != 0 ? y / s.y : 0};
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    if (!p) return localPosition;
    const Vec2 xy = p->TransformPoint(localPosition.xy());
    // Depth is only added up along the parents; their z scale and rotation do not affect it.
    return {xy.x, xy.y, p->position().z + localPosition.z};
}

void Transform::SetPosition(Vec3 world) {
    const Transform* p = parent();
    if (!p) {
        localPosition = world;
        return;
    }
    const Vec2 xy = p->InverseTransformPoint(world.xy());
    localPosition = {xy.x, xy.y, world.z - p->position().z};
}

// Multiplies the scales per axis and ignores the rotations in between, so a rotated child under an
// unevenly scaled parent gets no skew.
Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    if (!p) return localScale;
    const Vec3 ps = p->lossyScale();
    return {localScale.x * ps.x, localScale.y * ps.y, localScale.z * ps.z};
}

// Angles are summed without wrapping: 350 under a parent at 20 reads as 370.
float Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() + localRotation : localRotation;
}

void Transform::SetRotation(float worldDegrees) {
    const Transform* p = parent();
    localRotation = p ? worldDegrees - p->rotation() : worldDegrees;
}

// ---------------------------------------------------------------------------------------------
// GameObject

GameObject::GameObject(std::string n) : name(std::move(n)) {
    handle_ = Handles::Register(this, nullptr);
    serial_ = World::NextSerial();
}

GameObject::~GameObject() {
    // Children first, then our own components (reverse order of creation).
    children_.clear();
    while (!components_.empty()) components_.pop_back();
    // MarkDestroyed has already unregistered an object that went through Destroy, so Unregister
    // can receive the same handle twice.
    Handles::Unregister(handle_);
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (!g->activeSelf_ || g->destroyed_) return false;
    return true;
}

// Callbacks run only when the effective state flips. Under an inactive parent just the flag
// changes, and it takes effect when that parent is activated.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    const bool now = activeInHierarchy();
    if (was != now) PropagateActivation(now);
}

void GameObject::PropagateActivation(bool nowActive) {
    // Copy: a callback may add components or children.
    std::vector<Component*> comps;
    for (auto& c : components_) comps.push_back(c.get());
    for (Component* c : comps) {
        if (c->destroyed_) continue;
        if (nowActive) {
            // Awake runs once per component, put off until its object is first active in the
            // hierarchy.
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            // Awake may have disabled the component or deactivated the object, so both are checked
            // again before OnEnable.
            if (c->enabled_ && activeInHierarchy()) c->OnEnable();
        } else {
            Routines::StopAllOf(c);  // a deactivated object's routines end, as in the engines
            if (c->enabled_) c->OnDisable();
        }
    }
    std::vector<GameObject*> kids;
    for (auto& ch : children_) kids.push_back(ch.get());
    // A callback may have destroyed or moved a child since the copy was made; the parent check
    // skips those. A child that is itself switched off was inactive before and stays so.
    for (GameObject* ch : kids)
        if (ch->activeSelf_ && !ch->destroyed_ && ch->parent_ == this) ch->PropagateActivation(nowActive);
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[index].get();
}

// Follows the first child that matches at each level and does not backtrack: with two children
// named "Panel", "Panel/CloseBtn" looks only in the first. An empty path gives null.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& ch : cur->children_)
            if (ch->name == part) {
                next = ch.get();
                break;
            }
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

GameObject* GameObject::FindDeep(std::string_view n) const {
    for (auto& ch : children_) {
        if (ch->name == n) return ch.get();
        if (GameObject* g = ch->FindDeep(n)) return g;
    }
    return nullptr;
}


int GameObject::GetSiblingIndex() const {
    // An object in no list falls back to its own children, where it cannot be found, so the result
    // is 0.
    const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) return;
    auto& l = *list;
    auto it = std::find_if(l.begin(), l.end(), [&](auto& p) { return p.get() == this; });
    if (it == l.end()) return;
    auto owned = std::move(*it);
    l.erase(it);
    // The clamp comes after the removal, so the index is the final position. Among three siblings,
    // index 5 becomes 2, the end of the remaining two.
    index = std::clamp(index, 0, static_cast<int>(l.size()));
    l.insert(l.begin() + index, std::move(owned));
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Scene* GameObject::scene() const {
    const GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g->scene_;
}

GameObject* GameObject::root() {
    GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g;
}

// Hands ownership to the caller, and discarding the result deletes the object. Returns null when
// no parent or scene list holds it.
std::unique_ptr<GameObject> GameObject::DetachSelf() {
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (parent_) list = &parent_->children_;
    else if (scene_) list = &scene_->roots_;
    if (!list) return nullptr;
    auto it = std::find_if(list->begin(), list->end(), [&](auto& p) { return p.get() == this; });
    if (it == list->end()) return nullptr;
    auto owned = std::move(*it);
    list->erase(it);
    parent_ = nullptr;
    scene_ = nullptr;
    return owned;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_ || destroyed_) return;
    // The walk starts at the new parent itself, so parenting an object to itself is refused too.
    for (GameObject* g = newParent; g; g = g->parent_)
        if (g == this) {
            Log::Error("SetParent: '" + name + "' cannot become a child of its own descendant");
            return;
        }
    const Vec3 world = transform.position();
    const bool was = activeInHierarchy();
    // Read before DetachSelf, which clears the links that lead to the scene. An object leaving its
    // parent thus becomes a root of the scene it was in.
    Scene* targetScene = newParent ? nullptr : scene();
    auto owned = DetachSelf();
    if (!owned) return;
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(std::move(owned));
    } else {
        Scene* s = targetScene ? targetScene : SceneManager::GetActiveScene();
        scene_ = s;
        s->roots_.push_back(std::move(owned));
    }
    if (worldPositionStays) transform.SetPosition(world);
    const bool now = activeInHierarchy();
    if (was != now) PropagateActivation(now);
}

// Searches the active scene before the DontDestroy scene, skipping inactive subtrees. Children are
// compared when their parent is popped from the stack, so among equal names the winner need not be
// the first in hierarchy order.
GameObject* GameObject::FindAny(std::string_view n) {
    auto search = [&](Scene* s) -> GameObject* {
        if (!s) return nullptr;
        for (auto& r : s->roots())
            if (r->activeInHierarchy()) {
                if (r->name == n) return r.get();
                std::vector<GameObject*> stack{r.get()};
                while (!stack.empty()) {
                    GameObject* g = stack.back();
                    stack.pop_back();
                    for (auto& ch : g->children()) {
                        if (!ch->activeInHierarchy()) continue;
                        if (ch->name == n) return ch.get();
                        stack.push_back(ch.get());
                    }
                }
            }
        return nullptr;
    };
    if (GameObject* g = search(SceneManager::GetActiveScene())) return g;
    return search(SceneManager::DontDestroyScene());
}

// The back pointers, handle and list entry are set before Awake, so Awake can already use its
// object and find sibling components. On an inactive object, Awake waits for PropagateActivation.
void GameObject::Attach(std::unique_ptr<Component> comp, unsigned flags) {
    Component* c = comp.get();
    c->gameObject = this;
    c->transform = &transform;
    c->handle_ = Handles::Register(nullptr, c);
    components_.push_back(std::move(comp));
    World::Track(c, flags);
    if (activeInHierarchy()) {
        c->awoken_ = true;
        c->Awake();
        if (c->enabled_ && !c->destroyed_ && activeInHierarchy()) c->OnEnable();
    }
}

// Kept out of the header's templates because Component is still an incomplete type where
// GameObject is defined.
bool GameObject::ComponentDestroyed(const Component* c) { return c->destroyed_; }

// Flags the whole subtree and empties its handles without freeing anything, so raw pointers still
// work while references read as empty.
void GameObject::MarkDestroyed() {
    destroyed_ = true;
    for (auto& c : components_) {
        if (c->destroyed_) continue;
        Routines::StopAllOf(c.get());
        c->destroyed_ = true;
        Handles::Unregister(c->handle_);
    }
    Handles::Unregister(handle_);
    for (auto& ch : children_) ch->MarkDestroyed();
}

// ---------------------------------------------------------------------------------------------
// Component

Component::~Component() { Handles::Unregister(handle_); }

void Component::SetEnabled(bool e) {
    if (enabled_ == e || destroyed_) return;
    enabled_ = e;
    // On an inactive object only the flag is stored; PropagateActivation reads it on the next
    // activation.
    if (!gameObject || !gameObject->activeInHierarchy()) return;
    if (e) OnEnable();
    else OnDisable();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject && gameObject->activeInHierarchy();
}

RoutineId Component::StartCoroutine(Routine routine) { return Routines::Start(this, std::move(routine)); }
void Component::StopCoroutine(RoutineId id) { Routines::Stop(id); }
void Component::StopAllCoroutines() { Routines::StopAllOf(this); }

// ---------------------------------------------------------------------------------------------
// Creation and destruction

GameObject* Instantiate(std::string name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = owned.get();
    // A destroyed parent counts as none, so the new object becomes a root of the active scene.
    if (parent && !parent->destroyed()) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(owned));
    } else {
        Scene* s = SceneManager::GetActiveScene();
        raw->scene_ = s;
        s->roots_.push_back(std::move(owned));
    }
    return raw;
}

void Destroy(GameObject* go) {
    if (!go || go->destroyed()) return;
    const bool wasActive = go->activeInHierarchy();
    // Detaching first takes the object out of its parent's list at once; the owning pointer then
    // keeps it alive in World's queue.
    auto owned = go->DetachSelf();
    go->MarkDestroyed();
    (void)wasActive;
    if (owned) World::QueueDestroyed(std::move(owned));
}

void Destroy(GameObject* go, float delaySeconds) {
    if (!go || go->destroyed()) return;
    if (delaySeconds <= 0) return Destroy(go);
    // Passes the handle, not the pointer, because the object may be destroyed and freed before the
    // delay ends.
    World::DestroyLater(go->handle(), Time::time + delaySeconds);
}

void Destroy(Component* c) {
    if (!c || c->destroyed()) return;
    Routines::StopAllOf(c);
    c->destroyed_ = true;
    Handles::Unregister(c->handle_);
    // Only a raw pointer is queued: the object's component list still owns the component, and
    // lookups skip it by its destroyed flag.
    World::QueueDestroyedComponent(c);
}

void DontDestroyOnLoad(GameObject* go) {
    if (!go || go->destroyed()) return;
    // Scenes own only roots, so passing a child moves the entire tree it belongs to.
    GameObject* r = go->root();
    Scene* dd = SceneManager::DontDestroyScene();
    if (r->scene_ == dd) return;
    auto owned = r->DetachSelf();
    if (!owned) return;
    r->scene_ = dd;
    dd->roots_.push_back(std::move(owned));
}

}  // namespace hx

/*
 * Runs the lifecycle of components: Track files each one into per-phase lists, the Run methods
 * call those still alive and active, and FlushDestroyed runs the last callbacks and frees what was
 * queued. All of it shares the one static Lists behind L(). The lists do not own components, while
 * the graveyard owns its objects until the flush.
 */
#include "engine/World.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace hx {
namespace {
// The raw pointer may outlive its component, so go through Live, which checks it against the
// handle, before using comp.
struct Tracked {
    uint64_t handle;
    Component* comp;
};
struct Lists {
    std::vector<Tracked> start, update, fixed, late;
    std::vector<std::unique_ptr<GameObject>> graveyard;
    std::vector<Component*> deadComponents;
    std::vector<std::pair<uint64_t, double>> delayed;
    uint64_t serial = 1;
};
Lists& L() {
    static Lists lists;
    return lists;
}

// Live component for a tracked entry, or null once it was destroyed (the entry is then dropped).
Component* Live(const Tracked& t) { return Handles::GetComponent(t.handle) == t.comp ? t.comp : nullptr; }

template <class F>
void Visit(std::vector<Tracked>& list, F&& call) {
    // Entries appended while visiting (components added this frame) wait for the next frame.
    const size_t n = list.size();
    // Indexing and the second size check keep the loop valid when a call appends to the list,
    // which may move its storage, or shortens it.
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        Component* c = Live(list[i]);
        if (!c) continue;
        if (!c->isActiveAndEnabled()) continue;
        call(c);
    }
    list.erase(std::remove_if(list.begin(), list.end(), [](const Tracked& t) { return !Live(t); }), list.end());
}
}  // namespace

void World::Track(Component* c, unsigned flags) {
    auto& l = L();
    const Tracked t{c->handle(), c};
    (void)kStart;
    l.start.push_back(t);  // every component gets its Start before its first Update
    if (flags & kUpdate) l.update.push_back(t);
    if (flags & kFixed) l.fixed.push_back(t);
    if (flags & kLate) l.late.push_back(t);
}

void World::RunFixedUpdate() {
    Visit(L().fixed, [](Component* c) { c->FixedUpdate(); });
}

void World::RunStartAndUpdate() {
    auto& l = L();
    // Start runs once, before the first Update, for components that are active by now.
    std::vector<Tracked> pending;
    // The swap leaves an empty list behind, so a component tracked during some Start does not
    // disturb the loop below.
    pending.swap(l.start);
    std::vector<Tracked> keep;
    for (auto& t : pending) {
        Component* c = Live(t);
        if (!c) continue;
        if (!c->isActiveAndEnabled()) {
            keep.push_back(t);
            continue;
        }
        if (!c->started_) {
            c->started_ = true;
            c->Start();
        }
    }
    l.start.insert(l.start.begin(), keep.begin(), keep.end());
    // If A's Start adds B, B is already in the update list but not started, so it is skipped now;
    // its Start and first Update come in a later frame.
    Visit(l.update, [](Component* c) {
        if (c->started_) c->Update();
    });
}

void World::RunLateUpdate() {
    Visit(L().late, [](Component* c) { c->LateUpdate(); });
}

void World::QueueDestroyed(std::unique_ptr<GameObject> go) { L().graveyard.push_back(std::move(go)); }

void World::QueueDestroyedComponent(Component* c) { L().deadComponents.push_back(c); }

void World::DestroyLater(uint64_t handle, double atTime) { L().delayed.emplace_back(handle, atTime); }

void World::RunDelayedDestroys() {
    auto& l = L();
    if (l.delayed.empty()) return;
    std::vector<uint64_t> due;
    auto it = std::remove_if(l.delayed.begin(), l.delayed.end(), [&](auto& d) {
        if (Time::time + 1e-9 < d.second) return false;
        due.push_back(d.first);
        return true;
    });
    l.delayed.erase(it, l.delayed.end());
    // Destroying waits until the list is compacted, so whatever Destroy sets off cannot change the
    // vector under remove_if.
    for (uint64_t h : due) Destroy(Handles::GetObject(h));
}

namespace {
// Children go before their parent's own components. OnDisable needs an enabled component and an
// active chain up to the destroyed root; OnDestroy runs regardless.
void CallOnDestroy(GameObject* go, bool wasActive) {
    for (auto& ch : go->children()) CallOnDestroy(ch.get(), wasActive && ch->activeSelf());
    for (auto& c : go->components()) {
        if (wasActive && c->enabled()) c->OnDisable();
        c->OnDestroy();
    }
}
}  // namespace

void World::FlushDestroyed() {
    auto& l = L();
    // OnDestroy may destroy more objects; keep flushing until the queues are empty.
    for (int guard = 0; guard < 64 && (!l.graveyard.empty() || !l.deadComponents.empty()); ++guard) {
        // The queue is moved aside so that an OnDestroy can queue more without upsetting this
        // loop; those entries wait for the next of at most 64 rounds.
        auto dead = std::move(l.deadComponents);
        l.deadComponents.clear();
        for (Component* c : dead) {
            GameObject* owner = c->gameObject;
            if (c->enabled() && owner && owner->activeInHierarchy()) c->OnDisable();
            c->OnDestroy();
        }
        // Erasing from the owner frees the component, so it waits until the whole batch has had
        // its OnDestroy.
        for (Component* c : dead) {
            GameObject* owner = c->gameObject;
            if (!owner) continue;
            auto& comps = const_cast<std::vector<std::unique_ptr<Component>>&>(owner->components());
            comps.erase(std::remove_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == c; }),
                        comps.end());
        }
        auto graves = std::move(l.graveyard);
        l.graveyard.clear();
        for (auto& g : graves) CallOnDestroy(g.get(), g->activeSelf());
        graves.clear();  // frees the objects
    }
}

uint64_t World::NextSerial() { return L().serial++; }

size_t World::PendingDestroyCount() { return L().graveyard.size() + L().deadComponents.size(); }

// Objects already queued still get their callbacks; components that live on are forgotten and get
// no more calls.
void World::Reset() {
    FlushDestroyed();
    auto& l = L();
    l.start.clear();
    l.update.clear();
    l.fixed.clear();
    l.late.clear();
    l.delayed.clear();
}

}  // namespace hx

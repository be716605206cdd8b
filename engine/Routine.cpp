/*
 * Runs coroutines as tasks in a global list. Launch takes over a routine's frame and runs it to
 * its first wait; each wait writes its condition into the promise of the frame that suspended, and
 * a later tick resumes that frame once the condition holds. Ordinary waits are served by the
 * update tick and EndOfFrame waits by the other one. The state is plain globals without locks, so
 * starting, stopping and ticking belong on one thread.
 */
#include "engine/Routine.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/Log.h"
#include "engine/Time.h"

namespace hx {
namespace {
struct Task {
    uint64_t id;
    uint64_t owner;  // component handle; 0 = persistent
    // Outermost frame, owned by the task; destroying it is the task's last step.
    Routine::Handle root;
};
std::vector<Task> g_tasks;
uint64_t g_nextId = 1;

// The wait condition sits in the deepest nested frame, so that is the one to test and resume. When
// it ends, its final awaiter unlinks it and continues the parent.
Routine::Handle Innermost(Routine::Handle h) {
    while (h.promise().child) h = h.promise().child;
    return h;
}

bool Ready(Routine::promise_type& p, bool endOfFrame) {
    switch (p.wait) {
        case Routine::WaitKind::None: return !endOfFrame;
        // The small margin absorbs rounding: Wait(0.5f) begun at 2.0 is due at 2.5, and a frame at
        // 2.4999995 already counts.
        case Routine::WaitKind::Seconds: return !endOfFrame && Time::time + 1e-6 >= p.resumeAt;
        case Routine::WaitKind::Realtime: return !endOfFrame && Time::unscaledTime + 1e-6 >= p.resumeAt;
        case Routine::WaitKind::NextFrame: return !endOfFrame && Time::frameCount > p.frame;
        case Routine::WaitKind::EndOfFrame: return endOfFrame;
        case Routine::WaitKind::Until: return !endOfFrame && (!p.until || p.until());
    }
    return false;
}

bool OwnerAlive(const Task& t) {
    if (t.owner == 0) return true;
    // The owner is looked up by handle, not kept as a pointer that could dangle. Only the object's
    // active state matters here; disabling just the component does not end the routine.
    Component* c = Handles::GetComponent(t.owner);
    return c && c->gameObject && c->gameObject->activeInHierarchy();
}

// The task being resumed right now; stopping it from inside its own body is deferred until the
// body has suspended again (a routine that destroys its own object is common).
uint64_t g_current = 0;
bool g_currentStopped = false;

std::vector<Task>::iterator FindTask(uint64_t id) {
    return std::find_if(g_tasks.begin(), g_tasks.end(), [&](const Task& t) { return t.id == id; });
}

void Finish(uint64_t id) {
    auto it = FindTask(id);
    if (it == g_tasks.end()) return;
    Routine::Handle h = it->root;
    // Removed from the list before the frame is destroyed, because destructors of the routine's
    // locals may call back into Routines.
    g_tasks.erase(it);
    h.destroy();  // destroying the outer frame also destroys any nested routine it awaits
}

// Resumes `root` once; returns true when the task must be removed afterwards.
bool Resume(uint64_t id, Routine::Handle inner, Routine::Handle root) {
    // Saved and restored because a body can launch another routine, which enters Resume again
    // before this one returns.
    const uint64_t prev = g_current;
    const bool prevStopped = g_currentStopped;
    g_current = id;
    g_currentStopped = false;
    inner.resume();
    const bool remove = g_currentStopped || root.done();
    g_current = prev;
    g_currentStopped = prevStopped;
    return remove;
}

void Tick(bool endOfFrame) {
    // Tasks started while ticking already ran to their first wait; they wait for the next tick.
    std::vector<uint64_t> ids;
    // Works on a copy of the ids, since resumed bodies may add or remove tasks and invalidate
    // iterators; each id is looked up afresh.
    ids.reserve(g_tasks.size());
    for (const Task& t : g_tasks) ids.push_back(t.id);
    for (uint64_t id : ids) {
        auto it = FindTask(id);
        if (it == g_tasks.end()) continue;
        if (!OwnerAlive(*it)) {
            Finish(id);
            continue;
        }
        Routine::Handle root = it->root;
        if (root.done()) {
            Finish(id);
            continue;
        }
        Routine::Handle inner = Innermost(root);
        auto& p = inner.promise();
        if (!Ready(p, endOfFrame)) continue;
        // Cleared before resuming; doing it afterwards would wipe out the next wait the body has
        // just set.
        p.wait = Routine::WaitKind::None;
        p.until = nullptr;
        if (Resume(id, inner, root)) Finish(id);
    }
}

RoutineId Launch(uint64_t owner, Routine r) {
    if (!r.valid()) return {};
    Routine::Handle h = r.Release();
    const uint64_t id = g_nextId++;
    // Listed before its first run, so the body already counts as running. If it ends without
    // waiting, it is removed at once and the returned id is no longer running.
    g_tasks.push_back(Task{id, owner, h});
    if (Resume(id, h, h)) Finish(id);  // run to the first wait, as the engines do
    return RoutineId{id};
}
}  // namespace

// An exception ends only the routine that threw it. A routine awaiting it continues as if it had
// ended normally.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine error: ") + e.what());
    } catch (...) {
        Log::Error("routine error: unknown exception");
    }
    done = true;
}

namespace detail {
bool WaitAwaiter::await_ready() const noexcept {
    // A predicate that is already true does not suspend, so the body goes on within the same call.
    if (kind == Routine::WaitKind::Until) return !pred || pred();
    return false;
}
void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    auto& p = h.promise();
    p.wait = kind;
    p.frame = Time::frameCount;
    if (kind == Routine::WaitKind::Seconds) p.resumeAt = Time::time + seconds;
    if (kind == Routine::WaitKind::Realtime) p.resumeAt = Time::unscaledTime + seconds;
    if (kind == Routine::WaitKind::Until) p.until = pred;
}
}  // namespace detail

detail::WaitAwaiter Wait(float seconds) { return {Routine::WaitKind::Seconds, seconds, nullptr}; }
detail::WaitAwaiter WaitRealtime(float seconds) { return {Routine::WaitKind::Realtime, seconds, nullptr}; }
detail::WaitAwaiter NextFrame() { return {Routine::WaitKind::NextFrame, 0, nullptr}; }
detail::WaitAwaiter EndOfFrame() { return {Routine::WaitKind::EndOfFrame, 0, nullptr}; }


RoutineId Routines::StartPersistent(Routine r) { return Launch(0, std::move(r)); }

RoutineId Routines::Start(Component* owner, Routine r) {
    if (!owner) return StartPersistent(std::move(r));
    if (!owner->gameObject || !owner->gameObject->activeInHierarchy() || owner->destroyed()) {
        Log::Error("StartCoroutine on an inactive or destroyed object" +
                   (owner->gameObject ? std::string(" '") + owner->gameObject->name + "'" : std::string()));
        return {};
    }
    return Launch(owner->handle(), std::move(r));
}

void Routines::Stop(RoutineId id) {
    if (id.value != 0 && id.value == g_current) {
        g_currentStopped = true;
        return;
    }
    Finish(id.value);
}

void Routines::StopAllOf(const Component* owner) {
    if (!owner) return;
    const uint64_t handle = owner->handle();
    // Ids are gathered first because Stop may erase from g_tasks.
    std::vector<uint64_t> ids;
    for (auto& t : g_tasks)
        if (t.owner == handle) ids.push_back(t.id);
    for (uint64_t id : ids) Stop(RoutineId{id});
}

bool Routines::IsRunning(RoutineId id) {
    return std::any_of(g_tasks.begin(), g_tasks.end(), [&](const Task& t) { return t.id == id.value; });
}

size_t Routines::Count() { return g_tasks.size(); }
void Routines::TickUpdate() { Tick(false); }
void Routines::TickEndOfFrame() { Tick(true); }

void Routines::Reset() {
    // The list is emptied before the frames are destroyed, so destructors that call Routines find
    // no half-destroyed tasks.
    auto tasks = std::move(g_tasks);
    g_tasks.clear();
    for (auto& t : tasks) t.root.destroy();
}

}  // namespace hx

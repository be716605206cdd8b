#pragma once
// World: the engine-internal bookkeeping of live components, their per-frame calls and the queue
// of destroyed objects. Game code never calls this; the application loop does.
#include <cstdint>
#include <memory>
#include <vector>

namespace hx {

class Component;
class GameObject;

class World {
public:
    enum Flags : unsigned { kStart = 1, kUpdate = 2, kFixed = 4, kLate = 8 };
    static void Track(Component* c, unsigned flags);
    static void RunFixedUpdate();
    static void RunStartAndUpdate();
    static void RunLateUpdate();
    /// Frees what Destroy detached this frame (OnDisable / OnDestroy run here).
    static void FlushDestroyed();
    static void RunDelayedDestroys();
    static void QueueDestroyed(std::unique_ptr<GameObject> go);
    static void QueueDestroyedComponent(Component* c);
    static void DestroyLater(uint64_t handle, double atTime);
    static uint64_t NextSerial();
    static void Reset();
    static size_t PendingDestroyCount();
};

}  // namespace hx

#pragma once
// Generation-checked handles: every GameObject and Component registers here when it is made and
// unregisters when it is destroyed, so a stale handle reads as empty instead of dangling.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace hx {

class GameObject;
class Component;

class Handles {
public:
    static uint64_t Register(GameObject* go, Component* comp);
    static void Unregister(uint64_t handle);
    static GameObject* GetObject(uint64_t handle);
    static Component* GetComponent(uint64_t handle);
    static size_t LiveCount();

private:
    struct Slot {
        GameObject* go = nullptr;
        Component* comp = nullptr;
        uint32_t gen = 1;
        bool used = false;
    };
    static std::vector<Slot>& Slots();
    static std::vector<uint32_t>& FreeList();
};

}  // namespace hx

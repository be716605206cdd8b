/*
 * Hands out 64-bit handles for objects and components and turns them back into pointers. Register
 * takes a slot, reusing a freed one first, and packs its index and generation; lookups return null
 * unless both still match. The slot table and the free list are shared statics made on first use.
 */
#include "engine/Handle.h"

namespace hx {

std::vector<Handles::Slot>& Handles::Slots() {
    static std::vector<Slot> slots(1);  // slot 0 is never used: handle 0 means "none"
    return slots;
}
std::vector<uint32_t>& Handles::FreeList() {
    static std::vector<uint32_t> list;
    return list;
}

uint64_t Handles::Register(GameObject* go, Component* comp) {
    auto& slots = Slots();
    auto& freeList = FreeList();
    uint32_t index;
    if (!freeList.empty()) {
        index = freeList.back();
        freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    Slot& s = slots[index];
    s.go = go;
    s.comp = comp;
    s.used = true;
    return (static_cast<uint64_t>(index) << 32) | s.gen;
}

void Handles::Unregister(uint64_t handle) {
    auto& slots = Slots();
    const uint32_t index = static_cast<uint32_t>(handle >> 32);
    const uint32_t gen = static_cast<uint32_t>(handle);
    if (index == 0 || index >= slots.size()) return;
    Slot& s = slots[index];
    if (!s.used || s.gen != gen) return;
    // Raising the generation makes old handles stale: the first handle is index 1, generation 1;
    // once freed, the slot is reissued as index 1, generation 2, and the old one no longer
    // matches.
    s = Slot{nullptr, nullptr, gen + 1, false};
    FreeList().push_back(index);
}

GameObject* Handles::GetObject(uint64_t handle) {
    auto& slots = Slots();
    const uint32_t index = static_cast<uint32_t>(handle >> 32);
    if (index == 0 || index >= slots.size()) return nullptr;
    const Slot& s = slots[index];
    return (s.used && s.gen == static_cast<uint32_t>(handle)) ? s.go : nullptr;
}

Component* Handles::GetComponent(uint64_t handle) {
    auto& slots = Slots();
    const uint32_t index = static_cast<uint32_t>(handle >> 32);
    if (index == 0 || index >= slots.size()) return nullptr;
    const Slot& s = slots[index];
    return (s.used && s.gen == static_cast<uint32_t>(handle)) ? s.comp : nullptr;
}

// Slot 0 is not counted: 4 slots with 1 free give 4 - 1 - 1 = 2.
size_t Handles::LiveCount() { return Slots().size() - 1 - FreeList().size(); }

}  // namespace hx

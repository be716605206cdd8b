#pragma once
// EventTrigger: a list of pointer entries on an object, each an event kind and a callback; several
// entries may answer the same kind (the button animations add theirs beside a screen's own).
#include <functional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Render.h"

enum class EventTriggerType { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick };

class EventTrigger : public hx::Component, public hx::PointerHandler {
  public:
    struct Entry {
        EventTriggerType eventID;
        std::function<void(hx::GameObject*)> callback;
    };
    std::vector<Entry> triggers;

    void Add(EventTriggerType type, std::function<void(hx::GameObject*)> f) {
        triggers.push_back({type, std::move(f)});
    }
    void OnPointerEnter(const hx::PointerEvent&) override { Fire(EventTriggerType::PointerEnter); }
    void OnPointerExit(const hx::PointerEvent&) override { Fire(EventTriggerType::PointerExit); }
    void OnPointerDown(const hx::PointerEvent&) override { Fire(EventTriggerType::PointerDown); }
    void OnPointerUp(const hx::PointerEvent&) override { Fire(EventTriggerType::PointerUp); }
    void OnPointerClick(const hx::PointerEvent&) override { Fire(EventTriggerType::PointerClick); }

  private:
    void Fire(EventTriggerType type) {
        auto copy = triggers;  // a callback may add entries or destroy the object
        for (auto& e : copy)
            if (e.eventID == type && e.callback) e.callback(gameObject);
    }
};

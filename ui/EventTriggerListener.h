/*
 * Forwards each pointer event of an object to one matching callback slot. A slot holds a single
 * callback, so assigning it again replaces the earlier one, unlike the list in EventTrigger.
 */
#pragma once
// EventTriggerListener: pointer callbacks on one interface object, each given the object. Get adds
// the listener when the object has none.
#include <functional>

#include "engine/GameObject.h"
#include "engine/Render.h"

class EventTriggerListener : public hx::Component, public hx::PointerHandler {
  public:
    using VoidDelegate = std::function<void(hx::GameObject*)>;
    // Empty slots are skipped, so a screen sets just the ones it needs.
    VoidDelegate onClick, onDown, onEnter, onExit, onUp, onSelect, onUpdateSelect;

    static EventTriggerListener* Get(hx::GameObject* go);
    static EventTriggerListener* Get(hx::Transform* t) { return t ? Get(t->gameObject) : nullptr; }

    void OnPointerClick(const hx::PointerEvent&) override { Fire(onClick); }
    // A press counts as selection too: onDown runs first, then onSelect.
    void OnPointerDown(const hx::PointerEvent&) override {
        Fire(onDown);
        Fire(onSelect);
    }
    void OnPointerEnter(const hx::PointerEvent&) override { Fire(onEnter); }
    void OnPointerExit(const hx::PointerEvent&) override { Fire(onExit); }
    void OnPointerUp(const hx::PointerEvent&) override { Fire(onUp); }
    // Runs on every update, whether or not the object was pressed.
    void Update() override {
        if (onUpdateSelect) onUpdateSelect(gameObject);
    }

  private:
    void Fire(const VoidDelegate& f) {
        if (f) f(gameObject);
    }
};

/*
 * Get returns null for a null object, otherwise its single listener.
 */
#include "ui/EventTriggerListener.h"

EventTriggerListener* EventTriggerListener::Get(hx::GameObject* go) {
    return go ? go->GetOrAddComponent<EventTriggerListener>() : nullptr;
}

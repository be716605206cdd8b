#pragma once
// The rule every scene-surviving component follows when it wakes: the first one records itself and
// keeps its object across scene loads; a later copy destroys its own object.
#include "engine/GameObject.h"

template <class T>
bool KeepFirstInstance(T* self, T*& action) {
    if (!action) {
        action = self;
        hx::DontDestroyOnLoad(self->gameObject);
        return true;
    }
    if (action != self) hx::Destroy(self->gameObject);
    return false;
}

template <class T>
void ForgetInstance(T* self, T*& action) {
    if (action == self) action = nullptr;
}

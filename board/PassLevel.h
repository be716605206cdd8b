#pragma once
// PassLevel: the referee of a level — its goal, the shot counter, the win and the loss.
#include "engine/GameObject.h"

class PassLevel : public hx::Component {
public:
    static inline PassLevel* action = nullptr;
    static inline bool bGameStart = false;
    void Awake() override { action = this; }
    void OnDestroy() override {
        if (action == this) action = nullptr;
    }
    /// Counts the level's goal tasks into the task counters.
    void SaveUserTask() {}
};

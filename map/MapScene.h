#pragma once
// The world map scene. For now it shows its name, the next level and a play button; the map with
// its chapters and level buttons is built on it.
#include "engine/GameObject.h"

class MapScene : public hx::Component {
public:
    static inline MapScene* action = nullptr;
    void Awake() override { action = this; }
    void Start() override;
    void OnDestroy() override {
        if (action == this) action = nullptr;
    }
    /// Starts the next level (through the loading scene).
    void PlayNextLevel();
    static void Build();
};

#pragma once
// LevelErrorNotice: a level that cannot be played says so for a moment and takes the player back to
// the map, instead of leaving an empty board on screen.
#include <string>

#include "engine/GameObject.h"
#include "engine/Routine.h"

class LevelErrorNotice : public hx::Component {
  public:
    static constexpr float kSeconds = 2.5f;
    static inline LevelErrorNotice* action = nullptr;

    static LevelErrorNotice* Show(const std::string& languageKey);
    void Awake() override { action = this; }
    void Start() override;
    void OnDestroy() override {
        if (action == this) action = nullptr;
    }

  private:
    hx::Routine BackToMap();
};

#pragma once
// UIAnimator: the animation controller on a window's "Panel". Screens drive it through integer
// parameters; "stateInt" = 2 plays the close clip (the panel shrinks away).
#include <map>
#include <string>

#include "engine/GameObject.h"

class UIAnimator : public hx::Component {
  public:
    static inline const std::string kStateInt = "stateInt";
    static constexpr int kCloseClip = 2;
    static constexpr float kCloseClipSeconds = 0.3f;

    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;

  private:
    std::map<std::string, int> ints_;
};

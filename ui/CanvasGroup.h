#pragma once
// CanvasGroup: the alpha and the hit-testing of a whole interface subtree at once (a panel fading
// out, a panel that slid away and must not take taps).
#include <cstdint>
#include <map>

#include "engine/GameObject.h"

class CanvasGroup : public hx::Component {
  public:
    float alpha() const { return alpha_; }
    /// Multiplies every graphic below by `a` (0..1) over its own alpha.
    void SetAlpha(float a);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    /// Off: no widget below takes the pointer; on: each gets back its own setting.
    void SetBlocksRaycasts(bool on);

  private:
    float alpha_ = 1;
    bool blocksRaycasts_ = true;
    std::map<uint64_t, float> ownAlpha_;
    std::map<uint64_t, bool> ownRaycast_;
};

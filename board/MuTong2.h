#pragma once
// MuTong2: the touch area of a bucket. A finger lifted over a charged bucket gives the next shot the
// bucket's power; over an uncharged bucket with a power it offers to charge it.
#include "engine/GameObject.h"

class MuTong;

class MuTong2 : public hx::Component {
  public:
    int mutongindex = 1;
    hx::Ref<MuTong> bucket;

    void Update() override;
    /// What a finger lifted over the bucket does, when the board lets it (the checks included).
    void Release();
};

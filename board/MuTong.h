#pragma once
// MuTong: one of the four buckets under the board (numbered 1, 2, 4, 5 from the left; there is no
// bucket 3). A falling bubble that drops into it scores — 100 × the combo factor before the win,
// 1000, 2000, ... after it — and, when the level gives the bucket a power, charges it: at 800 points
// the bucket glows and a tap on it (MuTong2) gives the next shot the bucket's power.
//
// Physics: the inside of the bucket is a trigger on layer 11 + number (12, 13, 15, 16); its rim ends
// are solid on layer 17. Both are fixed in the world, so only the falling bubbles (dynamic bodies)
// touch them.
#include <array>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"

class MuTong : public hx::Component {
  public:
    static constexpr int kLayerRim = 17;
    /// Physics layer of the inside of bucket `index`.
    static constexpr int LayerOf(int index) { return 11 + index; }
    /// Bucket code 1..4 (fill bubbles, energy balls, the failure help) to bucket number 1, 2, 4, 5.
    static constexpr int NumberOfCode(int code) { return code <= 2 ? code : code + 1; }

    int mtIndex = 1;
    bool isSkill = false;
    int mtScore = 0;
    int iScore = 800;
    int iWinScore = 1000;
    int mtState = 0;
    float time = -10;  ///< when the last shake started
    /// The glow of a charged bucket: present from the moment it is charged until the charge is spent.
    hx::Ref<hx::GameObject> par_jinenglight;
    hx::Ref<hx::GameObject> body, bar, barFill, hand, badge;

    /// The bucket with that number in this scene, or null.
    static MuTong* Get(int index);
    /// Builds bucket `index` under `parent` (the camera) with its centre at `local`.
    static MuTong* Build(hx::GameObject* parent, int index, hx::Vec2 local);

    void Start() override;
    void OnDestroy() override;

    /// A falling bubble dropped into the bucket at `pos`.
    void RuDai(hx::Vec3 pos);
    void AddScore();
    /// The bucket booster: charged at once.
    void AddSkill();
    /// The charge is released into the next shot.
    void UseSkill();
    /// An energy ball or a fill bubble reached the bucket: it is charged (a bucket without a power
    /// only flashes).
    void ChargeFull();
    bool Charged() const { return mtScore >= iScore; }
    /// The height of the charge bar, 0..0.66.
    float BarHeight() const;

  private:
    hx::Routine SetUp();
    void ShowCharged();
    void DrawBar(float seconds);
    static inline std::array<MuTong*, 6> all_{};
};

#pragma once
// SkillView: one of the three in-level booster buttons (type 1 bomb ball, 2 magic sword, 3 magic
// elf). It shows the booster's stock (one more in the tutorial levels 21, 46 and 56, which give a
// free use), turns the next shot into the booster bubble when tapped, and with nothing in stock
// offers the booster for sale.
#include <array>

#include "engine/GameObject.h"

namespace hx {
class Image;
class Text;
}  // namespace hx

class SkillView : public hx::Component {
  public:
    int SkillType = 1;
    int SkillDBID = 4;
    int iSkillCount = 0;
    int indexyindaoSkillCount = 0;
    bool bindexyindaoSkillCount = true;
    bool bloadFx = true;
    bool locked = false;

    hx::Ref<hx::Image> icon, countBg;
    hx::Ref<hx::Text> countText;
    hx::Ref<hx::GameObject> bag_icon_timelimit, fx;

    /// Builds the button of `type` under the interface canvas at `pos` (reference pixels).
    static SkillView* Build(hx::GameObject* canvas, int type, hx::Vec2 pos);
    /// The button of a type in this scene, or null.
    static SkillView* Get(int type);
    /// Redraws the button of type i (1..3, 4..6 meaning i - 3), or all of them for 100.
    static void Refresh(int i);

    void OnDestroy() override;
    void LoadSkillType(int iType);
    void SetSkillCount(int iCount);
    void InitFxObj(int iSkillID);
    void SkillClick();

  private:
    static inline std::array<SkillView*, 4> all_{};
};

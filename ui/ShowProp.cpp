// Granted items shown flying out of the interface object that granted them.
#include <algorithm>

#include "data/DataManager.h"
#include "engine/Input.h"
#include "engine/Render.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "ui/BaseUIAnimation.h"
#include "ui/Sprites.h"
#include "ui/UIManager.h"
#include "ui/UiBuild.h"

namespace {
struct Item {
    int type, num;
};

// Slots on one line 2.5 units (250 reference pixels) above the centre, by how many items show.
float SlotX(size_t count, size_t i) {
    static const float one[] = {0}, two[] = {-0.8f, 0.8f}, three[] = {-2, 0, 2}, four[] = {-2.1f, -0.7f, 0.7f, 2.1f};
    // Each count other than 1, 2 and 3 reads the four-slot row, so i has to stay below 4. Three
    // items land at -200, 0 and 200.
    const float* xs = count == 1 ? one : count == 2 ? two : count == 3 ? three : four;
    return xs[i] * 100.f;
}
constexpr float kSlotY = 250;
// Start delay in seconds by slot. FlyItem indexes it directly, so it needs an entry for each item
// that ShowProp lets through, which is four at most.
constexpr float kDelays[] = {0.1f, 0.5f, 1.0f, 1.5f};

// Where the item starts: the granting object's place on the interface canvas, else the centre.
hx::Vec2 Origin(hx::GameObject* obj) {
    if (!obj) return {0, 0};
    const hx::Vec3 p = obj->transform.position();
    // Objects under a Canvas already have canvas coordinates; others are world objects and go
    // through the camera.
    if (obj->GetComponentInParent<hx::Canvas>()) return {p.x, p.y};
    if (hx::Camera::main) {
        const hx::Vec2 s = hx::Camera::main->WorldToScreenPoint(p.xy());
        // Half the screen size is taken off because canvas positions count from the centre: a
        // point in the middle of the screen becomes 0, 0.
        return {s.x - hx::Input::kScreenWidth / 2, s.y - hx::Input::kScreenHeight / 2};
    }
    return {0, 0};
}

// A booster granted as one timed use (count 100 or 200) shows as a single item.
int ShownCount(int type, int num) { return (type >= 4 && type <= 9 && (num == 100 || num == 200)) ? 1 : num; }

bool MayShow(hx::GameObject* obj) {
    auto* dm = DataManager::Instance();
    if (dm->ChangeSceneType != EnumSceneType::GameScene) return true;
    auto& open = UIManager::Instance()->dicOpenUIs;
    // The Ref is tested as well as the entry, since an entry can still be there after its window
    // is gone.
    auto isOpen = [&](EnumUIType id) {
        auto it = open.find(id);
        return it != open.end() && it->second;
    };
    if (isOpen(EnumUIType::BuySkillUI) || isOpen(EnumUIType::BuySkillUIChina)) return false;
    if (isOpen(EnumUIType::DareWinUI)) {
        hx::GameObject* win = open.find(EnumUIType::DareWinUI)->second.get();
        // With DareWinUI up, an object may show its items when it is that window or sits somewhere
        // below it. A null obj never enters the loop and is refused.
        for (hx::GameObject* g = obj; g; g = g->parent())
            if (g == win) return true;
        return false;
    }
    return true;
}

hx::Routine FlyItem(hx::Ref<hx::GameObject> root, hx::Ref<hx::Image> mask, Item item, size_t index, size_t count,
                    hx::Vec2 from) {
    // Root, mask and icon are held as Refs or checked through one because the scene can go away
    // during each wait.
    co_await hx::WaitRealtime(kDelays[index]);
    if (!root) co_return;
    if (index == 0 && mask) {
        mask->gameObject->SetActive(true);
        hx::Tweens::Fade(mask.get(), 1.0f, 0.25f).SetUpdate(true);  // the picture itself is 60 % black
    }
    auto* icon = UiBuild::Image(root.get(), "Item" + std::to_string(item.type), Sprites::ItemIcon(item.type),
                                {138, 114}, from);
    icon->preserveAspect = true;
    auto* label = UiBuild::Text(icon->gameObject, "Count", "x" + std::to_string(ShownCount(item.type, item.num)), 34,
                                {160, 50}, {0, -70});
    label->outline = true;
    // The icon starts at 0.3 of its size and reaches full size as it arrives, since the move and
    // the scale both take 0.4 s.
    icon->transform->localScale = {0.3f, 0.3f, 1};
    hx::Ref<hx::GameObject> iconObj = icon->gameObject;
    const hx::Vec3 slot{SlotX(count, index), kSlotY, 0};
    hx::Tweens::LocalMove(icon->gameObject, slot, 0.4f).SetEase(hx::Ease::OutBack).SetUpdate(true);
    hx::Tweens::Scale(icon->gameObject, 1.0f, 0.4f).SetEase(hx::Ease::OutBack).SetUpdate(true);
    // Covers the 0.4 s flight plus one second of rest in the slot.
    co_await hx::WaitRealtime(1.4f);
    // This one check covers icon and label, both raw pointers: the label is a child of the icon's
    // object and dies with it.
    if (!iconObj) co_return;
    hx::Tweens::LocalMove(iconObj.get(), slot + hx::Vec3{0, 60, 0}, 0.4f).SetUpdate(true);
    hx::Tweens::Fade(icon, 0, 0.4f).SetUpdate(true);
    hx::Tweens::Fade(label, 0, 0.4f).SetUpdate(true);
    co_await hx::WaitRealtime(0.4f);
    if (iconObj) iconObj->SetActive(false);
    // The last item has the longest delay, so the others are already hidden. With four items the
    // root goes 1.5 + 1.4 + 0.4 + 2.6 = 5.9 s after the call; with one, after 3.0 s.
    if (index + 1 == count) {
        // The last item closes the display; the mask goes a little after.
        co_await hx::WaitRealtime(count * 0.5f + 0.6f);
        if (root) hx::Destroy(root.get());
    }
}
}  // namespace

void BaseUIAnimation::ShowProp(const std::vector<int>& types, const std::vector<int>& nums, hx::GameObject* obj) {
    // Lists of unequal length are cut to the shorter one, and items past the fourth are dropped.
    const size_t count = std::min<size_t>({types.size(), nums.size(), 4});
    if (count == 0 || !action || !MayShow(obj)) return;
    auto* root = UiBuild::Canvas("ShowProp", 950);
    auto* mask = UiBuild::Image(root, "mask", Sprites::Mask, {720, 1280}, {}, hx::Color{1, 1, 1, 0});
    mask->gameObject->SetActive(false);
    // Read once, before the delays, so later items still start from this place if the granting
    // object moves or disappears.
    const hx::Vec2 from = Origin(obj);
    for (size_t i = 0; i < count; ++i)
        action->StartCoroutine(FlyItem(root, mask, Item{types[i], nums[i]}, i, count, from));
}

using Ints = std::vector<int>;
void BaseUIAnimation::ShowProp(int type, int num, hx::GameObject* obj) { ShowProp(Ints{type}, Ints{num}, obj); }
void BaseUIAnimation::ShowProp(int t1, int n1, int t2, int n2, hx::GameObject* obj) {
    ShowProp(Ints{t1, t2}, Ints{n1, n2}, obj);
}
void BaseUIAnimation::ShowProp(int t1, int n1, int t2, int n2, int t3, int n3, hx::GameObject* obj) {
    ShowProp(Ints{t1, t2, t3}, Ints{n1, n2, n3}, obj);
}
void BaseUIAnimation::ShowProp(int t1, int n1, int t2, int n2, int t3, int n3, int t4, int n4, hx::GameObject* obj) {
    ShowProp(Ints{t1, t2, t3, t4}, Ints{n1, n2, n3, n4}, obj);
}

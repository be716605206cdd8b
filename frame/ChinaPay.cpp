/*
 * Grants gifts by item id: addRewardAll reports the gift, then picks the addReward method of that
 * id. Each of those shows the item if asked, passes the count to the manager that keeps it, where
 * there is one, and ends with the reward sound. Coins and diamonds also call refreshShopBalances,
 * the static hook shared with the shop. A missing PayManager drops the grant but not the display
 * or sound.
 */
#include "frame/ChinaPay.h"

#include "audio/SoundController.h"
#include "board/LevelManager.h"
#include "frame/SceneSurvivor.h"
#include "platform/Services.h"
#include "store/PayManager.h"
#include "store/UserManager.h"
#include "ui/BaseUIAnimation.h"

void ChinaPay::Awake() { KeepFirstInstance(this, action); }
void ChinaPay::OnDestroy() { ForgetInstance(this, action); }

void ChinaPay::addRewardAll(int index, int num, hx::GameObject* obj, bool isShow, const std::string& sendtype,
                            const std::string& localid, int /*levelremark*/) {
    Services::Get().Event("RewardAll:" + std::to_string(index) + std::to_string(num));
    // With index 4, num 2, sendtype "gift" and localid "7" this reports "rewardSkill:gift:7:4:2".
    Services::Get().Event("rewardSkill:" + sendtype + ":" + localid + ":" + std::to_string(index) + ":" +
                          std::to_string(num));
    switch (index) {
        case 1: addReward1(num, obj, isShow); break;
        case 2: addReward2(num, obj, isShow); break;
        // The true is what makes the diamonds count: a direct call of addReward3 with bAdd false
        // shows and sounds the same but leaves the balance alone.
        case 3: addReward3(num, obj, isShow, true); break;
        case 4: addReward4(num, obj, isShow); break;
        case 5: addReward5(num, obj, isShow); break;
        case 6: addReward6(num, obj, isShow); break;
        case 7: addReward7(num, obj, isShow); break;
        case 8: addReward8(num, obj, isShow); break;
        case 9: addReward9(num, obj, isShow); break;
        case 10: addReward10(num, obj, isShow); break;
        case 11: addReward11(num, obj, isShow); break;
        case 12: addReward12(num, obj, isShow); break;
        case 13: addReward13(num, obj, isShow); break;
        case 14: addReward14(num, obj, isShow); break;
        case 15: addReward15(num, obj, isShow); break;
        case 16: addReward16(num, obj, isShow); break;
        case 17: addReward17(num, obj, isShow); break;
        default: break;  // not an item: reported above, nothing granted
    }
}

// Coins and diamonds sound through playNow every time. Other items ask CheckPlayOne first and add
// no sound when it returns true. Callers grant before they call this, so a missing SoundController
// costs only the sound.
void ChinaPay::PlayRewardSound(bool currency) {
    auto* sc = SoundController::action;
    if (!sc) return;
    if (currency) {
        sc->playNow("ui_reward", true, 300);
        return;
    }
    if (!sc->CheckPlayOne("ui_reward")) sc->play("ui_reward", 300);
}

// Lives go to LevelManager and not PayManager, so they are granted even while PayManager::action
// is null.
void ChinaPay::addReward1(int num, hx::GameObject* obj, bool isShow) {
    if (isShow) BaseUIAnimation::ShowProp(1, num, obj);
    LevelManager::Instance()->AddLove(num);
    PlayRewardSound(false);
}

void ChinaPay::addReward2(int num, hx::GameObject* obj, bool isShow) {
    if (isShow) BaseUIAnimation::ShowProp(2, num, obj);
    if (PayManager::action) PayManager::action->AddGB(0, num);
    PlayRewardSound(true);
    // Runs after AddGB so the shop reads the balance with the new coins in it. The check is needed
    // because calling an empty std::function throws.
    if (refreshShopBalances) refreshShopBalances();
}

void ChinaPay::addReward3(int num, hx::GameObject* obj, bool isShow, bool bAdd) {
    if (isShow) BaseUIAnimation::ShowProp(3, num, obj);
    // Diamonds need the live inventory holder; without it the display and sound still run.
    if (bAdd && PayManager::action) PayManager::action->AwardAddGold(num, "QIANDAO");
    PlayRewardSound(true);
    if (refreshShopBalances) refreshShopBalances();
}

// The two numbers are different ids: itemId picks what is shown, type picks the booster that
// PayManager counts up. For items 4 to 9 the type is the item id minus 3, so item 7 is shown as 7
// and added as booster 4.
void ChinaPay::Booster(int type, int itemId, int num, hx::GameObject* obj, bool isShow) {
    if (isShow) BaseUIAnimation::ShowProp(itemId, num, obj);
    if (PayManager::action) PayManager::action->AddSkill(type, num, "QIANDAO");
    PlayRewardSound(false);
}

void ChinaPay::addReward4(int num, hx::GameObject* obj, bool isShow) { Booster(1, 4, num, obj, isShow); }
void ChinaPay::addReward5(int num, hx::GameObject* obj, bool isShow) { Booster(2, 5, num, obj, isShow); }
void ChinaPay::addReward6(int num, hx::GameObject* obj, bool isShow) { Booster(3, 6, num, obj, isShow); }
void ChinaPay::addReward7(int num, hx::GameObject* obj, bool isShow) { Booster(4, 7, num, obj, isShow); }
void ChinaPay::addReward8(int num, hx::GameObject* obj, bool isShow) { Booster(5, 8, num, obj, isShow); }
void ChinaPay::addReward9(int num, hx::GameObject* obj, bool isShow) { Booster(6, 9, num, obj, isShow); }
// Item 17 breaks the minus 3 pattern: its booster type is 0.
void ChinaPay::addReward17(int num, hx::GameObject* obj, bool isShow) { Booster(0, 17, num, obj, isShow); }

void ChinaPay::addReward10(int num, hx::GameObject* obj, bool isShow) {
    if (isShow) BaseUIAnimation::ShowProp(10, num, obj);
    UserManager::Instance()->AddLoveInfinite(static_cast<float>(num));
    PlayRewardSound(false);
}

// Items 10, 11 and 12 share one timer call that takes hours and differ only in the factor: a num
// of 3 gives 3, 1.5 and 6 hours.
void ChinaPay::addReward11(int num, hx::GameObject* obj, bool isShow) {
    if (isShow) BaseUIAnimation::ShowProp(11, num, obj);
    UserManager::Instance()->AddLoveInfinite(num * 0.5f);
    PlayRewardSound(false);
}

void ChinaPay::addReward12(int num, hx::GameObject* obj, bool isShow) {
    if (isShow) BaseUIAnimation::ShowProp(12, num, obj);
    UserManager::Instance()->AddLoveInfinite(num * 2.0f);
    PlayRewardSound(false);
}

void ChinaPay::addReward13(int num, hx::GameObject* obj, bool isShow) {
    if (isShow) BaseUIAnimation::ShowProp(13, num, obj);
    if (PayManager::action) PayManager::action->Addlvye(num);
    PlayRewardSound(false);
}

// The flower garden is closed in this build: its water, fertiliser and double-fertiliser grants find
// no garden to fill, so they only show and sound.
void ChinaPay::addReward14(int num, hx::GameObject* obj, bool isShow) {
    if (isShow) BaseUIAnimation::ShowProp(14, num, obj);
    PlayRewardSound(false);
}

// The count reaches only the display here, so with isShow false it has no effect.
void ChinaPay::addReward15(int num, hx::GameObject* obj, bool isShow) {
    if (isShow) BaseUIAnimation::ShowProp(15, num, obj);
    PlayRewardSound(false);
}

void ChinaPay::addReward16(int num, hx::GameObject* obj, bool isShow) {
    if (isShow) BaseUIAnimation::ShowProp(16, num, obj);
    PlayRewardSound(false);
}

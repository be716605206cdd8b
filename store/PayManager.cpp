/*
 * Carries out purchases, awards and booster use by changing numbers in the store, and asks open
 * screens to redraw through the static callbacks. Diamond spending goes through ExpendGDP, which
 * also reports it and adds it to a task counter; coin spending goes through UseGB. Timed boosters
 * sit in a text list apart from the permanent count, and this class uses that list only in the
 * China build.
 */
#include "store/PayManager.h"

#include "audio/SoundController.h"
#include "board/LevelManager.h"
#include "data/DataManager.h"
#include "frame/InitGame.h"
#include "frame/SceneSurvivor.h"
#include "platform/Services.h"
#include "store/ProfileKey.h"
#include "store/TestScript.h"
#include "store/TimedBoosters.h"
#include "store/UserLevelManager.h"
#include "store/UserManager.h"
#include "store/Util.h"

namespace {
void PlaySound(const std::string& name) {
    if (SoundController::action) SoundController::action->playNow(name, false, 300);
}
}  // namespace

void PayManager::Awake() { KeepFirstInstance(this, action); }
void PayManager::OnDestroy() { ForgetInstance(this, action); }

// An amount below 1 returns at once, so a free purchase is neither reported nor counted as a task.
// playmap3 set to false leaves out the coin sound, and BUYLOVE is silent either way.
void PayManager::ExpendGDP(int iMoney, GDPType type, int iCount, int iSkillType, bool playmap3) {
    if (iMoney < 1) return;
    Store().SetInt(ProfileKey("DB_GOLD"), Store().GetInt(ProfileKey("DB_GOLD"), 0) - iMoney);
    Services::Get().LogUseGold(iMoney, static_cast<int>(type), iCount, iSkillType);
    UserManager::Instance()->SetPassTask("Use_diamond", iMoney);
    if (type != GDPType::BUYLOVE && playmap3) PlaySound("ui_coin");
}

void PayManager::BuyDaoju(int iGodl) { ExpendGDP(iGodl, GDPType::BUGDAOJU, 1, 0, true); }
void PayManager::DarePay(int iMoney) { ExpendGDP(iMoney, GDPType::Dare, 1, 0, true); }

// Adds iGB coins. With iGodl below 1 they cost nothing; otherwise iGodl diamonds are spent for
// them.
void PayManager::AddGB(int iGodl, int iGB) {
    Store().SetInt(ProfileKey("DB_GB"), Store().GetInt(ProfileKey("DB_GB"), 0) + iGB);
    if (iGodl >= 1) ExpendGDP(iGodl, GDPType::BUYGB, 1, 0, true);
}

void PayManager::UseGB(int GB) {
    UserManager::Instance()->SetPassTask("USE_GB", GB);
    Store().SetInt(ProfileKey("DB_GB"), Store().GetInt(ProfileKey("DB_GB"), 0) - GB);
}

void PayManager::AwardAddGold(int iGold, const std::string& sRemark) {
    Store().SetInt(ProfileKey("DB_GOLD"), Store().GetInt(ProfileKey("DB_GOLD"), 0) + iGold);
    Services::Get().Event("AwardAddGold:" + sRemark + ":" + std::to_string(iGold));
}

// GB picks the currency: below 1 the price is iMoney diamonds, otherwise it is GB coins and iMoney
// is ignored. The redraws come last so that they show the new balance and count.
void PayManager::BuySkill(int iSkillType, int iMoney, int GB, int iNunb) {
    if (GB < 1) ExpendGDP(iMoney, GDPType::BUYSKILL, iNunb, iSkillType, true);
    else UseGB(GB);
    AddSkill(iSkillType, iNunb);
    LoadGold(false);
    LoadSkill(iSkillType);
}

// In the China build the counts 100 and 200 are codes, not quantities. Each appends a single
// expiry instant to the list: code 100 at time 1000000 stores 1086400, code 200 stores 1007200.
// Any other count is added to the permanent number.
void PayManager::AddSkill(int iType, int iCount, const std::string& /*remark*/) {
    const std::string t = std::to_string(iType);
    if (InitGame::bChinaVersion && (iCount == 100 || iCount == 200)) {
        // One timed use: valid a day (100) or two hours (200).
        const int until = Util::GetNowTime() + (iCount == 100 ? 86400 : 7200);
        std::string list = Store().GetString(ProfileKey("DB_Skill_Count_Time_" + t), "");
        list = list.empty() ? std::to_string(until) : list + "," + std::to_string(until);
        Store().SetString(ProfileKey("DB_Skill_Count_Time_" + t), list);
        return;
    }
    Store().SetInt(ProfileKey("DB_Skill_Count_" + t), Store().GetInt(ProfileKey("DB_Skill_Count_" + t), 0) + iCount);
}

int PayManager::GetSkillTimeCount(int iType) {
    if (!InitGame::bChinaVersion) return 0;
    return TimedBoosters::CountUsable(Store().GetString(ProfileKey("DB_Skill_Count_Time_" + std::to_string(iType)), ""),
                                      Util::Now());
}

// Two permanent uses plus a timed list with one usable and one expired entry give 3 in the China
// build and 2 elsewhere.
int PayManager::GetSkillCount(int iType) {
    int n = Store().GetInt(ProfileKey("DB_Skill_Count_" + std::to_string(iType)), 0);
    if (InitGame::bChinaVersion) n += GetSkillTimeCount(iType);
    return n;
}

// Uses up one booster. Types below 4 are counted under the gbdj names, the others under zsdj. The
// counters change before the stock is touched, so call this only for a booster the player has.
void PayManager::DeleteSkill(int iType) {
    const std::string t = std::to_string(iType);
    auto* um = UserManager::Instance();
    const bool coinPriced = iType < 4;
    um->SetPassTask1(coinPriced ? "Use_gbdj" : "Use_zsdj", 1);
    // The flag key carries the type number, so the first-use event is sent once for each booster
    // type.
    const std::string firstKey = ProfileKey((coinPriced ? "FirstUse_gbdj" : "FirstUse_zsdj") + t);
    if (Store().GetInt(firstKey, 0) == 0) {
        Store().SetInt(firstKey, 1);
        Services::Get().Event((coinPriced ? "FirstUse_gbdj" : "FirstUse_zsdj") + t);
    }
    Store().SetInt(ProfileKey("DB_UseDaoju" + t), Store().GetInt(ProfileKey("DB_UseDaoju" + t), 0) + 1);
    if (InitGame::bChinaVersion) {
        std::string list = Store().GetString(ProfileKey("DB_Skill_Count_Time_" + t), "");
        // Timed uses go before permanent ones. The first usable entry in the list is taken, which
        // follows the order of adding and need not be the one that expires soonest.
        if (TimedBoosters::RemoveFirstUsable(list, Util::Now())) {
            Store().SetString(ProfileKey("DB_Skill_Count_Time_" + t), list);
            return;
        }
    }
    const int count = Store().GetInt(ProfileKey("DB_Skill_Count_" + t), 0);
    // At a count of 0 nothing is written, which keeps the stored number from going negative.
    if (count - 1 >= 0) Store().SetInt(ProfileKey("DB_Skill_Count_" + t), count - 1);
}

void PayManager::BuyLove(int iMoney, int /*iLove*/) {
    UserLevelManager::Instance()->UseAdded();
    ExpendGDP(iMoney, GDPType::BUYLOVE, 1, 0, false);
    auto* dm = DataManager::Instance();
    if (!InitGame::bChinaVersion) {
        // The count is set to the maximum, not raised by it, and DB_FullLoveTime is cleared along
        // with it. The China branch instead hands the same amount to LevelManager.
        Store().SetInt(ProfileKey("DB_LoveCount"), dm->iLoveMaxAll);
        Store().SetInt(ProfileKey("DB_FullLoveTime"), 0);
    } else {
        LevelManager::Instance()->AddLove(dm->iLoveMaxAll);
    }
    LoadLove();
}

void PayManager::BuyBubble(int iMoney, int /*iBubble*/) {
    UserLevelManager::Instance()->UseAdded();
    ExpendGDP(iMoney, GDPType::BUYBUBBLE, 1, 0, true);
}

void PayManager::BuyGang(int iGangType, int iMoney, int iNunb) {
    ExpendGDP(iMoney, GDPType::BUYGANG, iNunb, iGangType, true);
    // The registered callback fills the barrel; this method itself handles just the payment.
    if (fillChargeBarrel) fillChargeBarrel();
}

void PayManager::BuyBuqian(int iMoney) {
    ExpendGDP(iMoney, GDPType::BUYBUQIANDAO, 1, 0, true);
    LoadGold(false);
}

// As in BuySkill, GB below 1 means paying in diamonds. The coin sound is left out here.
void PayManager::PayZhuanpan(int iMoney, int GB, int /*iNunb*/) {
    if (GB < 1) ExpendGDP(iMoney, GDPType::ZHUANPAN, 1, 0, false);
    else UseGB(GB);
    LoadGold(false);
}

void PayManager::Addlvye(int iCount) {
    Store().SetInt(ProfileKey("DB_LvyeZhuanpan"), Store().GetInt(ProfileKey("DB_LvyeZhuanpan"), 0) + iCount);
    if (redrawWheelTickets) redrawWheelTickets();
}

// Refreshes the lives as well, so a caller needs no LoadLove of its own after it.
void PayManager::LoadGold(bool bType) {
    if (redrawBalances) redrawBalances(bType);
    LoadLove();
}

// The value 100 redraws buttons 1 to 3 together. Types from 4 up share those buttons: type 5
// redraws button 2.
void PayManager::LoadSkill(int iSkillType) {
    if (!redrawSkillButton) return;
    if (iSkillType == 100) {
        for (int t = 1; t <= 3; ++t) redrawSkillButton(t);
        return;
    }
    redrawSkillButton(iSkillType >= 4 ? iSkillType - 3 : iSkillType);
}

void PayManager::LoadLove() {
    if (DataManager::Instance()->StarGameFlage) return;  // a level is starting: the display waits
    if (redrawLives) redrawLives();
}

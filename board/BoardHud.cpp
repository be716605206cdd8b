/*
 * Keeps the level's score, stars and boss hit points, shows them on one text line, and applies the
 * boosters chosen before a level. Points from both ShowScore forms and from ShowGameText meet in
 * AddPoints, which writes them into LevelManager. RefreshInfo then builds the whole line anew from
 * the current state, so callers pass it nothing. The boss's points and the bucket draw are
 * file-level variables that outlast a level, so InitStarData has to come before SetSkilliRand and
 * InitUserSkillAni; run later, it would wipe the draw.
 */
#include "board/BoardHud.h"

#include <algorithm>

#include "board/BoardUi.h"
#include "board/BubbleSpawner.h"
#include "board/MuTong.h"
#include "engine/Random.h"
#include "hud/FlyBg.h"
#include "hud/SkillView.h"
#include "board/LevelManager.h"
#include "board/PassLevel.h"
#include "engine/GameObject.h"
#include "engine/Render.h"
#include "store/PayManager.h"
#include "store/ProfileKey.h"
#include "store/UserLevelManager.h"

namespace {
hx::Ref<hx::Text> g_info;
int g_bossHp = 100;
// 0 means nothing was drawn beforehand; UsePreBooster then makes its own draw.
int g_skilliRand = 0;

// One call adds 9999 at most, so 12000 points count as 9999. Zero or negative scores leave even
// the info line untouched.
void AddPoints(int score) {
    if (score <= 0) return;
    auto* lm = LevelManager::Instance();
    lm->iNowScore += std::min(score, 9999);
    // The stars the score has reached so far; the win screen reads them.
    const int s = lm->iNowScore;
    // A threshold of 0 or less gives no star. The tests run from the highest down: with 1000, 2000
    // and 3000, a score of 2500 fails the first and earns 2.
    const int stars = (lm->star3 > 0 && s >= lm->star3)   ? 3
                      : (lm->star2 > 0 && s >= lm->star2) ? 2
                      : (lm->star1 > 0 && s >= lm->star1) ? 1
                                                          : 0;
    lm->iNowStar = std::max(lm->iNowStar, stars);
    BoardHud::RefreshInfo();
}
}  // namespace

namespace BoardHud {

void CheckBossLevel() {}
void ShowGoalIcon(bool /*flyLevel*/) {}
void InitStarData() {
    g_bossHp = 100;
    g_skilliRand = 0;
}

void LoadBubbleCount(bool /*binit*/) {
    RefreshInfo();
}
void ShowBubbleCountText() {
    RefreshInfo();
}
void LowBubblesWarning() {}
void OpenBuyBubbleUI() {
    RefreshInfo();
    // Out of shots: the extra-shots offer takes over (declined, it leads to the lose screen).
    BoardUi::OpenPanel(UIPanelType::NowBuyBubbleUI);
}

void ShowScore(int iScore, BubbleObj* /*obj*/, bool /*isMuTong*/, bool /*bShow*/, float /*dtime*/,
               bool /*bPos*/) {
    AddPoints(iScore);
}

void ShowScore(int iScore, hx::GameObject* /*obj*/, bool /*isMuTong*/, bool /*bShow*/, float /*dtime*/,
               bool /*bPos*/) {
    AddPoints(iScore);
}

void ShowGameText(int /*iType*/, hx::Vec2 /*position*/, int score) {
    AddPoints(score);
}
void BubbleCombo(int /*iCombo*/) {
    RefreshInfo();
}
// A hit larger than what is left stops at 0: 30 against 20 gives 0, not -10. Hits after that
// return at once, so the win is reported at most once until InitStarData puts back 100.
void CutHp(int iHp) {
    if (iHp <= 0 || g_bossHp <= 0) return;
    g_bossHp = std::max(0, g_bossHp - iHp);
    RefreshInfo();
    // Hit points also drop in a level without a boss, so the boss flag decides whether reaching 0
    // wins it.
    if (g_bossHp == 0 && LevelManager::Instance()->bBossHuang && !PassLevel::bWin && PassLevel::action)
        PassLevel::action->BossDefeated();
}

int BossHp() {
    return g_bossHp;
}

void WinCombo() {}
void BossReward() {}
void KillNowBuyBubble() {}
void FiveLeft(bool /*on*/) {}

bool CheckOpenUI() {
    return false;
}
bool bUseSkill() {
    return false;
}
void ShowFlyBg() {
    if (FlyBg::action) FlyBg::action->Show(true);
}

void HideFlyBg() {
    if (FlyBg::action) FlyBg::action->Show(false);
}

void UsePreBooster(int booster) {
    auto* board = BubbleSpawner::Instance;
    auto* lm = LevelManager::Instance();
    switch (booster) {
        case 0: {
            // The bucket booster goes to a bucket picked by a draw of 1..100; a bucket without a
            // power passes it on to the first that has one.
            const int r = g_skilliRand > 0 ? g_skilliRand : hx::Random::Range(1, 100);
            static const int order[4] = {1, 2, 4, 5};
            // A draw up to 14 takes bucket 1, 15 to 54 bucket 2, 55 to 84 bucket 4, and 85 or more
            // bucket 5. A draw of 60 gives pick 2, and order[2] is bucket 4.
            const int pick = r < 15 ? 0 : r < 55 ? 1 : r < 85 ? 2 : 3;
            MuTong* mt = MuTong::Get(order[pick]);
            if (!mt || !mt->isSkill) {
                mt = nullptr;
                // These are indexes into order, not bucket numbers: the search goes through
                // buckets 2, 4, 1 and 5.
                for (int k : {1, 2, 0, 3})
                    if (MuTong* m = MuTong::Get(order[k]); m && m->isSkill) {
                        mt = m;
                        break;
                    }
            }
            if (mt) mt->AddSkill();
            break;
        }
        case 1:
            if (board) board->useSkill1();
            break;
        case 2:
            if (board) board->useSkill2();
            break;
        case 3:
            lm->iBubbleCount += 10;
            LoadBubbleCount(false);
            if (board) board->initReadyBubble(true, false);
            break;
        default:
            break;
    }
}

int SkilliRand() {
    return g_skilliRand;
}

void SetSkilliRand(int r) {
    g_skilliRand = r;
}

// Two passes: the first clears the marks and pays from stock, the second applies, because the
// order of use differs from the index order.
void InitUserSkillAni() {
    // The tutorial levels that hand the player a booster: that one is not taken from stock.
    static const int kFreeLevel[4] = {81, 16, 28, 61};
    const int level = LevelManager::Instance()->iNowSelectLevelIndex;
    bool chosen[4] = {};
    for (int i = 0; i < 4; ++i) {
        const std::string key = ProfileKey("DB_Skill_Select_" + std::to_string(i));
        if (Store().GetInt(key, 0) != 1) continue;
        // Cleared before anything is applied, so a second call finds no mark and pays nothing
        // twice.
        Store().SetInt(key, 0);
        UserLevelManager::Instance()->UseAdded();
        // In level 16 booster 1 costs nothing, while booster 2 chosen there is still paid for.
        if (level != kFreeLevel[i] && PayManager::action) PayManager::action->DeleteSkill(i);
        chosen[i] = true;
    }
    for (int i : {1, 2, 3, 0})
        if (chosen[i]) UsePreBooster(i);
}

void ResSkillCount(int i) {
    SkillView::Refresh(i);
}

hx::GameObject* GameBG() {
    return hx::GameObject::FindAny("GameBG");
}

void SetInfoText(hx::Text* text) {
    g_info = text;
}

void RefreshInfo() {
    hx::Text* t = g_info.get();
    if (!t) return;
    auto* lm = LevelManager::Instance();
    std::string s = "Score " + std::to_string(lm->iNowScore) + "    Shots " +
                    std::to_string(std::max(0, lm->iBubbleCount));
    // The elves are counted by the goal badge beside this line.
    if (lm->bBossHuang) s += "    Boss " + std::to_string(g_bossHp);
    // The first match wins, so a level won with the last shot reads as complete, not as out of
    // shots.
    if (PassLevel::bWin)
        s += "    Level complete!";
    else if (lm->iBubbleCount < 1)
        s += "    Out of shots";
    else if (BubbleSpawner::Instance && BubbleSpawner::Instance->Combo >= 5)
        s += "    Combo " + std::to_string(BubbleSpawner::Instance->Combo);
    t->text = s;
}

}  // namespace BoardHud

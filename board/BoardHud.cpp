#include "board/BoardHud.h"

#include <algorithm>

#include "board/BubbleSpawner.h"
#include "board/LevelManager.h"
#include "board/PassLevel.h"
#include "engine/GameObject.h"
#include "engine/Render.h"

namespace {
hx::Ref<hx::Text> g_info;

void AddPoints(int score) {
    if (score <= 0) return;
    LevelManager::Instance()->iNowScore += std::min(score, 9999);
    BoardHud::RefreshInfo();
}
}  // namespace

namespace BoardHud {

void CheckBossLevel() {}
void ShowGoalIcon(bool /*flyLevel*/) {}
void InitStarData() {}

void LoadBubbleCount(bool /*binit*/) {
    RefreshInfo();
}
void ShowBubbleCountText() {
    RefreshInfo();
}
void LowBubblesWarning() {}
void OpenBuyBubbleUI() {
    RefreshInfo();
}

void ShowScore(int iScore, BubbleObj* /*obj*/, bool /*isMuTong*/, bool /*bShow*/, float /*dtime*/,
               bool /*bPos*/) {
    AddPoints(iScore);
}

void ShowGameText(int /*iType*/, hx::Vec2 /*position*/, int score) {
    AddPoints(score);
}
void BubbleCombo(int /*iCombo*/) {
    RefreshInfo();
}
void CutHp(int /*iHp*/) {}

bool CheckOpenUI() {
    return false;
}
bool bUseSkill() {
    return false;
}
void ShowFlyBg() {}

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
    if (PassLevel::action)
        s += "    Elves " + std::to_string(PassLevel::action->iNowMubiaoTmpCount) + "/" +
             std::to_string(PassLevel::action->iMubiaoSum);
    if (PassLevel::bWin)
        s += "    Level complete!";
    else if (lm->iBubbleCount < 1)
        s += "    Out of shots";
    else if (BubbleSpawner::Instance && BubbleSpawner::Instance->Combo >= 5)
        s += "    Combo " + std::to_string(BubbleSpawner::Instance->Combo);
    t->text = s;
}

}  // namespace BoardHud

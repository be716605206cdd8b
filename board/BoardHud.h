#pragma once
// The board's calls into the level HUD (`GameUI`). The HUD is built separately; until it is in the
// scene these calls fall back to what the board itself needs: points still count into the level score
// (LevelManager::iNowScore), and a small info line shows score, shots and elves.
#include <string>

#include "engine/Math.h"

class BubbleObj;
namespace hx {
class GameObject;
class Text;
}  // namespace hx

namespace BoardHud {
// ---- level loading ----
void CheckBossLevel();
void ShowGoalIcon(bool flyLevel);
void InitStarData();

// ---- shots ----
void LoadBubbleCount(bool binit);
void ShowBubbleCountText();
/// Ten shots left: tip, buy-now button, booster hint.
void LowBubblesWarning();
/// Out of shots and the board at rest: the extra-shots offer.
void OpenBuyBubbleUI();

// ---- score and messages ----
/// Popup at a bubble and the points added (at most 9999 a call).
void ShowScore(int iScore, BubbleObj* obj, bool isMuTong, bool bShow, float dtime, bool bPos);
/// The same at any object (a bucket).
void ShowScore(int iScore, hx::GameObject* obj, bool isMuTong, bool bShow, float dtime, bool bPos);
/// Floating message "KillBubble" + type, with its points added.
void ShowGameText(int iType, hx::Vec2 position, int score);
void BubbleCombo(int iCombo);
/// The boss loses hit points; at 0 the boss level is won.
void CutHp(int iHp);
/// Hit points the boss has left (100 when a level starts).
int BossHp();
/// The HUD's celebration of a win.
void WinCombo();
/// The boss level's reward after the win.
void BossReward();
/// Ten shots left: the buy-now button comes; more than ten after a gift of shots: it goes.
void KillNowBuyBubble();
/// The five-shots-left warning of the counter, and its end.
void FiveLeft(bool on);

// ---- state the board reads ----
/// A modal window of the HUD is open (purchase, shop, result ...): aiming waits.
bool CheckOpenUI();
/// A booster introduction is playing: aiming waits.
bool bUseSkill();
void ShowFlyBg();
void HideFlyBg();
/// A pre-level booster (0 bucket charge, 1 long guide, 2 third slot, 3 ten more shots), as the booster
/// chain applies it when the ready banner closes.
void UsePreBooster(int booster);
/// The draw 1..100 that picks the bucket of the pre-level bucket booster; 0 when that booster was
/// not chosen. The ready banner draws it when it opens, so its free bucket booster avoids that bucket.
int SkilliRand();
void SetSkilliRand(int r);
/// The ready banner closes: the boosters marked in the level start dialog ("DB_Skill_Select_" + i)
/// are unmarked, taken from stock (not in the levels that give one away) and applied in the order
/// long guide, third slot, ten more shots, bucket charge.
void InitUserSkillAni();
/// The in-level booster buttons show their counts again (1..3, or 100 for all).
void ResSkillCount(int i);
/// The level background picture ("GameBG"), tinted by combos and boosters.
hx::GameObject* GameBG();

// ---- the stand-in info line ----
void SetInfoText(hx::Text* text);
void RefreshInfo();
}  // namespace BoardHud

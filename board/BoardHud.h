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
/// Floating message "KillBubble" + type, with its points added.
void ShowGameText(int iType, hx::Vec2 position, int score);
void BubbleCombo(int iCombo);
void CutHp(int iHp);

// ---- state the board reads ----
/// A modal window of the HUD is open (purchase, shop, result ...): aiming waits.
bool CheckOpenUI();
/// A booster introduction is playing: aiming waits.
bool bUseSkill();
void ShowFlyBg();
/// The level background picture ("GameBG"), tinted by combos and boosters.
hx::GameObject* GameBG();

// ---- the stand-in info line ----
void SetInfoText(hx::Text* text);
void RefreshInfo();
}  // namespace BoardHud

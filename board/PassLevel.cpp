#include "board/PassLevel.h"

#include <string>

#include "audio/SoundController.h"
#include "board/BoardHud.h"
#include "board/BubbleSpawner.h"
#include "board/LevelManager.h"
#include "engine/Random.h"

namespace {
void Play(const std::string& name) {
    if (SoundController::action) SoundController::action->playNow(name, false, 300);
}
}  // namespace

void PassLevel::Awake() {
    action = this;
    // Every level scene starts unplayed: the ready banner opens play, the goal decides the win.
    bWin = false;
    bGameStart = false;
    InitMubiao();
}

void PassLevel::InitMubiao() {
    auto* lm = LevelManager::Instance();
    bWin = false;
    iMubiaoSum = lm->iLevelCount;
    iMubiaoType = lm->iLevelType;
}

void PassLevel::CreateFlyBubbleObj(BubbleObj* /*obj*/, int /*attributes*/) {
    Play("ui_save");
    Play("vo_elf_save" + std::to_string(hx::Random::Range(1, 3)));
    ++iNowMubiaoTmpCount;
    if (iNowMubiaoTmpCount == iMubiaoSum) {
        bWin = true;
        Play("FireworkBurst");
        Play("ui_game_complete");
    }
    ++iNowMubiaoCount;
    BoardHud::RefreshInfo();
}

void PassLevel::AddBushu(BubbleObj* /*obj*/) {
    auto* lm = LevelManager::Instance();
    lm->iBubbleCount += 3;
    BoardHud::LoadBubbleCount(false);
    if (BubbleSpawner::Instance) BubbleSpawner::Instance->initReadyBubble(true, false);
}

void PassLevel::UseBushu(BubbleObj* /*obj*/) {
    auto* lm = LevelManager::Instance();
    lm->iBubbleCount = std::max(0, lm->iBubbleCount - 3);
    BoardHud::LoadBubbleCount(false);
    if (BubbleSpawner::Instance) BubbleSpawner::Instance->initReadyBubble(true, lm->iBubbleCount < 1);
}

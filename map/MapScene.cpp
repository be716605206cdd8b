/*
 * Builds the map screen in code and starts play from it. Build creates the camera, the canvas and
 * its labels, puts the MapScene component on the canvas and ties the play button to PlayNextLevel.
 * That method reads the stored progress, writes the chosen level into LevelManager and only then
 * asks for the scene change.
 */
#include "map/MapScene.h"

#include "audio/MusicController.h"
#include "audio/SoundController.h"
#include "board/LevelManager.h"
#include "engine/Render.h"
#include "frame/GameSceneManager.h"
#include "store/UserManager.h"
#include "ui/Sprites.h"
#include "ui/UiBuild.h"

void MapScene::Start() {
    if (MusicController::action) MusicController::action->BG_menu();
    if (SoundController::action) SoundController::action->Init_Sound();
}

void MapScene::PlayNextLevel() {
    auto* um = UserManager::Instance();
    um->LoadNowPassLevelNumber();
    // One past the last passed level, capped at the final one: with 7 passed the choice is 8, and
    // after the final level is passed that level is chosen again.
    LevelManager::Instance()->iNowSelectLevelIndex = std::min(um->iNowPassLevelID + 1, LevelManager::iMaxLevelID);
    GameSceneManager::Instance()->ChangeScene(EnumSceneType::GameScene);
}

void MapScene::Build() {
    auto* cam = hx::Instantiate("MapCamera");
    cam->AddComponent<hx::Camera>()->backgroundColor = hx::Color::Rgb255(110, 200, 120);
    auto* canvas = UiBuild::Canvas("Canvas");
    auto* ctl = canvas->AddComponent<MapScene>();
    auto* title = UiBuild::Text(canvas, "SceneName", "MapScene", 64, {600, 100}, {0, 400});
    title->outline = true;
    auto* um = UserManager::Instance();
    um->LoadNowPassLevelNumber();
    auto* next = UiBuild::Text(canvas, "NextLevel", "Level " + std::to_string(um->iNowPassLevelID + 1), 44,
                               {600, 80}, {0, 150});
    next->outline = true;
    auto* play = UiBuild::Sliced(canvas, "PlayBtn", Sprites::ButtonGreen, {300, 110}, 40, {0, -50});
    UiBuild::Text(play->gameObject, "Label", "Play", 44, {280, 100})->outline = true;
    play->gameObject->AddComponent<hx::Button>()->onClick = [ctl] { ctl->PlayNextLevel(); };
}

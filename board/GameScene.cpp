#include "board/GameScene.h"

#include "audio/MusicController.h"
#include "audio/SoundController.h"
#include "board/LevelManager.h"
#include "board/PassLevel.h"
#include "engine/Render.h"
#include "frame/GameSceneManager.h"
#include "ui/Sprites.h"
#include "ui/UiBuild.h"

void GameScene::Start() {
    if (MusicController::action) MusicController::action->BG_play();
    if (SoundController::action) SoundController::action->Init_Sound();
}

void GameScene::BackToMap() { GameSceneManager::Instance()->ChangeScene(EnumSceneType::MapScene); }

void GameScene::Build() {
    auto* cam = hx::Instantiate("Main Camera");
    cam->AddComponent<hx::Camera>()->backgroundColor = hx::Color::Rgb255(70, 120, 200);
    hx::Instantiate("PassLevel")->AddComponent<PassLevel>();
    auto* canvas = UiBuild::Canvas("Canvas");
    auto* ctl = canvas->AddComponent<GameScene>();
    UiBuild::Text(canvas, "SceneName", "GameScene", 64, {600, 100}, {0, 400})->outline = true;
    UiBuild::Text(canvas, "Level", "Level " + std::to_string(LevelManager::Instance()->iNowSelectLevelIndex), 44,
                  {600, 80}, {0, 250})
        ->outline = true;
    auto* back = UiBuild::Sliced(canvas, "MapBtn", Sprites::ButtonBlue, {300, 110}, 40, {0, -300});
    UiBuild::Text(back->gameObject, "Label", "Map", 44, {280, 100})->outline = true;
    back->gameObject->AddComponent<hx::Button>()->onClick = [ctl] { ctl->BackToMap(); };
}

#include "board/GameScene.h"

#include "audio/MusicController.h"
#include "audio/SoundController.h"
#include "board/BoardHud.h"
#include "board/BoardShared.h"
#include "board/BubbleSpawner.h"
#include "board/ChangeController.h"
#include "board/DrawLine.h"
#include "board/FindPath.h"
#include "board/Grid.h"
#include "board/MapMoveSpawner.h"
#include "board/MuTong.h"
#include "board/PassLevel.h"
#include "board/RemoveController.h"
#include "engine/Physics2D.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/Skeleton.h"
#include "frame/GameSceneManager.h"
#include "frame/LoadingSceneUI.h"
#include "hud/FlyBg.h"
#include "hud/SkillView.h"
#include "ui/UiBuild.h"

void GameScene::Start() {
    // Straight from the login screen (a first start, or --level) no loading scene ran to take the
    // logo cover down; it belonged to the login camera, so the level never shows it.
    if (LoadingSceneUI::action) LoadingSceneUI::action->HideLoadingSceneUI();
    if (MusicController::action) MusicController::action->BG_play();
    if (SoundController::action) SoundController::action->Init_Sound();
}

void GameScene::BackToMap() {
    GameSceneManager::Instance()->ChangeScene(EnumSceneType::MapScene);
}

void GameScene::Build() {
    // Falling bubbles fall through each other and through the shooter's buttons.
    hx::Physics2D::IgnoreLayerCollision(kLayerFalling, kLayerFalling);
    hx::Physics2D::IgnoreLayerCollision(kLayerFalling, kLayerButtons);
    // ...and through the board bubbles of a fly level, which only the deadline meets.
    hx::Physics2D::IgnoreLayerCollision(kLayerFalling, FlyBg::kLayerBoard);

    auto* cam = hx::Instantiate("Main Camera");
    auto* camera = cam->AddComponent<hx::Camera>();
    camera->orthographicSize = 6.4f;
    camera->backgroundColor = hx::Color::Rgb255(120, 190, 240);
    cam->transform.localPosition = {0, 0.64f, 0};
    BoardSprite(cam, "GameBG", "Img/bg/game_img_1", {0, 0, 100}, {7.2f, 12.8f});
    BoardSprite(cam, "wall_left", "Img/Board/wall_left", {-3.6f, 0, 50}, {0.4f, 12.8f});
    BoardSprite(cam, "wall_right", "Img/Board/wall_right", {3.6f, 0, 50}, {0.4f, 12.8f});

    auto* shooter = hx::Instantiate("moveObj", cam);
    shooter->transform.localPosition = {0, kShooterStartY, 0};
    auto* readyParent = hx::Instantiate("-ReadyBubble", shooter);
    auto marker = [&](const char* name, hx::Vec2 p) {
        auto* m = hx::Instantiate(name, readyParent);
        m->transform.localPosition = {p.x, p.y, 0};
        return m;
    };
    auto* r1 = marker("ready1", {0, kReady1Y});
    auto* r2 = marker("ready2", kReady2);
    auto* r3 = marker("ready3", kReady3);
    BoardSprite(shooter, "launcher", "Img/Board/launcher", {0, kReady1Y - 0.05f, 5}, {1.28f, 1.28f});
    BoardSprite(shooter, "launcher_slot2", "Img/Board/launcher_slot", {kReady2.x, kReady2.y - 0.2f, 5},
           {0.64f, 0.48f});
    auto* stand3 = BoardSprite(shooter, "launcher_slot3", "Img/Board/launcher_slot",
                          {kReady3.x, kReady3.y - 0.16f, 5}, {0.52f, 0.39f});
    stand3->SetActive(false);
    auto* swap = BoardSprite(shooter, "ChangeBtn", "Img/Hud/swap_button",
                        {kReady2.x + 0.5f, kReady2.y + 0.42f, -30}, {0.42f, 0.42f});
    swap->layer = kLayerButtons;
    swap->AddComponent<ChangeController>();
    // The whole second slot is the swap button: a tap on the waiting bubble swaps it in.
    auto* area = swap->AddComponent<hx::CircleCollider2D>();
    area->isTrigger = true;
    area->radius = 0.7f;
    area->offset = {-0.5f, -0.42f};
    hx::Instantiate("movepos", shooter);
    auto* light =
        BoardSprite(shooter, "Par_emitter_light", "Img/Fx/sparkle", {0, kReady1Y + 0.55f, -25}, {0.3f, 0.3f});
    light->SetActive(false);
    // The girl stands right of the launcher and throws with the arm nearer to it.
    auto* girlObj = hx::Instantiate("Girl", shooter);
    girlObj->transform.localPosition = {0.95f, kReady1Y - 0.9f, -15};
    girlObj->transform.localScale = {0.6f, 0.6f, 1};
    auto* girl = girlObj->AddComponent<hx::SkeletonAnimation>();
    if (girl->Load("Data/Anim/girl")) girl->Play("static", true);
    girl->SetFlipX(true);

    for (int k = 0; k < 4; ++k) MuTong::Build(cam, k < 2 ? k + 1 : k + 2, {kBucketX[k], kBucketY});
    FlyBg::Build(cam);
    // The freed elves and the shot-change copies fly in the camera's frame, so they reach the goal
    // icon and the counter whatever the camera does meanwhile.
    auto* flyFather = hx::Instantiate("FlyFatherObj", cam);
    flyFather->transform.localPosition = {0, 0, 0};
    auto* flyTo = hx::Instantiate("FlyToObj", cam);
    flyTo->transform.localPosition = {3.1f, 6.0f, -50};
    auto* addAndCut = hx::Instantiate("AddAndCutObj", cam);

    auto* fx = hx::Instantiate("-Fx");
    auto* box = hx::Instantiate("-Box");
    BoardSprite(box, "top_border", "Img/Board/top_border", {0, 6.46f, 20}, {7.2f, 0.96f});
    auto* balls = hx::Instantiate("-Ball");
    auto* fly = hx::Instantiate("-BallFly");
    auto* fall = hx::Instantiate("-Fall");
    auto* removing = hx::Instantiate("-Remove");
    auto* line = hx::Instantiate("LineParent");
    auto* guide = line->AddComponent<DrawLine>();
    guide->readyBubbleParent = r1;

    auto* referee = hx::Instantiate("PassLevel")->AddComponent<PassLevel>();
    referee->girl = girl;
    referee->FlyFatherObj = flyFather;
    referee->FlyToObj = flyTo;
    referee->AddAndCutObj = addAndCut;
    auto* boardObj = hx::Instantiate("Board");
    boardObj->AddComponent<MapMoveSpawner>();
    boardObj->AddComponent<RemoveController>();
    auto* grid = boardObj->AddComponent<Grid>();
    boardObj->AddComponent<FindPath>()->grid = grid;
    auto* board = boardObj->AddComponent<BubbleSpawner>();
    board->BallParent = balls;
    board->TopBallFlyParent = fly;
    board->BoxParent = box;
    board->FallParent = fall;
    board->RemoveParent = removing;
    board->ReadyBubbleParent = readyParent;
    board->LineParent = line;
    board->FxParent = fx;
    board->moveObj = shooter;
    board->ready1 = r1;
    board->ready2 = r2;
    board->ready3 = r3;
    board->Par_emitter_light = light;
    board->slot3Stand = stand3;

    auto* canvas = UiBuild::Canvas("Canvas");
    canvas->AddComponent<GameScene>();
    // The info line leaves the right end of the beam to the goal badge.
    auto* info = UiBuild::Text(canvas, "BoardInfo", "", 26, {600, 50}, {-50, 600});
    info->outline = true;
    BoardHud::SetInfoText(info);
    // The goal: the elf icon the freed elves fly to, and how many have arrived.
    auto* goal = hx::Instantiate("Mubiao", canvas);
    goal->transform.localPosition = {270, 600, 0};
    auto* icon = UiBuild::Image(goal, "mibiaoIcon", "Img/gameui/game_icon_elf_1", {54, 58}, {40, 0});
    auto* count = UiBuild::Text(goal, "mubiaoCount", "0/0", 30, {100, 44}, {-20, 0});
    count->outline = true;
    count->bold = true;
    count->alignment = hx::TextAlign::MiddleRight;
    referee->mibiaoIconObj = icon->gameObject;
    referee->mubiaoCountText = count;
    referee->InitMubiao();
    for (int type = 1; type <= 3; ++type) SkillView::Build(canvas, type, {100.f + 75.f * type, -470.f});
}

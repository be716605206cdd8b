/*
 * Stands between two scenes: it clears the old UI, takes down the cover, saves, and then loads the
 * scene named by DataManager::ChangeSceneType in the background. The caller must set that field
 * before loading this scene, as GameSceneManager::ChangeScene does. While the load runs, a
 * coroutine sends an event after 10, 20 and 30 seconds.
 */
#include "frame/LoadingScene.h"

#include "data/DataManager.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "frame/GameSceneManager.h"
#include "frame/LoadingSceneUI.h"
#include "platform/Services.h"
#include "store/TestScript.h"
#include "ui/UI.h"

void LoadingScene::Start() {
    Services::Get().Event("Loadingshow:0");
    UI::Instance()->ClearUI();
    if (LoadingSceneUI::action) LoadingSceneUI::action->HideLoadingSceneUI();
    TestScript::Instance()->Save();
    auto* dm = DataManager::Instance();
    dm->isUpdateWinData = false;
    auto name = GameSceneManager::Instance()->GetSceneName(dm->ChangeSceneType);
    // Both tests are needed: an id can lack a name, and a name can lack a builder in the engine's
    // scene manager.
    if (!name || !hx::SceneManager::IsRegistered(*name)) {
        // A scene this build does not have (the flower garden): go to the map instead of stalling.
        hx::Log::Error("LoadingScene: no scene for id " + std::to_string(static_cast<int>(dm->ChangeSceneType)) +
                       ", going to the map");
        // The field is corrected along with the name, so GetGameScene and other readers agree with
        // the scene that really loads.
        dm->ChangeSceneType = EnumSceneType::MapScene;
        name = "MapScene";
    }
    hx::SceneManager::LoadSceneAsync(*name);
    StartCoroutine(ReportSlowLoading());
}

hx::Routine LoadingScene::ReportSlowLoading() {
    co_await hx::Wait(10);
    Services::Get().Event("Loadingshow:10");
    co_await hx::Wait(10);
    Services::Get().Event("Loadingshow:20");
    co_await hx::Wait(10);
    Services::Get().Event("Loadingshow:30");
}

void LoadingScene::Build() {
    auto* cam = hx::Instantiate("LoadingCamera");
    cam->AddComponent<hx::Camera>()->backgroundColor = hx::Color::Rgb255(120, 190, 240);
    auto* ctl = hx::Instantiate("LoadingScene");
    ctl->AddComponent<LoadingScene>();
}

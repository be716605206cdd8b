/*
 * Keeps the table of scene names and starts scene switches. ChangeScene doesn't load the target
 * itself: it records it in DataManager::ChangeSceneType, raises the cover, closes the panels and
 * loads "LoadingScene", whose Start reads that field back and resolves it through GetSceneName.
 * InitSceneInfo has to run before such a switch, or the lookup yields nullopt and the player lands
 * on the map.
 */
#include "frame/GameSceneManager.h"

#include "board/LevelManager.h"
#include "data/DataManager.h"
#include "engine/Scene.h"
#include "frame/LoadingSceneUI.h"
#include "store/UserManager.h"
#include "ui/UIManager.h"

void GameSceneManager::InitSceneInfo() {
    RegisterScene(EnumSceneType::LoginScene, "LoginScene");
    RegisterScene(EnumSceneType::MapScene, "MapScene");
    RegisterScene(EnumSceneType::GameScene, "GameScene");
    RegisterScene(EnumSceneType::InitGame, "InitGame");
}

void GameSceneManager::RegisterScene(EnumSceneType id, const std::string& name, int, std::vector<std::any> params) {
    // The first registration of an id wins; a repeated InitSceneInfo changes nothing.
    if (dicSceneInfos.count(id)) return;
    dicSceneInfos[id] = SceneInfoData{name, std::move(params)};
}

std::optional<std::string> GameSceneManager::GetSceneName(EnumSceneType id) const {
    auto it = dicSceneInfos.find(id);
    if (it == dicSceneInfos.end()) return std::nullopt;
    return it->second.SceneName;
}

void GameSceneManager::ChangeScene(EnumSceneType target) {
    auto* lm = LevelManager::Instance();
    auto* dm = DataManager::Instance();
    if (target == EnumSceneType::MapScene && lm->iNowSelectLevelIndex >= 80000) {
        // Back from a flower-garden level: select the last passed level again.
        const int passed = UserManager::Instance()->iNowPassLevelID;
        lm->iNowSelectLevelIndex = passed == 0 ? 1 : passed;
        // ChangeSceneType still holds the previous target here, so this line must stay ahead of
        // the assignment below.
        target = dm->ChangeSceneType == EnumSceneType::GameScene ? EnumSceneType::HuaScene : EnumSceneType::MapScene;
    }
    dm->ChangeSceneType = target;
    dm->bPayState = false;
    if (LoadingSceneUI::action) LoadingSceneUI::action->ShowLoadingSceneUI();
    UIManager::Instance()->CloseUIAll();
    dm->bUiIsOpen = false;
    hx::SceneManager::LoadScene("LoadingScene");
}

hx::Routine GameSceneManager::IEChangeScene(EnumSceneType target) {
    co_await hx::Wait(0.1f);
    ChangeScene(target);
}

bool GameSceneManager::GetGameScene() const {
    return DataManager::Instance()->ChangeSceneType == EnumSceneType::GameScene;
}

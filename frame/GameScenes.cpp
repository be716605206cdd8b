/*
 * Binds each scene name to the static Build function that creates its objects; LoadScene and
 * LoadSceneAsync callers use these same strings.
 */
#include "frame/GameScenes.h"

#include "board/GameScene.h"
#include "engine/Scene.h"
#include "frame/LoadingScene.h"
#include "frame/LoginScene.h"
#include "map/MapScene.h"

void RegisterGameScenes() {
    hx::SceneManager::Register("LoginScene", &LoginScene::Build);
    hx::SceneManager::Register("LoadingScene", &LoadingScene::Build);
    hx::SceneManager::Register("MapScene", &MapScene::Build);
    hx::SceneManager::Register("GameScene", &GameScene::Build);
}

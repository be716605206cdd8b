#pragma once
// GameSceneManager: the scene names by id and the one way the game switches between the map and a
// level — always through the short loading scene.
#include <any>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "frame/EnumSceneType.h"
#include "frame/Singleton.h"

struct SceneInfoData {
    std::string SceneName;
    std::vector<std::any> Params;
};

class GameSceneManager : public Singleton<GameSceneManager> {
public:
    EnumSceneType WaitChangeScene = EnumSceneType::None;
    std::map<EnumSceneType, SceneInfoData> dicSceneInfos;

    void InitSceneInfo();
    void RegisterScene(EnumSceneType _sceneID, const std::string& _sceneName, int _sceneType = 0,
                       std::vector<std::any> _params = {});
    std::optional<std::string> GetSceneName(EnumSceneType _sceneID) const;
    void ChangeScene(EnumSceneType _SceneType);
    hx::Routine IEChangeScene(EnumSceneType _SceneType);
    bool GetGameScene() const;
};

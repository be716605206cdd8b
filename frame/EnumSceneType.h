#pragma once
// Scene ids; the registered scene names are given by GameSceneManager.
enum class EnumSceneType : int {
    None = 0,
    InitGame = 1,
    LoginScene = 2,
    MapScene = 3,
    GameScene = 4,
    LevelEditor = 5,
    HuaScene = 6,  ///< the flower garden's scene; not part of this build
};

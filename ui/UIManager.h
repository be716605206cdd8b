#pragma once
// UIManager: the pop-up windows, each made from a template under "Prefabs/UI/" and tracked by id
// while it is open. (The full window framework is built on this.)
#include <map>

#include "engine/GameObject.h"
#include "frame/Singleton.h"
#include "ui/EnumUIType.h"

class UIManager : public Singleton<UIManager> {
public:
    std::map<EnumUIType, hx::Ref<hx::GameObject>> dicOpenUIs;
    /// Closes every open window except the loading cover.
    void CloseUIAll();
};

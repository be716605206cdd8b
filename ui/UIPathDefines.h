#pragma once
// Where the window templates live: "Prefabs/UI/" + the window's name, with a few windows kept in
// folders or under older names.
#include <string>

#include "ui/EnumUIType.h"

class UIPathDefines {
  public:
    static inline const std::string UI_PREFAB = "Prefabs/UI/";
    static inline const std::string UI_CONTROLS_PREFAB = "UIPrefab/Control/";
    static inline const std::string UI_SUBUI_PREFAB = "UIPrefab/SubUI/";
    static inline const std::string UI_IOCN_PATH = "UI/Icon/";

    /// The template path of a window; "" for an id outside 0..80.
    static std::string GetPrefabPathByType(EnumUIType id);
    /// The component type a template without its own window component would get: none, for every
    /// id (every template carries its component).
    static std::string GetUIScriptByType(EnumUIType id) {
        (void)id;
        return "";
    }
};

#pragma once
// One entry of the panel list: the panel's name, its template path and the id parsed from the name.
#include <string>

#include "ui/UIPanelType.h"

struct UIPanelInfo {
    std::string panelTypeString;
    std::string path;
    UIPanelType panelType = UIPanelType::NONE;
};

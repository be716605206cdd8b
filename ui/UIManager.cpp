#include "ui/UIManager.h"

void UIManager::CloseUIAll() {
    for (auto& [id, obj] : dicOpenUIs)
        if (id != EnumUIType::LoadingSceneUI) hx::Destroy(obj.get());
    dicOpenUIs.clear();
}

#include "board/BoardUi.h"

#include "board/LevelErrorNotice.h"
#include "engine/GameObject.h"
#include "hud/ReadyGoUI.h"
#include "ui/EnumUIType.h"
#include "ui/UI.h"
#include "ui/UIManager.h"
#include "ui/UiBuild.h"

namespace BoardUi {

int PanelCount() { return UI::Instance()->GetPanelCount(); }

int TopPanelType() {
    // The stack does not tell its panels' types yet; an open ready banner is the one the board knows.
    if (ReadyGoUI::panel) return kReadyGoUI;
    return PanelCount() > 0 ? 0 : -1;
}

bool BlockingPanelOnTop() {
    if (ReadyGoUI::panel) return true;
    return PanelCount() > 0 && TopPanelType() != kGuideMinPanel;
}

bool AnyWindowOpen() {
    for (const auto& [id, obj] : UIManager::Instance()->dicOpenUIs)
        if (id != EnumUIType::LoadingSceneUI && obj) return true;
    return false;
}

void OpenReadyGo() {
    hx::GameObject* canvas = hx::GameObject::FindAny("Canvas");
    if (!canvas) canvas = UiBuild::Canvas("Canvas", 10);
    ReadyGoUI::Open(canvas);
}

void BackToMapWithMessage(const std::string& languageKey) { LevelErrorNotice::Show(languageKey); }

}  // namespace BoardUi

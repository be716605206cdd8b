#include "board/BoardUi.h"

#include "board/LevelErrorNotice.h"
#include "board/PassLevel.h"
#include "engine/GameObject.h"
#include "hud/ReadyGoUI.h"
#include "ui/EnumUIType.h"
#include "ui/UI.h"
#include "ui/UIManager.h"
#include "ui/UIPanelType.h"

namespace BoardUi {

int PanelCount() {
    return UI::Instance()->GetPanelCount();
}

int TopPanelType() {
    if (PanelCount() == 0) return -1;
    return static_cast<int>(UI::Instance()->GetTopPanelType());
}

bool BlockingPanelOnTop() {
    return PanelCount() > 0 && TopPanelType() != kGuideMinPanel;
}

bool AnyWindowOpen() {
    for (const auto& [id, obj] : UIManager::Instance()->dicOpenUIs)
        if (id != EnumUIType::LoadingSceneUI && obj) return true;
    return false;
}

void OpenReadyGo() {
    ReadyGoUI::RegisterTemplate();
    UI::Instance()->OpenPanel(UIPanelType::ReadyGoUI);
    // Without its panel the banner cannot close, and play must still begin.
    if (!UI::Instance()->IsInStack(UIPanelType::ReadyGoUI)) PassLevel::bGameStart = true;
}

void BackToMapWithMessage(const std::string& languageKey) {
    LevelErrorNotice::Show(languageKey);
}

}  // namespace BoardUi

#include "board/BoardUi.h"

#include "board/BoardRecorder.h"
#include "board/LevelErrorNotice.h"
#include "board/PassLevel.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "hud/ReadyGoUI.h"
#include "ui/EnumUIType.h"
#include "ui/UI.h"
#include "ui/UIManager.h"
#include "ui/UIPathDefines.h"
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

void OpenPanel(UIPanelType type) {
    const std::string& name = UIPanelTypeName(type);
    BoardRecorder::Screen(name);
    UI* ui = UI::Instance();
    auto path = ui->panelPathDict.find(type);
    if (path == ui->panelPathDict.end() || !hx::Resources::HasPrefab(path->second)) {
        // Not built yet: the request is all that happens, and play goes on as if it had been answered.
        hx::Log::Info("Qm screen asked for: panel " + name);
        return;
    }
    ui->OpenPanel(type);
}

void OpenWindow(EnumUIType id) {
    BoardRecorder::Screen(EnumUITypeName(id));
    if (!hx::Resources::HasPrefab(UIPathDefines::GetPrefabPathByType(id))) {
        // Asking the window manager would leave its single-window flag set with nothing on screen.
        hx::Log::Info(std::string("Qm screen asked for: window ") + EnumUITypeName(id));
        return;
    }
    UIManager::Instance()->OpenUI(id);
}

void ShowWinScreen() {
    BoardRecorder::Screen("WinPanmove");
    hx::Log::Info("Qm screen asked for: the win screen");
}

void ShowBossReward() {
    BoardRecorder::Screen("BossReward");
    hx::Log::Info("Qm screen asked for: the boss reward");
}

}  // namespace BoardUi

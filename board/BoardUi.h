#pragma once
// The board's view of the window framework: the panel stack and the managed windows, read in one place.
#include <string>

#include "ui/EnumUIType.h"
#include "ui/UIPanelType.h"

namespace BoardUi {
constexpr int kReadyGoUI = static_cast<int>(UIPanelType::ReadyGoUI);
constexpr int kGuideMinPanel = static_cast<int>(UIPanelType::GuideMinPanel);

/// Panels on the stack.
int PanelCount();
/// Type of the top panel, or -1 with an empty stack.
int TopPanelType();
/// A panel other than the small tutorial hint is on top: the board takes no input.
bool BlockingPanelOnTop();
/// Any managed window is open.
bool AnyWindowOpen();
/// Opens the ready banner; it sets PassLevel::bGameStart when it closes.
void OpenReadyGo();
/// The level cannot be played: a short message, then back to the map.
void BackToMapWithMessage(const std::string& languageKey);

/// Opens a panel of the panel stack by its id. Screens that are not built yet are only asked for:
/// the request is logged and kept for the headless runner.
void OpenPanel(UIPanelType type);
/// Opens a managed window by its id (the same record).
void OpenWindow(EnumUIType id);
/// The win screen of the level scene moves in (it stores the result).
void ShowWinScreen();
/// The boss reward of a won boss level.
void ShowBossReward();
}  // namespace BoardUi

#pragma once
// The board's view of the window framework: the panel stack and the managed windows, read in one place.
#include <string>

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
}  // namespace BoardUi

#pragma once
// The board's view of the window framework: the panel stack and the managed windows. These few calls
// are kept here so the board reads the stack in one place while the framework grows.
#include <string>

namespace BoardUi {
/// Panel ids the board names (the panel stack's numbering).
constexpr int kReadyGoUI = 35;
constexpr int kGuideMinPanel = 47;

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

#pragma once
// UI: the panel stack of the newer dialogs. (The full panel framework is built on this.)
#include <vector>

class BasePanel;

class UI {
public:
    static UI* Instance();
    static void ResetInstance();
    /// Empties the stack and the queued list without touching the panels.
    void ClearUI();
    int GetPanelCount() const { return static_cast<int>(panelStack.size()); }
    std::vector<BasePanel*> panelStack;
    std::vector<int> listType;
};

#include "ui/UI.h"

#include <memory>

namespace {
std::unique_ptr<UI> g_ui;
}

UI* UI::Instance() {
    if (!g_ui) g_ui = std::make_unique<UI>();
    return g_ui.get();
}
void UI::ResetInstance() { g_ui.reset(); }

void UI::ClearUI() {
    panelStack.clear();
    listType.clear();
}

/*
 * Builds the exit confirmation in code: a frame, a title, a wrapped question and two buttons side
 * by side. The left one closes the panel through UI, the right one quits the application, and
 * neither needs state from the component.
 */
#include "ui/ExitUIPanel.h"

#include "engine/Application.h"
#include "ui/UI.h"
#include "ui/UiKit.h"

hx::GameObject* ExitUIPanel::Build(hx::GameObject* parent) {
    auto* root = UiKit::PanelRoot(parent, "ExitUI");
    UiKit::PanelFrame(root, {600, 480});
    UiKit::Title(root, "QuitUITitle", 210, 500);
    auto* text = UiKit::Label(root, "Remark", "QuitGame1", 36, {480, 180}, {0, 40});
    text->wrap = true;
    UiKit::BigButton(
        root, UiKit::ButtonColour::Green, "QuitUIContinuebtn", {-130, -140},
        [] { UI::Instance()->ClosePanel(); }, {240, 100}, "ContinueBtn");
    UiKit::BigButton(
        root, UiKit::ButtonColour::Orange, "QuitUIQuitbtn", {130, -140}, [] { hx::Application::Quit(); },
        {240, 100}, "QuitBtn");
    root->AddComponent<ExitUIPanel>();
    return root;
}

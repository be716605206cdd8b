/*
 * Builds the language panel's frame, title, language row and close button under one root, then
 * adds the panel component once the content exists.
 */
#include "ui/yuyanPanel.h"

#include "ui/LanguagepanScript.h"
#include "ui/UI.h"
#include "ui/UiKit.h"

hx::GameObject* yuyanPanel::Build(hx::GameObject* parent) {
    auto* root = UiKit::PanelRoot(parent, "yuyanPanel");
    UiKit::PanelFrame(root, {620, 520});
    UiKit::Title(root, "SetUILanguage", 250, 480);
    LanguagepanScript::BuildRow(root, {0, -40});
    UiKit::CloseButton(root, {272, 228}, [] { UI::Instance()->ClosePanel(); });
    root->AddComponent<yuyanPanel>();
    return root;
}

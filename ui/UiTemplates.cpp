/*
 * Ties template paths to the functions that build them, so loading a path can run the matching
 * Build.
 */
#include "ui/UiTemplates.h"

#include "engine/Resources.h"
#include "ui/ExitUIPanel.h"
#include "ui/LanguageSelectUI.h"
#include "ui/LanguageUI.h"
#include "ui/MessageUI.h"
#include "ui/UIPathDefines.h"
#include "ui/yuyanPanel.h"

namespace UiTemplates {

void Register() {
    using R = hx::Resources;
    // Windows with an EnumUIType id take their path from UIPathDefines, the others from their own
    // kTemplatePath, so no path is spelled twice.
    R::RegisterPrefab(UIPathDefines::GetPrefabPathByType(EnumUIType::LanguageUI), &LanguageUI::Build);
    R::RegisterPrefab(LanguageSelectUI::kTemplatePath, &LanguageSelectUI::Build);
    R::RegisterPrefab(UIPathDefines::GetPrefabPathByType(EnumUIType::MessageUI), &MessageUI::Build);
    R::RegisterPrefab(ExitUIPanel::kTemplatePath, &ExitUIPanel::Build);
    R::RegisterPrefab(yuyanPanel::kTemplatePath, &yuyanPanel::Build);
}

}  // namespace UiTemplates

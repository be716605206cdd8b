/*
 * Applies the language of a tapped button: it stores the choice in BaseUIAnimation, reloads the
 * language data, then refreshes what is on screen.
 */
#include "ui/languageLoad.h"

#include "i18n/Localization.h"
#include "ui/BaseUIAnimation.h"
#include "ui/LanguagepanScript.h"
#include "ui/UI.h"
#include "ui/UiHooks.h"

LanguageType languageLoad::LanguageOfButton(int n) {
    using L = LanguageType;
    static const L byButton[] = {L::Simplified_Korean, L::Simplified_Chinese, L::Traditional_Chinese,
                                 L::English,           L::Simplified_German,  L::Simplified_Japanese,
                                 L::Simplified_French};
    // Buttons count from 1 and the array from 0, so button 4 reads byButton[3], English.
    return n >= 1 && n <= 7 ? byButton[n - 1] : L::English;
}

void languageLoad::ClickChange() {
    const LanguageType t = LanguageOfButton(LangType);
    BaseUIAnimation::LanguageTp = t;
    BaseUIAnimation::Language = LanguageColumn(t);
    // LoadLanguage takes no argument, so both language fields are set before it.
    BaseUIAnimation::LoadLanguage();
    UiHooks::Call(UiHooks::ClearSettingPanelOpen);
    // With the language panel not in the stack, the language has already changed but the refreshes
    // below are skipped.
    if (!UI::Instance()->IsInStack(UIPanelType::yuyanPanel)) return;
    // Every text on screen looks itself up again: the panel, the map, the settings panel, the row.
    Localization::RefreshOpenTexts();
    UiHooks::Call(UiHooks::RefreshMapTexts);
    UiHooks::Call(UiHooks::RefreshSettingPanel);
    if (LanguagepanScript::action) LanguagepanScript::action->ResLanguage();
}

#pragma once
// languageLoad: one button of the language row (buttons 1..7: Korean, Simplified Chinese,
// Traditional Chinese, English, German, Japanese, French). A tap switches the game's language at
// once and refreshes the texts on screen.
#include "engine/GameObject.h"
#include "i18n/LanguageType.h"

class languageLoad : public hx::Component {
  public:
    hx::GameObject* SelectImg = nullptr;  ///< the mark shown on the language in use
    int LangType = 1;                     ///< the button's number, 1..7

    void ClickChange();
    /// The language of button `n` (1..7); English for any other number.
    static LanguageType LanguageOfButton(int n);
};

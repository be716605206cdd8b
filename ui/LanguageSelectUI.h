#pragma once
// LanguageSelectUI: one entry of the language window — the language's own name, a highlight when
// it is the language in use, and the tap that picks it.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Render.h"
#include "i18n/LanguageType.h"

class LanguageSelectUI : public hx::Component {
  public:
    static inline const std::string kTemplatePath = "Prefabs/UI/LanguageSelectUI";
    static constexpr int kEntryCount = 10;

    hx::Text* ImgSelect = nullptr;         ///< shows the entry's language name
    std::vector<std::string> LImgSelect;   ///< per entry: the name as the language writes it
    std::vector<hx::Color> LImgSelectUse;  ///< per entry: the name's colour while in use
    hx::GameObject* UseBg = nullptr;       ///< the in-use background, hidden otherwise
    int iLanguageIndex = 0;

    /// Shows entry `iIndex` and marks it when it is the saved language.
    void SetType(int iIndex);
    void SetUse();
    /// Picks the entry's language for the next settling (English in builds with bEnios).
    void ClickSelectLanguage();

    /// The saved language name as an entry index (anything unknown reads as entry 0).
    static int EntryOfSavedLanguage(const std::string& dbLanguage);
    /// The language an entry picks; with `enios` every entry picks English.
    static LanguageType LanguageOfEntry(int iIndex, bool enios);
    /// Builds one entry under `parent` (the window's list); registered as kTemplatePath.
    static hx::GameObject* Build(hx::GameObject* parent);
};

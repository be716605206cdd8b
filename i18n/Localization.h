#pragma once
// The language start-up rules: the device language at the first start, the saved language after.
#include <functional>
#include <map>
#include <string>

class Localization {
public:
    /// Name to id: the id whose column is `sLanguage`, else English; `Language` takes the name as given.
    static void SetLang(const std::string& sLanguage);
    /// Saved name to id: a saved column name sets LanguageTp; anything else leaves it.
    static void LoadSavedLanguage();
    /// Takes the device language once per profile, keyed by `firstStartKey` ("DB_FirstLanguage" for the
    /// start-up object, "DB_FirstLanguage2" for the login scene).
    static void CheckLanguage(const std::string& firstStartKey, const std::string& deviceLanguage);
    /// Maps an OS locale ("it_IT.UTF-8", "zh_TW", "pt-BR") to the name the language check uses; empty
    /// for a language the check leaves alone (Portuguese, Russian, Spanish, Thai).
    static std::string DeviceLanguageName(const std::string& locale, bool& leaveAlone);
    /// The OS locale of this process (LC_ALL, LC_MESSAGES, LANG), or "" when none is set.
    static std::string SystemLocale();
    /// Re-runs the text lookups of every open screen (after the language was settled or changed).
    static void RefreshOpenTexts();
    /// Screens that show text register a refresh while they are up (returns an id to remove it).
    static int AddTextRefresh(std::function<void()> f);
    static void RemoveTextRefresh(int id);

private:
    static std::map<int, std::function<void()>>& TextRefreshHooks();
};

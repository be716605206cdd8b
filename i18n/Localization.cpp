/*
 * Chooses the language id and column name that the text lookups read, and keeps the list of
 * refresh callbacks for open screens. At a first start CheckLanguage turns the locale into a name
 * and passes it to SetLang; LoadSavedLanguage restores only the id from the profile. The results
 * live in the static fields of BaseUIAnimation. Changing them redraws nothing until
 * RefreshOpenTexts is called.
 */
#include "i18n/Localization.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <set>

#include "data/DataManager.h"
#include "engine/Log.h"
#include "store/ProfileKey.h"
#include "store/TestScript.h"
#include "ui/BaseUIAnimation.h"

namespace {
// The order must match the numbers of LanguageType, because the index is cast to and from the
// enum.
const std::string kColumns[kLanguageCount] = {"Simplified_Chinese", "English", "French",     "German",
                                              "Japanese",           "Korean",  "Spanish",    "Portuguese",
                                              "Russian",            "Thai",    "Traditional_Chinese"};
}  // namespace

// A number outside the enum reads as English, so the index always stays within the table.
const std::string& LanguageColumn(LanguageType t) {
    const int i = static_cast<int>(t);
    return kColumns[(i >= 0 && i < kLanguageCount) ? i : 1];
}

// The match is exact: "Thai" is found, "Simplified_Thai" is not. `out` is untouched on false.
bool LanguageFromColumn(const std::string& column, LanguageType& out) {
    for (int i = 0; i < kLanguageCount; ++i)
        if (kColumns[i] == column) {
            out = static_cast<LanguageType>(i);
            return true;
        }
    return false;
}

// For "it" the id becomes English while `Language` holds "it", until LoadLanguage replaces it with
// the id's column name.
void Localization::SetLang(const std::string& sLanguage) {
    LanguageType t;
    BaseUIAnimation::LanguageTp = LanguageFromColumn(sLanguage, t) ? t : LanguageType::English;
    BaseUIAnimation::Language = sLanguage;  // as given, even when it is no column name
}

void Localization::LoadSavedLanguage() {
    LanguageType t;
    if (LanguageFromColumn(TestScript::Instance()->GetString(ProfileKey("DB_Language"), ""), t)) BaseUIAnimation::LanguageTp = t;
}

// "C" and "POSIX" count as unset, so LC_ALL=C falls through to the next variable.
std::string Localization::SystemLocale() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v && std::string(v) != "C" && std::string(v) != "POSIX")
            return v;
    return "";
}

// Only the leading letters and the part after the first separator count: "zh-Hant-TW" gives region
// HANT and so Traditional_Chinese, while plain "zh" gives Simplified_Chinese. An empty locale ends
// as English.
std::string Localization::DeviceLanguageName(const std::string& locale, bool& leaveAlone) {
    leaveAlone = false;
    std::string lang, region;
    size_t i = 0;
    while (i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i])))
        lang += static_cast<char>(std::tolower(static_cast<unsigned char>(locale[i++])));
    if (i < locale.size() && (locale[i] == '_' || locale[i] == '-')) {
        ++i;
        while (i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i])))
            region += static_cast<char>(std::toupper(static_cast<unsigned char>(locale[i++])));
    }
    if (lang == "zh") {
        const bool traditional = region == "TW" || region == "HK" || region == "MO" || region == "HANT";
        return traditional ? "Traditional_Chinese" : "Simplified_Chinese";
    }
    static const std::map<std::string, std::string> names = {
        {"en", "English"}, {"fr", "French"}, {"de", "German"}, {"ja", "Japanese"}, {"ko", "Korean"},
        {"af", "af"}, {"ar", "ar"}, {"eu", "eu"}, {"be", "be"}, {"bg", "bg"}, {"ca", "ca"}, {"cs", "cs"},
        {"da", "da"}, {"nl", "nl"}, {"et", "et"}, {"fo", "fo"}, {"fi", "fu"}, {"el", "el"}, {"he", "he"},
        {"iw", "he"}, {"hu", "hu"}, {"is", "is"}, {"id", "id"}, {"in", "id"}, {"it", "it"}, {"lv", "lv"},
        {"lt", "lt"}, {"nb", "nn"}, {"nn", "nn"}, {"no", "nn"}, {"pl", "pl"}, {"ro", "ro"}, {"sr", "sr"},
        {"hr", "sr"}, {"bs", "sr"}, {"sh", "sr"}, {"sk", "sk"}, {"sl", "sl"}, {"sv", "sv"}, {"tr", "tr"},
        {"uk", "uk"}, {"vi", "vi"}};
    static const std::set<std::string> untouched = {"pt", "ru", "es", "th"};
    if (untouched.count(lang)) {
        leaveAlone = true;
        return "";
    }
    auto it = names.find(lang);
    return it == names.end() ? "English" : it->second;  // an unrecognised language reads as English
}

void Localization::CheckLanguage(const std::string& firstStartKey, const std::string& deviceLanguage) {
    auto* s = TestScript::Instance();
    if (s->GetInt(ProfileKey(firstStartKey), 0) == 1) return;
    // Marked before the locale is examined, so a language that is left alone also uses up the one
    // check for this key.
    s->SetInt(ProfileKey(firstStartKey), 1);
    bool leaveAlone = false;
    const std::string name =
        DeviceLanguageName(deviceLanguage.empty() ? SystemLocale() : deviceLanguage, leaveAlone);
    if (leaveAlone) return;
    SetLang(name);
}

// Callbacks run in the order they were added. One must not remove itself while running, since
// erasing its entry would break this loop.
void Localization::RefreshOpenTexts() {
    for (auto& hook : TextRefreshHooks()) hook.second();
}

std::map<int, std::function<void()>>& Localization::TextRefreshHooks() {
    static std::map<int, std::function<void()>> hooks;
    return hooks;
}

// Ids start at 1 and are not reused. Remove the callback before anything it captured is destroyed.
int Localization::AddTextRefresh(std::function<void()> f) {
    static int next = 1;
    TextRefreshHooks()[next] = std::move(f);
    return next++;
}

void Localization::RemoveTextRefresh(int id) { TextRefreshHooks().erase(id); }

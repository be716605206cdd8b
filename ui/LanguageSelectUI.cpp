/*
 * Builds one language entry and links its index to a name, a saved value and a LanguageType. Build
 * leaves the entry blank; SetType must follow to give it an index and text. A tap only writes
 * BaseUIAnimation::LanguageTp, and the text column changes when LoadLanguage settles it.
 */
#include "ui/LanguageSelectUI.h"

#include "data/DataManager.h"
#include "frame/InitGame.h"
#include "store/TestScript.h"
#include "ui/BaseUIAnimation.h"
#include "ui/LanguageUI.h"
#include "ui/Sprites.h"
#include "ui/UiBuild.h"
#include "ui/UiKit.h"

namespace {
// Each language is offered in its own words, the same in every language of the game.
const std::vector<std::string>& EntryNames() {
    // The position is the entry index, so this order has to match the lists in
    // EntryOfSavedLanguage and LanguageOfEntry.
    static const std::vector<std::string> names = {"简体中文", "English", "Français",  "한국어",  "Deutsch",
                                                   "日本語",   "Español", "Português", "Русский", "ภาษาไทย"};
    return names;
}
}  // namespace

// "Japanese" gives 5. With nothing saved the string is "" and the result is 0, so the first entry
// is the one marked.
int LanguageSelectUI::EntryOfSavedLanguage(const std::string& s) {
    static const char* order[] = {"Simplified_Chinese", "English", "French",     "Korean",  "German",
                                  "Japanese",           "Spanish", "Portuguese", "Russian", "Thai"};
    for (int i = 0; i < kEntryCount; ++i)
        if (s == order[i]) return i;
    return 0;
}

LanguageType LanguageSelectUI::LanguageOfEntry(int iIndex, bool enios) {
    using L = LanguageType;
    static const L byEntry[] = {L::Simplified_Chinese, L::English,
                                L::Simplified_French,  L::Simplified_Korean,
                                L::Simplified_German,  L::Simplified_Japanese,
                                L::Simplified_Spanish, L::Simplified_Portuguese,
                                L::Simplified_Russian, L::Simplified_Thai,
                                L::Traditional_Chinese};
    if (enios) return L::English;  // this build offers English only, whatever is tapped
    // Index 10, Traditional Chinese, lies past the ten entries the window shows; any index outside
    // 0 to 10 falls back to English.
    return iIndex >= 0 && iIndex <= 10 ? byEntry[iIndex] : L::English;
}

void LanguageSelectUI::SetType(int iIndex) {
    iLanguageIndex = iIndex;
    if (ImgSelect && iIndex >= 0 && iIndex < static_cast<int>(LImgSelect.size()))
        ImgSelect->text = LImgSelect[iIndex];
    // The mark follows the saved language, not LanguageTp, so a pick that is not yet saved does
    // not move it.
    const std::string saved = TestScript::Instance()->GetString(DataManager::SDBNO + "DB_Language", "");
    if (EntryOfSavedLanguage(saved) == iIndex) SetUse();
}

void LanguageSelectUI::SetUse() {
    if (UseBg) UseBg->SetActive(true);
    if (ImgSelect && iLanguageIndex >= 0 && iLanguageIndex < static_cast<int>(LImgSelectUse.size())) {
        ImgSelect->color = LImgSelectUse[iLanguageIndex];
        ImgSelect->outline = true;
        ImgSelect->outlineColor = hx::Color::Rgb255(30, 110, 40);
    }
    // True for entries 7, 8 and 9 (Portuguese, Russian, Thai), which fill the end of the list.
    if (LanguageUI::action) LanguageUI::action->bDown = iLanguageIndex > 6;
}

void LanguageSelectUI::ClickSelectLanguage() {
    BaseUIAnimation::LanguageTp = LanguageOfEntry(iLanguageIndex, BaseUIAnimation::Flags().bEnios);
}

hx::GameObject* LanguageSelectUI::Build(hx::GameObject* parent) {
    auto* box = UiKit::InnerBox(parent, {270, 104});
    // This name does not contain LanguageUI::kPartName, so the window treats a tap here as outside
    // its parts and closes after the pick.
    box->gameObject->name = "LanguageSelectUI";
    auto* entry = box->gameObject->AddComponent<LanguageSelectUI>();
    auto* use =
        UiBuild::Sliced(box->gameObject, "UseBg", Sprites::ButtonGreen, {262, 96}, Sprites::ButtonBorder);
    // The highlight and its check mark let the pointer through, so the tap still reaches the
    // button on the box.
    use->raycastTarget = false;
    use->gameObject->SetActive(false);
    UiBuild::Image(use->gameObject, "Check", Sprites::Check, {40, 40}, {108, 0})->raycastTarget = false;
    entry->UseBg = use->gameObject;
    entry->ImgSelect = UiBuild::Text(box->gameObject, "Name", "", 36, {200, 80}, {0, 4}, UiKit::kTextBrown);
    entry->LImgSelect = EntryNames();
    entry->LImgSelectUse.assign(EntryNames().size(), hx::Color::White());
    // The reference is tested at click time because the entry may be gone by then.
    hx::Ref<LanguageSelectUI> self = entry;
    box->gameObject->AddComponent<hx::Button>()->onClick = UiKit::Locked(box->gameObject, [self] {
        if (self) self->ClickSelectLanguage();
    });
    return box->gameObject;
}

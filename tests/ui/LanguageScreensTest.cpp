/*
 * Checks the two places where the player changes the language: a window with ten entries and a
 * panel with seven buttons. Both work on the same shared state: LanguageTp is the language picked,
 * Language is the column the texts are read from, and DB_Language is the saved name. An entry in
 * the window sets only LanguageTp, and the column and the save follow when LoadLanguage runs. A
 * button on the panel changes all three at once and refreshes the texts that are open. The cases
 * on plain TEST check the mappings between languages, entries, buttons and marks without opening a
 * screen.
 */
#include "i18n/Localization.h"
#include "store/TestScript.h"
#include "ui/LanguageSelectUI.h"
#include "ui/LanguageUI.h"
#include "ui/LanguagepanScript.h"
#include "ui/UiHooks.h"
#include "ui/UiFixture.h"
#include "ui/languageLoad.h"

namespace {
using L = LanguageType;
// Writes only the stored name. LanguageTp and Language stay as they are, so a test that needs them
// to agree with the save sets them itself.
void SaveLanguage(const std::string& s) {
    TestScript::Instance()->SetString(DataManager::SDBNO + "DB_Language", s);
}
std::string Saved() {
    return TestScript::Instance()->GetString(DataManager::SDBNO + "DB_Language", "");
}
// Expected texts come from the language table and not from literals, so a changed translation does
// not break the tests.
std::string Cell(const std::string& key, const std::string& column) {
    return DataManager::Instance()->dDataLanguage.Get(key, column);
}
}  // namespace

class LanguageWindowTest : public UiTest {
  protected:
    // The wait matters to callers that tap: they aim at the positions the entries have at rest.
    LanguageUI* Open() {
        UIManager::Instance()->OpenUI(EnumUIType::LanguageUI, {});
        auto* ui = UIManager::Instance()->GetUI<LanguageUI>(EnumUIType::LanguageUI);
        Seconds(0.4);  // the open slide has settled
        return ui;
    }
    // The place in the returned list serves as the entry number throughout, for example 3 for
    // Korean, 5 for Japanese and 9 for Thai.
    std::vector<LanguageSelectUI*> Entries(LanguageUI* ui) {
        std::vector<LanguageSelectUI*> out;
        ui->bg2Father->GetComponentsInChildren(out, true);
        return out;
    }
};

TEST_F(LanguageWindowTest, TenEntriesInTheirOwnWordsWithTheSavedLanguageInUse) {
    // inUse is the entry that must carry the mark and down the expected bDown, which is set for
    // entries 8 and 9 but not for 3. An unknown saved name such as Klingon falls back to entry 0.
    struct {
        const char* saved;
        int inUse;
        bool down;
    } cases[] = {{"Korean", 3, false}, {"Russian", 8, true}, {"Thai", 9, true}, {"Klingon", 0, false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.saved);
        UIManager::Instance()->CloseUIAll();
        // Without clearing the flag the single-window rule could refuse the next row's window.
        DataManager::Instance()->bUiIsOpen = false;
        Frames(1);
        // Saved before the window opens, because the mark is expected to show the stored language
        // right after opening.
        SaveLanguage(c.saved);
        LanguageUI* ui = Open();
        ASSERT_NE(ui, nullptr);
        EXPECT_EQ(LanguageUI::action, ui);
        EXPECT_EQ(ui->SetUILanguage->text, Cell("SetUILanguage", BaseUIAnimation::Language));
        auto entries = Entries(ui);
        ASSERT_EQ(entries.size(), 10u);
        EXPECT_EQ(entries[5]->ImgSelect->text, "日本語");
        // Exactly one entry may be marked: for Korean i == 3 must be active and the other nine
        // must not.
        for (int i = 0; i < 10; ++i) EXPECT_EQ(entries[i]->UseBg->activeSelf(), i == c.inUse) << i;
        EXPECT_EQ(ui->bDown, c.down);
    }
}

TEST_F(LanguageWindowTest, PickingAnEntryClosesTheWindowAndPicksEnglishInThisBuild) {
    SaveLanguage("Simplified_Chinese");
    BaseUIAnimation::Language = "Simplified_Chinese";
    LanguageUI* ui = Open();
    hx::Ref<hx::GameObject> win = ui->gameObject;
    hx::GameObject* japanese = Entries(ui)[5]->gameObject;
    // Taps at the entry's place on the canvas instead of calling its handler, so the tap takes the
    // same way as the player's, including the part that closes the window.
    TapCanvas({japanese->transform.position().x, japanese->transform.position().y});
    EXPECT_EQ(BaseUIAnimation::LanguageTp, L::English) << "bEnios: every entry picks English";
    EXPECT_EQ(BaseUIAnimation::Language, "Simplified_Chinese") << "the column follows at the next settling";
    Seconds(0.7);
    EXPECT_FALSE(win) << "a tap on an entry also closes the window";
    // This is the settling that turns the picked LanguageTp into the saved name; before it only
    // the pick had changed.
    BaseUIAnimation::LoadLanguage();
    EXPECT_EQ(Saved(), "English");
}

TEST_F(LanguageWindowTest, TapsOnTheWindowKeepItTapsBesideItCloseIt) {
    LanguageUI* ui = Open();
    hx::Ref<hx::GameObject> win = ui->gameObject;
    TapCanvas({0, -330});  // the frame, below the list
    Seconds(0.7);
    ASSERT_TRUE(win);
    TapCanvas({0, 600});  // the dimmed screen above the window
    Seconds(0.7);
    EXPECT_FALSE(win);
    EXPECT_FALSE(DataManager::Instance()->bUiIsOpen);

    // The close button waits for the click lock.
    ui = Open();
    win = ui->gameObject;
    // While bClickButton is false the close button does nothing. The same call closes the window
    // once the flag is true again, so the lock alone made the difference.
    BaseUIAnimation::bClickButton = false;
    ui->CloseLoseUI();
    Seconds(0.7);
    EXPECT_TRUE(win);
    BaseUIAnimation::bClickButton = true;
    ui->CloseLoseUI();
    Seconds(0.7);
    EXPECT_FALSE(win);
}

TEST(LanguageEntries, EveryEntryPicksItsLanguageWhenTheBuildAllowsIt) {
    // Eleven languages although the window shows ten entries: index 10, Traditional Chinese,
    // exists only in the mapping. With the second argument true, every index gives English.
    const L expected[] = {L::Simplified_Chinese, L::English,
                          L::Simplified_French,  L::Simplified_Korean,
                          L::Simplified_German,  L::Simplified_Japanese,
                          L::Simplified_Spanish, L::Simplified_Portuguese,
                          L::Simplified_Russian, L::Simplified_Thai,
                          L::Traditional_Chinese};
    for (int i = 0; i <= 10; ++i) {
        EXPECT_EQ(LanguageSelectUI::LanguageOfEntry(i, false), expected[i]) << i;
        EXPECT_EQ(LanguageSelectUI::LanguageOfEntry(i, true), L::English) << i;
    }
    // Names as they are stored. Only Chinese keeps its prefix, and the index is the entry the name
    // belongs to.
    const char* saved[] = {"Simplified_Chinese", "English", "French",     "Korean",  "German",
                           "Japanese",           "Spanish", "Portuguese", "Russian", "Thai"};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(LanguageSelectUI::EntryOfSavedLanguage(saved[i]), i);
    // Traditional Chinese has no entry of its own in the window, so its saved name marks entry 0
    // and not index 10.
    EXPECT_EQ(LanguageSelectUI::EntryOfSavedLanguage("Traditional_Chinese"), 0);
}

// The pick reaches LanguageTp, but LoadLanguage does not move the column for Thai. The column in
// use stays German, and German is what the save holds afterwards.
TEST_F(LanguageWindowTest, ThaiPickedWithoutTheBuildFlagKeepsTheColumn) {
    BaseUIAnimation::Flags().bEnios = false;
    BaseUIAnimation::Language = "German";
    LanguageUI* ui = Open();
    Entries(ui)[9]->ClickSelectLanguage();
    EXPECT_EQ(BaseUIAnimation::LanguageTp, L::Simplified_Thai);
    BaseUIAnimation::LoadLanguage();
    EXPECT_EQ(BaseUIAnimation::Language, "German");
    EXPECT_EQ(Saved(), "German");
}

class LanguagePanelTest : public UiTest {};

TEST_F(LanguagePanelTest, ButtonsSwitchTheLanguageAndEveryOpenTextFollows) {
    BaseUIAnimation::LanguageTp = L::English;
    BaseUIAnimation::Language = "English";
    int cleared = 0, mapRefreshed = 0;
    UiHooks::ClearSettingPanelOpen = [&] { ++cleared; };
    UiHooks::RefreshMapTexts = [&] { ++mapRefreshed; };
    UI::Instance()->OpenPanel(UIPanelType::yuyanPanel);
    // Gives the panel time to start, since the row is reached through its static action pointer.
    Frames(2);
    auto* row = LanguagepanScript::action;
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->LangText->text, Cell("SettingsBtn5", "English"));
    EXPECT_TRUE(row->LangArr[3]->activeSelf());
    // Fetched before the language changes and kept, so the later check proves that the text
    // already on screen was rewritten and not that a new panel was made.
    hx::Text* title =
        UI::Instance()->panelStack.back()->gameObject->FindDeep("Title")->GetComponent<hx::Text>();
    EXPECT_EQ(title->text, Cell("SetUILanguage", "English"));

    std::vector<languageLoad*> buttons;
    row->gameObject->GetComponentsInChildren(buttons, true);
    ASSERT_EQ(buttons.size(), 7u);
    buttons[0]->ClickChange();  // Korean
    EXPECT_EQ(BaseUIAnimation::LanguageTp, L::Simplified_Korean);
    EXPECT_EQ(BaseUIAnimation::Language, "Korean");
    EXPECT_EQ(Saved(), "Korean");
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(mapRefreshed, 1);
    EXPECT_EQ(title->text, Cell("SetUILanguage", "Korean"));
    EXPECT_EQ(row->LangText->text, Cell("SettingsBtn5", "Korean"));
    // Korean is button 1 and mark 0, so only the first mark may be lit and the English mark at 3
    // must have gone out.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(row->LangArr[i]->activeSelf(), i == 0) << i;

    // Off the language panel a button still switches, but the screens are not refreshed.
    UI::Instance()->ClosePanel(false);
    // This button belongs to no panel, and type 7 is French. The column still changes, while
    // mapRefreshed stays at the 1 from the Korean click.
    languageLoad loose;
    loose.LangType = 7;
    loose.ClickChange();
    EXPECT_EQ(BaseUIAnimation::Language, "French");
    EXPECT_EQ(mapRefreshed, 1);
}

// Languages without a button on the panel, such as Spanish and Thai, give -1, which means that no
// mark is lit.
TEST(LanguageRow, MarksFollowTheLanguageInUse) {
    const std::pair<L, int> cases[] = {
        {L::Simplified_Korean, 0}, {L::Simplified_Chinese, 1},  {L::Traditional_Chinese, 2},
        {L::English, 3},           {L::Simplified_German, 4},   {L::Simplified_Japanese, 5},
        {L::Simplified_French, 6}, {L::Simplified_Spanish, -1}, {L::Simplified_Thai, -1}};
    for (auto [lang, mark] : cases) {
        BaseUIAnimation::LanguageTp = lang;
        EXPECT_EQ(LanguagepanScript::MarkOfCurrentLanguage(), mark) << static_cast<int>(lang);
    }
    BaseUIAnimation::LanguageTp = L::Simplified_Chinese;
    // Ties the two mappings together: button n picks a language whose mark is n - 1, so button 7
    // picks French and lights mark 6. Reordering one mapping without the other breaks this.
    for (int n = 1; n <= 7; ++n) {
        const int mark = n - 1;
        BaseUIAnimation::LanguageTp = languageLoad::LanguageOfButton(n);
        EXPECT_EQ(LanguagepanScript::MarkOfCurrentLanguage(), mark)
            << "button " << n << " lights its own mark";
    }
    // LanguageTp is static and this test has no fixture to restore it, so it leaves a fixed value
    // instead of the last button's language.
    BaseUIAnimation::LanguageTp = L::Simplified_Chinese;
}

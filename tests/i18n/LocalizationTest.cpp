/*
 * Checks how a device locale becomes the game's text language: first the plain mapping, then the
 * check that runs once per store key, and last whole start-ups. The result lives in two statics,
 * BaseUIAnimation::LanguageTp and BaseUIAnimation::Language, and in the saved DB_Language entry;
 * the cases show when these agree and when they differ. The start-up cases give every row its own
 * data folder, so flags and names saved by one row can't reach the next.
 */
#include "data/DataManager.h"
#include "frame/InitGame.h"
#include "i18n/Localization.h"
#include "store/TestScript.h"
#include "support/GameFixture.h"
#include "ui/BaseUIAnimation.h"

namespace {
// Puts DataManager::SDBNO in front of the name, which gives the same store key the language code
// uses.
std::string K(const std::string& n) {
    return DataManager::SDBNO + n;
}
std::string Saved() {
    // The empty default keeps a missing entry from matching any expected language name.
    return TestScript::Instance()->GetString(K("DB_Language"), "");
}
}  // namespace

TEST(DeviceLanguage, LocalesMapToTheNamesTheCheckUses) {
    struct {
        const char* locale;
        const char* name;  ///< nullptr: the check leaves the language alone
    } cases[] = {
        {"zh_CN.UTF-8", "Simplified_Chinese"},
        {"zh", "Simplified_Chinese"},
        {"zh_TW", "Traditional_Chinese"},
        {"zh-HK", "Traditional_Chinese"},
        {"zh_Hant", "Traditional_Chinese"},
        {"en_GB", "English"},
        {"fr_CA", "French"},
        {"de-AT", "German"},
        {"ja_JP", "Japanese"},
        {"ko_KR.UTF-8", "Korean"},
        {"it_IT", "it"},
        {"fi_FI", "fu"},
        {"nb_NO", "nn"},
        {"he_IL", "he"},
        {"hr_HR", "sr"},
        {"id_ID", "id"},
        {"hi_IN", "English"},
        {"", "English"},
        {"pt_BR", nullptr},
        {"ru_RU", nullptr},
        {"es_MX", nullptr},
        {"th_TH", nullptr},
    };
    for (auto& c : cases) {
        bool leaveAlone = false;
        const std::string name = Localization::DeviceLanguageName(c.locale, leaveAlone);
        EXPECT_EQ(leaveAlone, c.name == nullptr) << c.locale;
        // The returned name is compared only where one is expected; for a locale that is left
        // alone, such as pt_BR, just the flag counts.
        if (c.name) {
            EXPECT_EQ(name, c.name) << c.locale;
        }
    }
}

using LanguageCheckTest = GameTest;

TEST_F(LanguageCheckTest, TheDeviceLanguageIsTakenOncePerKey) {
    // Starts from a language that neither locale below leads to, so each change must come from the
    // check itself.
    BaseUIAnimation::Language = "Simplified_Chinese";
    Localization::CheckLanguage("DB_FirstLanguage", "it_IT");
    // it_IT maps to "it", which has no LanguageType of its own here: the type falls to English
    // while the string keeps "it".
    EXPECT_EQ(BaseUIAnimation::LanguageTp, LanguageType::English);
    EXPECT_EQ(BaseUIAnimation::Language, "it") << "the name as given, until the next settling";
    EXPECT_EQ(TestScript::Instance()->GetInt(K("DB_FirstLanguage"), 0), 1);
    Localization::CheckLanguage("DB_FirstLanguage", "ja_JP");
    EXPECT_EQ(BaseUIAnimation::LanguageTp, LanguageType::English) << "only the first start asks the device";
    Localization::CheckLanguage("DB_FirstLanguage2", "ja_JP");
    EXPECT_EQ(BaseUIAnimation::LanguageTp, LanguageType::Simplified_Japanese)
        << "the login scene has its own key";

    // Thai is set first so that the failing load below has a distinct value to preserve.
    Localization::SetLang("Thai");
    EXPECT_EQ(BaseUIAnimation::LanguageTp, LanguageType::Simplified_Thai);
    TestScript::Instance()->SetString(K("DB_Language"), "Klingon");
    Localization::LoadSavedLanguage();
    EXPECT_EQ(BaseUIAnimation::LanguageTp, LanguageType::Simplified_Thai)
        << "an unknown saved name changes nothing";
    TestScript::Instance()->SetString(K("DB_Language"), "Korean");
    Localization::LoadSavedLanguage();
    EXPECT_EQ(BaseUIAnimation::LanguageTp, LanguageType::Simplified_Korean);
}

// The whole start-up: the first start takes the device language, a returning player gets the saved one.
class StartupLanguageTest : public GameTest {
  protected:
    void Start(const std::string& device) {
        StartGame(device);
        ASSERT_TRUE(RunUntil([] { return InitGame::bStartFlag; }));
    }
};

TEST_F(StartupLanguageTest, FirstStartOnDevicesOfEachKind) {
    // The Spanish and Thai devices are left alone by the mapping, so they end on
    // Simplified_Chinese. it_IT passes through "it" and settles to English by the time the start
    // flag is up.
    struct {
        const char* device;
        const char* language;
    } cases[] = {{"it_IT.UTF-8", "English"},
                 {"es_ES.UTF-8", "Simplified_Chinese"},
                 {"ja_JP.UTF-8", "Japanese"},
                 {"zh_TW.UTF-8", "Traditional_Chinese"},
                 {"th_TH.UTF-8", "Simplified_Chinese"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.device);
        GameApp::ResetGameState();
        TempDir fresh;
        // The fixture has already opened the store in its own folder. It is closed here so that
        // the game starts on this row's folder.
        hx::Prefs::Close();
        GameOptions opt;
        opt.headless = true;
        opt.dataDir = fresh.str();
        opt.lang = c.device;
        ASSERT_TRUE(GameApp::Start(opt));
        ASSERT_TRUE(RunUntil([] { return InitGame::bStartFlag; }));
        EXPECT_EQ(BaseUIAnimation::Language, c.language);
        EXPECT_EQ(Saved(), c.language);
        GameApp::Stop();
    }
}

TEST_F(StartupLanguageTest, ReturningPlayerKeepsTheSavedLanguageWhateverTheDevice) {
    // None of these names is what ja_JP would give, nor the Simplified_Chinese a start can fall
    // back to, so a match can only come from the saved entry.
    for (const char* saved : {"Russian", "Thai", "Korean"}) {
        SCOPED_TRACE(saved);
        GameApp::ResetGameState();
        TempDir fresh;
        hx::Prefs::Close();
        // The store is filled by hand before the game runs, at the path GameApp derives from the
        // same data folder that Start gets below.
        ASSERT_TRUE(hx::Prefs::Open(GameApp::DatabasePath(fresh.str())).ok);
        TestScript::Instance()->SetString(K("DB_Language"), saved);
        // Both flags must be set: each key asks the device once on its own, so an unset one could
        // let ja_JP replace the saved name.
        TestScript::Instance()->SetInt(K("DB_FirstLanguage"), 1);
        TestScript::Instance()->SetInt(K("DB_FirstLanguage2"), 1);
        hx::Prefs::Close();
        GameOptions opt;
        opt.headless = true;
        opt.dataDir = fresh.str();
        opt.lang = "ja_JP";
        ASSERT_TRUE(GameApp::Start(opt));
        ASSERT_TRUE(RunUntil([] { return InitGame::bStartFlag; }));
        EXPECT_EQ(BaseUIAnimation::Language, saved);
        GameApp::Stop();
    }
}

/*
 * Checks how a text key becomes what an hx::Text shows: the key picks a row,
 * BaseUIAnimation::Language picks the column, markers are replaced, and a style row is applied on
 * request. The fixture fills the DataManager tables by hand and sets the language to English. That
 * language is static, so a case that switches it changes every later lookup in the same case.
 * Failed lookups leave the text as it was and show up in the log. The last case goes the other
 * way, from a LanguageType to its column name and the saved entry.
 */
#include "data/DataManager.h"
#include "engine/Render.h"
#include "store/TestScript.h"
#include "support/GameFixture.h"
#include "ui/BaseUIAnimation.h"

namespace {
// Builds one row from column and value pairs. A row has only the columns given here, which is how
// the missing-column cases arise.
void Row(DataTable& t, const std::string& key, std::map<std::string, std::string> cells) {
    DataRow r;
    for (auto& [c, v] : cells) r.Set(c, v);
    t.Add(key, r);
}
}  // namespace

class TextLookupTest : public GameTest {
  protected:
    hx::Text text;
    void SetUp() override {
        // Must run first: it resets the game state, and rows added earlier could be lost with it.
        GameTest::SetUp();
        auto* dm = DataManager::Instance();
        Row(dm->dDataLanguage, "PlayUILevelTitle",
            {{"English", "Level LEVELID<BR>Go!"}, {"German", "Level LEVELID"}});
        Row(dm->dDataLanguage, "Prices", {{"English", "1|000 coins"}});
        Row(dm->dDataLanguage, "OnlyEnglish", {{"English", "Hi"}});
        Row(dm->dDataLanguage, "BigTitle", {{"English", "Well done!"}});
        Row(dm->dDataLanguage, "BadStyle", {{"English", "Oops"}});
        Row(dm->dLoginDataLanguage, "Login_Play", {{"English", "Play"}});
        // Cells are split at '|' and colours again at '-'. In Color the second field becomes the
        // top of the gradient and the third the bottom, so green 247 is read back as 247/255. In
        // VerifyLocal the '-' is a sign: "2|-3" gives the outline offset (2, -3).
        const std::map<std::string, std::string> style = {{"Color", "1|255-247-160|255-176-32"},
                                                          {"outColor", "140-70-0"},
                                                          {"outline", "3"},
                                                          {"FontSize", "64"},
                                                          {"VerifyLocal", "2|-3"},
                                                          {"FaceTexture2D", "0"},
                                                          {"ID_FaceDilate", "0.2"},
                                                          {"ID_OutlineSoftness", "0.1"},
                                                          {"characterSpacing", "2"}};
        Row(dm->dDataLanguageStyle, "BigTitle", style);
        auto bad = style;
        // The copy differs from the good style in this one cell, so a failure can only come from
        // the size that is no number.
        bad["FontSize"] = "big";
        Row(dm->dDataLanguageStyle, "BadStyle", bad);
        BaseUIAnimation::Language = "English";
        // Known starting values let the cases tell a text that was left alone from one that was
        // overwritten.
        text.text = "before";
        text.fontSize = 30;
    }
};

TEST_F(TextLookupTest, MarkersLineBreaksAndCommas) {
    struct {
        const char* key;
        const char* levelid;
        const char* expected;
    } cases[] = {
        {"PlayUILevelTitle", "12", "Level 12\nGo!"},
        {"PlayUILevelTitle", "", "Level LEVELID\nGo!"},
        {"Prices", "", "1,000 coins"},
    };
    // LEVELID is replaced only when a level is passed: with "12" the title reads "Level 12", with
    // an empty level the marker stays visible. A '|' in a cell is shown as a comma, so "1|000"
    // becomes "1,000".
    for (auto& c : cases) {
        BaseUIAnimation::SetLanguageFont(c.key, &text, c.levelid);
        EXPECT_EQ(text.text, c.expected);
    }
    // The last argument moves the lookup to the login table, the only one that holds this key. The
    // argument before it asks for the style step, which stays off here.
    BaseUIAnimation::SetLanguageFont("Login_Play", &text, "", false, true);
    EXPECT_EQ(text.text, "Play") << "the login table";
    BaseUIAnimation::Language = "German";
    BaseUIAnimation::SetLanguageFont("PlayUILevelTitle", &text, "7");
    EXPECT_EQ(text.text, "Level 7");
}

TEST_F(TextLookupTest, MissingKeyOrColumnKeepsTheTextAndLogsOnce) {
    LogCapture log;
    BaseUIAnimation::SetLanguageFont("", &text);
    EXPECT_EQ(text.text, "before");
    EXPECT_TRUE(log.errors.empty()) << "an empty key does nothing";
    BaseUIAnimation::SetLanguageFont("NoSuchKey", &text);
    // The same missing key is looked up twice on purpose; the count below shows that the repeat
    // adds no second line.
    BaseUIAnimation::SetLanguageFont("NoSuchKey", &text);
    EXPECT_EQ(text.text, "before");
    // An assertion that stops the test, because the next lines read errors[0].
    ASSERT_EQ(log.errors.size(), 1u);
    // rfind with position 0 can match only at the start, so this means "begins with Font".
    EXPECT_EQ(log.errors[0].rfind("Font", 0), 0u) << log.errors[0];
    EXPECT_NE(log.errors[0].find("key = NoSuchKey"), std::string::npos) << log.errors[0];

    // Here the row exists but has no Thai column; the outcome is the same as for a missing row.
    BaseUIAnimation::Language = "Thai";
    BaseUIAnimation::SetLanguageFont("OnlyEnglish", &text);
    EXPECT_EQ(text.text, "before");
    EXPECT_TRUE(log.HasError("key = OnlyEnglish"));

    EXPECT_EQ(BaseUIAnimation::GetLanguage(""), "");
    // GetLanguage answers a missing column with an empty string, just as it does an empty key, so
    // a caller can't tell the two apart by the result.
    EXPECT_EQ(BaseUIAnimation::GetLanguage("OnlyEnglish"), "");
    BaseUIAnimation::Language = "English";
    EXPECT_EQ(BaseUIAnimation::GetLanguage("OnlyEnglish"), "Hi");
}

TEST_F(TextLookupTest, TitleStyleGradientOutlineAndSize) {
    BaseUIAnimation::SetLanguageFont("BigTitle", &text, "", true);
    EXPECT_EQ(text.text, "Well done!");
    EXPECT_EQ(text.fontSize, 64);
    EXPECT_EQ(text.alignment, hx::TextAlign::MiddleCenter);
    EXPECT_FLOAT_EQ(text.color.a, 0) << "the face colour comes from the gradient";
    // The colour checks below mean something only if the gradient was switched on, so the test
    // stops here otherwise.
    ASSERT_TRUE(text.gradient);
    EXPECT_NEAR(text.gradientTop.g, 247 / 255.f, 1e-6);
    EXPECT_NEAR(text.gradientBottom.b, 32 / 255.f, 1e-6);
    // The colour cells carry three parts and no alpha; the gradient comes out opaque.
    EXPECT_FLOAT_EQ(text.gradientBottom.a, 1);
    ASSERT_TRUE(text.outline);
    EXPECT_EQ(text.outlineColor.r, 1);
    EXPECT_FLOAT_EQ(text.outlineOffset.x, 2);
    EXPECT_FLOAT_EQ(text.outlineOffset.y, -3);
    EXPECT_TRUE(text.fitToContent);
}

TEST_F(TextLookupTest, StyleStepFailsWholeAndTheTextStillShows) {
    LogCapture log;
    BaseUIAnimation::SetLanguageFont("OnlyEnglish", &text, "", true);
    EXPECT_EQ(text.text, "Hi");
    EXPECT_FALSE(text.gradient);
    EXPECT_TRUE(log.HasError("key = OnlyEnglish")) << "no style row";
    // The Color cell of this row is valid, yet no gradient appears below: one unreadable cell
    // drops the whole style, not just its own setting. The text itself is still replaced.
    BaseUIAnimation::SetLanguageFont("BadStyle", &text, "", true);
    EXPECT_EQ(text.text, "Oops");
    EXPECT_EQ(text.fontSize, 30) << "a broken style row changes nothing";
    EXPECT_FALSE(text.gradient);
    EXPECT_TRUE(log.HasError("FontSize"));
}

TEST_F(TextLookupTest, SettlingTheLanguageSavesItsColumnAndThaiKeepsThePrevious) {
    // Column names drop the "Simplified_" prefix of the enum except for Chinese. The order matters
    // at the end: the Thai step after the loop expects the value left by the last row.
    const std::pair<LanguageType, const char*> cases[] = {
        {LanguageType::Simplified_Chinese, "Simplified_Chinese"},
        {LanguageType::English, "English"},
        {LanguageType::Simplified_French, "French"},
        {LanguageType::Simplified_German, "German"},
        {LanguageType::Simplified_Japanese, "Japanese"},
        {LanguageType::Simplified_Korean, "Korean"},
        {LanguageType::Simplified_Spanish, "Spanish"},
        {LanguageType::Simplified_Portuguese, "Portuguese"},
        {LanguageType::Simplified_Russian, "Russian"},
        {LanguageType::Traditional_Chinese, "Traditional_Chinese"},
    };
    for (auto [t, column] : cases) {
        BaseUIAnimation::LanguageTp = t;
        BaseUIAnimation::LoadLanguage();
        EXPECT_EQ(BaseUIAnimation::Language, column);
        EXPECT_EQ(TestScript::Instance()->GetString(DataManager::SDBNO + "DB_Language", ""), column);
    }
    // Thai settles on no column of its own, so both the static and the saved entry keep what the
    // loop set last. A row appended to the table would change the values expected here.
    BaseUIAnimation::LanguageTp = LanguageType::Simplified_Thai;
    BaseUIAnimation::LoadLanguage();
    EXPECT_EQ(BaseUIAnimation::Language, "Traditional_Chinese");
    EXPECT_EQ(TestScript::Instance()->GetString(DataManager::SDBNO + "DB_Language", ""),
              "Traditional_Chinese");
}

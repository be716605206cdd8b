/*
 * Checks how tables are read from text and how levels are grouped into chapters. The parsing tests
 * hand short strings to ParseTable and inspect either the filled table or the error text. The rest
 * use the shared DataManager, whose InitMapAndBtnData must run before the chapter lists are read,
 * and which also updates the chapter number kept in TestScript.
 */
#include "board/LevelManager.h"
#include "data/DataManager.h"
#include "store/TestScript.h"
#include "support/GameFixture.h"

namespace {
DataManager::LoadResult Parse(const std::string& name, const std::string& text, DataTable& t) {
    return DataManager::ParseTable(name, text, t);
}
}  // namespace

using DataTableTest = GameTest;

TEST_F(DataTableTest, ParsesRowsSkippingCommentKeyAndLastField) {
    DataTable t;
    // A row such as "BuyBubble1,60,five shots,\r" splits into four fields: the key, two values and
    // a last one that is dropped. The trailing comma is what keeps "five shots" from being that
    // last field.
    auto r = Parse("SystemConfig", "comment line\r\nkey,V,remark,\r\nBuyBubble1,60,five shots,\r\nGang,30,,\r\n", t);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(t.columns, (std::vector<std::string>{"V", "remark"}));
    EXPECT_EQ(t.Get("BuyBubble1", "V"), "60") << "the \\r falls into the unread last field";
    EXPECT_EQ(t.GetInt("Gang", "V"), 30);
    EXPECT_EQ(t.Get("Gang", "remark"), "");
    ASSERT_TRUE(t.Has("")) << "the final line break leaves one empty row";
    EXPECT_TRUE(t.Find("")->values().empty());
    EXPECT_EQ(t.rows().front().first, "BuyBubble1") << "rows keep the file order";
}

TEST_F(DataTableTest, LanguageTablesSplitAtBarsSoCommasStay) {
    DataTable t;
    ASSERT_TRUE(Parse("Language", "c\nkey|English|French|\nHello|Hi, you|Salut, toi|\n", t).ok);
    EXPECT_EQ(t.Get("Hello", "English"), "Hi, you");
    EXPECT_EQ(t.Get("Hello", "French"), "Salut, toi");
}

TEST_F(DataTableTest, BrokenTablesNameTheResourceLineAndProblem) {
    struct Case {
        const char* name;
        const char* text;
        const char* expect;
    } cases[] = {
        {"Mapicon", "c\nkey,icon,\nA,1,\nA,2,\n", "Data/Mapicon: line 4: duplicate key \"A\""},
        {"Mapicon", "c\nkey,icon,\n\n\n", "line 4: duplicate key \"\""},
        {"Mapicon", "only a comment", "line 2: the column names are missing"},
        {"Mapicon", "c\nkey,icon,\nA,1,2,3,\n", "line 3: 3 values for 1 columns"},
    };
    for (const auto& c : cases) {
        // A fresh table each time, so no key from an earlier case can count as a duplicate.
        DataTable t;
        auto r = Parse(c.name, c.text, t);
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_NE(r.error.find(c.expect), std::string::npos) << r.error;
    }
    DataTable t;
    auto missing = DataManager::LoadData("", "NoSuchTable", false, "", t);
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("Data/NoSuchTable"), std::string::npos);
}

TEST_F(DataTableTest, ChapterLayoutCoversAll850Levels) {
    auto* dm = DataManager::Instance();
    dm->InitMapAndBtnData();
    ASSERT_EQ(dm->LMapBtnCount.size(), 36u);
    int total = 0;
    for (int c : dm->LMapBtnCount) total += c;
    EXPECT_EQ(total, LevelManager::iMaxLevelID);
    EXPECT_EQ(dm->LMapEndBtnID[1], 10);
    EXPECT_EQ(dm->LMapEndBtnID[3], 35);
    EXPECT_EQ(dm->LMapStarBtnID[4], 50);
    // The pairs sit on both sides of chapter edges: 10 closes chapter 1 and 11 opens chapter 2,
    // while 35 and 36 part chapters 3 and 4.
    const std::pair<int, int> levelToChapter[] = {{1, 1}, {10, 1}, {11, 2}, {35, 3}, {36, 4}, {51, 5}, {850, 36}};
    for (auto [level, chapter] : levelToChapter) EXPECT_EQ(dm->dDataLevel_Map.at(level), chapter) << level;
}

TEST_F(DataTableTest, StoredChapterFollowsTheNextLevelToPlay) {
    auto* s = TestScript::Instance();
    const std::string pass = DataManager::SDBNO + "DB_iNowPassLevelID";
    const std::string map = DataManager::SDBNO + "DB_iNowMapID";
    // Level 21 comes next and lies in chapter 3; the stored number counts from zero, hence 2.
    s->SetInt(pass, 20);
    DataManager::Instance()->InitMapAndBtnData();
    EXPECT_EQ(s->GetInt(map, -1), 2) << "after level 20 the map opens on levels 21-35";
    // A marker value: a fresh calculation for level 850, in chapter 36, would not give 7.
    s->SetInt(map, 7);
    s->SetInt(pass, 849);
    DataManager::Instance()->InitMapAndBtnData();
    EXPECT_EQ(s->GetInt(map, -1), 7) << "nothing changes once level 849 is passed";
}

TEST_F(DataTableTest, EveryShippedTableLoads) {
    auto* dm = DataManager::Instance();
    EXPECT_TRUE(dm->LocalStaticLoadDataForLogin()) << dm->loadError;
    EXPECT_TRUE(dm->LocalStaticLoadDataAudio()) << dm->loadError;
    EXPECT_TRUE(dm->LocalStaticLoadData()) << dm->loadError;
    EXPECT_GE(dm->dDataLevelTypeAndRemark.size(), 850u);
    EXPECT_TRUE(dm->dBubble.Has("A"));
    EXPECT_FALSE(dm->dDataSystemConfig.Get("BuyBubble1", "V").empty());
}

// Reading level files: the file lookup rule, strict reading with one clear error per broken file,
// the shot budget rules, the failure help, dare carry-over and the boss variant.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "board/LevelManager.h"
#include "data/DataManager.h"
#include "engine/Random.h"
#include "store/TestScript.h"
#include "support/GameFixture.h"

namespace {

using nlohmann::json;

// Feeds level files to LevelManager and checks the fields or the error it leaves behind. A typical
// test takes GoodLevel, changes one thing, writes it to the fixture's single file and calls Load.
// The override makes every id passed to Load read that same file, so the id only selects the rules
// for help, dare stages and bosses. Saved counters, such as earlier losses, are set through
// TestScript under keys that K prefixes, and must be in place before the load that uses them.
json Cell(const std::string& key, json x, json y) {
    return {{"key", key}, {"x", x}, {"y", y}, {"s", 0}, {"i", 0}};
}

// The valid document the other tests break. Its top-level members are all required, as the fuzz
// test shows by erasing each in turn. B gives its row and its weight as text, which those members
// accept although BallNumber does not. The entry in "sub" lies on the bubble at row 0, col 0;
// moving either one alone makes the file invalid.
json GoodLevel() {
    return {{"BallNumber", 20},
            {"Star", {{"star1", 100}, {"star2", 200}, {"star3", 300}}},
            {"ReadyBubble", {{"R1", 2}, {"R2", 0}, {"R3", 0}, {"R4", 0}}},
            {"Gang", {{"Gang1", 1}, {"Gang2", 0}, {"Gang3", 0}, {"Gang4", 0}, {"Gang5", 0}}},
            {"LevelType", {{"Type", 1}, {"Number", 2}}},
            {"ObjChance", json::array({{{"Key", "A"}, {"P", 1}}, {{"Key", "B"}, {"P", "2"}}})},
            {"bubble", json::array({Cell("A", 0, 0), Cell("B", "3", 7), Cell("AJ", 1, 4)})},
            {"sub", json::array({Cell("Suo", 0, 0)})},
            {"qmsub", json::array()},
            {"down", json::array({Cell("MF2", 3, 7)})}};
}

std::string K(const std::string& k) {
    return DataManager::SDBNO + k;
}

class LevelLoadTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // The tables have to be loaded before any level, since the reader looks up each bubble
        // kind in them.
        ASSERT_TRUE(DataManager::Instance()->LocalStaticLoadData()) << DataManager::Instance()->loadError;
        file = (dir.path() / "level.json").string();
        LevelManager::sLevelFileOverride = file;
    }
    void TearDown() override {
        // The override is static and outlives the fixture, so a later test would otherwise look
        // for a file in this test's directory.
        LevelManager::sLevelFileOverride.clear();
        GameTest::TearDown();
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // reads it. Binary mode keeps "\r\n" exactly as given.
    void WriteText(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    void Write(const json& doc) { WriteText(doc.dump()); }
    bool Load(int id = 1) {
        auto* lm = LevelManager::Instance();
        // The id is handed over through the singleton, and a load may replace it: a boss request
        // for 80000 comes back as a number from 80001 to 80010.
        lm->iNowSelectLevelIndex = id;
        return lm->LoadLevelData(-1);
    }
    std::string file;
};

}  // namespace

// The ids sit on the edges of the ranges: 101 has no suffix but 102 has one, 10000 has one but
// 10001 to 19999 do not, 20000 has one again, and 80000 has none.
TEST(LevelFileName, SuffixRule) {
    const std::pair<int, const char*> cases[] = {
        {1, "Level_1"},           {101, "Level_101"},     {102, "Level_102_1"},   {850, "Level_850_1"},
        {10000, "Level_10000_1"}, {10001, "Level_10001"}, {19999, "Level_19999"}, {20000, "Level_20000_1"},
        {80000, "Level_80000"},   {80003, "Level_80003"},
    };
    for (auto& [id, name] : cases) EXPECT_EQ(LevelManager::LevelFileName(id), name) << id;
}

TEST_F(LevelLoadTest, ReadsEveryMemberInFileOrder) {
    Write(GoodLevel());
    ASSERT_TRUE(Load());
    auto* lm = LevelManager::Instance();
    EXPECT_TRUE(lm->bLoadOver);
    EXPECT_EQ(lm->iBubbleCount, 20);
    EXPECT_EQ(lm->star2, 200);
    EXPECT_EQ(lm->R1, 2);
    EXPECT_EQ(lm->G1, 1);
    EXPECT_EQ(lm->iLevelCount, 2);
    ASSERT_EQ(lm->gemSpawnChance.size(), 2u);
    // The weight stands in the file as the text "2" and must arrive as the number 2.
    EXPECT_EQ(lm->gemSpawnChance[1], (LevelManager::LevelObject{"B", 2}));
    ASSERT_EQ(lm->LTbubble.size(), 3u);
    // "x" is the row and "y" the column; text holding a number is read as the number.
    EXPECT_EQ(lm->LTbubble[1], (BUBBLEDATA{"B", 3, 7, 0, 0}));
    EXPECT_EQ(lm->LTsub.size(), 1u);
    EXPECT_EQ(lm->LTDown.size(), 1u);
    EXPECT_FALSE(lm->bflylevel);
    EXPECT_TRUE(lm->isNew);
    EXPECT_EQ(lm->ijiesuanScore, 1000);
}

TEST_F(LevelLoadTest, WindowsLineEndsAreDropped) {
    // Dumping with an indent puts the document on many lines; the plain dump is a single line and
    // would leave no line end to convert.
    std::string text = GoodLevel().dump(1);
    std::string crlf;
    for (char ch : text) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    WriteText(crlf);
    EXPECT_TRUE(Load()) << LevelManager::Instance()->sLoadError;
}

TEST_F(LevelLoadTest, BrokenFilesStopWithOneErrorNamingFileAndMember) {
    struct Case {
        const char* what;
        // Applied to a fresh copy of the good level, so each case has exactly one thing wrong and
        // the expected message cannot come from an earlier case.
        std::function<void(json&)> mutate;
        // Part of the expected message. Array entries are counted from 0, so "bubble"[1] is the
        // second bubble.
        const char* member;
    } cases[] = {
        {"no BallNumber", [](json& d) { d.erase("BallNumber"); }, "\"BallNumber\" is missing"},
        {"BallNumber as text", [](json& d) { d["BallNumber"] = "20"; }, "\"BallNumber\" must be an integer"},
        {"BallNumber fractional", [](json& d) { d["BallNumber"] = 20.5; },
         "\"BallNumber\" must be an integer"},
        {"Star not an object", [](json& d) { d["Star"] = 5; }, "\"Star\" must be an object"},
        {"no star2", [](json& d) { d["Star"].erase("star2"); }, "\"Star\".\"star2\" is missing"},
        {"no R4", [](json& d) { d["ReadyBubble"].erase("R4"); }, "\"ReadyBubble\".\"R4\" is missing"},
        {"Gang5 text", [](json& d) { d["Gang"]["Gang5"] = "1"; }, "\"Gang\".\"Gang5\" must be an integer"},
        {"no Number", [](json& d) { d["LevelType"].erase("Number"); }, "\"LevelType\".\"Number\" is missing"},
        {"bubble not array", [](json& d) { d["bubble"] = json::object(); }, "\"bubble\" must be an array"},
        {"no qmsub", [](json& d) { d.erase("qmsub"); }, "\"qmsub\" is missing"},
        {"row not a number", [](json& d) { d["bubble"][1]["x"] = "three"; },
         "\"bubble\"[1].\"x\" must be a whole number"},
        {"key not text", [](json& d) { d["bubble"][0]["key"] = 5; }, "\"bubble\"[0].\"key\" must be a text"},
        {"cell without i", [](json& d) { d["down"][0].erase("i"); }, "\"down\"[0].\"i\" is missing"},
        {"unknown kind", [](json& d) { d["bubble"][0]["key"] = "ZZZ"; }, "unknown bubble kind \"ZZZ\""},
        {"off the board",
         [](json& d) {
             // Column 10 exists in row 0, which has 11 cells, but not in row 1, which has 10. Both
             // values must change for the cell to fall off the board.
             d["bubble"][0]["y"] = 10;
             d["bubble"][0]["x"] = 1;
         },
         "outside the board"},
        {"two in one cell", [](json& d) { d["bubble"].push_back(Cell("C", 0, 0)); },
         "second bubble in row 0, col 0"},
        {"cover on nothing", [](json& d) { d["sub"][0]["y"] = 5; }, "\"sub\"[0] names row 0, col 5"},
        {"empty ObjChance", [](json& d) { d["ObjChance"] = json::array(); }, "\"ObjChance\" is empty"},
        {"ObjChance weight", [](json& d) { d["ObjChance"][0]["P"] = json::array(); },
         "\"ObjChance\"[0].\"P\""},
    };
    for (const Case& c : cases) {
        json doc = GoodLevel();
        c.mutate(doc);
        Write(doc);
        // A new capture for each case, so the count below covers this load alone and shows that
        // the reader stops at the first problem.
        LogCapture log;
        EXPECT_FALSE(Load()) << c.what;
        const std::string& err = LevelManager::Instance()->sLoadError;
        EXPECT_NE(err.find(file), std::string::npos) << c.what << ": " << err;
        EXPECT_NE(err.find(c.member), std::string::npos) << c.what << ": " << err;
        EXPECT_EQ(log.errors.size(), 1u) << c.what;
        // The singleton is shared by all the cases, so a flag left true by an earlier load would
        // show up here.
        EXPECT_FALSE(LevelManager::Instance()->bLoadOver) << c.what;
    }
}

TEST_F(LevelLoadTest, KindsWithABrokenTableRowAreRefused) {
    // Rows the designer got wrong: an unknown power code, a column that is not a number.
    DataTable& table = DataManager::Instance()->dBubble;
    // Builds a row with all the needed columns filled, so that only the attributes or img value
    // passed in can be at fault. The type set to "0" in the loop is then replaced by "40".
    auto row = [](const char* attributes, const char* img) {
        DataRow r;
        for (const char* c : {"type", "shape", "belf", "down"}) r.Set(c, "0");
        r.Set("type", "40");
        r.Set("img", img);
        r.Set("attributes", attributes);
        return r;
    };
    // Adding a bad row is accepted; the refusal comes only when a level names that kind, on the
    // board or in the random table.
    ASSERT_TRUE(table.Add("ZQ", row("99", "47")));
    ASSERT_TRUE(table.Add("ZR", row("10", "x7")));
    struct Case {
        const char* where;
        std::function<void(json&)> mutate;
        const char* message;
    } cases[] = {
        {"board", [](json& d) { d["bubble"][0]["key"] = "ZQ"; },
         "\"bubble\"[0].\"key\" names the bubble kind \"ZQ\", but in Data/Bubble its \"attributes\" code 99"},
        {"random table", [](json& d) { d["ObjChance"][1]["Key"] = "ZR"; },
         "\"ObjChance\"[1].\"Key\" names the bubble kind \"ZR\", but in Data/Bubble its \"img\" is \"x7\""},
    };
    for (const Case& c : cases) {
        json doc = GoodLevel();
        c.mutate(doc);
        Write(doc);
        LogCapture log;
        EXPECT_FALSE(Load()) << c.where;
        EXPECT_NE(LevelManager::Instance()->sLoadError.find(c.message), std::string::npos)
            << LevelManager::Instance()->sLoadError;
        EXPECT_EQ(log.errors.size(), 1u) << c.where;
    }
    // A table without a kind the boosters need: every level is refused, naming it.
    DataTable without;
    // The table is rebuilt row by row without "JZ" and then assigned over the live one, which
    // `table` refers to.
    without.name = table.name;
    without.columns = table.columns;
    for (const auto& [key, r] : table)
        if (key != "JZ") without.Add(key, r);
    table = without;
    // The good level never mentions "JZ", so this refusal comes from the check on required kinds
    // and not from a bubble in the file.
    Write(GoodLevel());
    EXPECT_FALSE(Load());
    EXPECT_NE(LevelManager::Instance()->sLoadError.find("no row for \"JZ\""), std::string::npos)
        << LevelManager::Instance()->sLoadError;
}

TEST_F(LevelLoadTest, MissingAndNonJsonFiles) {
    // Makes sure there is no file at the override path; removing one that does not exist is no
    // error for std::filesystem.
    std::filesystem::remove(file);
    EXPECT_FALSE(Load());
    EXPECT_EQ(LevelManager::Instance()->sLoadError, file + ": the level file is missing");
    WriteText("{\"BallNumber\": 20,");
    EXPECT_FALSE(Load());
    EXPECT_EQ(LevelManager::Instance()->sLoadError, file + ": is not JSON");
    // This text is valid JSON, so it gets past the parser and is refused for its top-level type.
    WriteText("[1, 2]");
    EXPECT_FALSE(Load());
    EXPECT_EQ(LevelManager::Instance()->sLoadError, file + ": must hold one JSON object");
}

TEST_F(LevelLoadTest, ResourceLookupNamesTheResource) {
    // Without the override the reader builds the name from the id, so the error starts with the
    // resource name Data/level/Level_849_1 and not with a file path.
    LevelManager::sLevelFileOverride.clear();
    EXPECT_FALSE(Load(849));
    EXPECT_EQ(LevelManager::Instance()->sLoadError, "Data/level/Level_849_1: the level file is missing");
}

// The minimum is applied before the help is added. With 1 ball and one loss, 1 is raised to 3 and
// 5 are added, giving 8; the other order would give 6. With two losses it is 3 + 8 = 11.
TEST_F(LevelLoadTest, AtLeastThreeShotsBeforeTheFailureHelp) {
    struct Case {
        int level, ballNumber, losses, shots;
    } cases[] = {{5, 0, 0, 3}, {5, 2, 0, 3}, {5, 7, 0, 7}, {5, 1, 1, 8}, {5, 1, 2, 11}};
    for (const Case& c : cases) {
        json doc = GoodLevel();
        doc["BallNumber"] = c.ballNumber;
        Write(doc);
        TestScript::Instance()->SetInt(K("UserLevelGamelose") + std::to_string(c.level), c.losses);
        ASSERT_TRUE(Load(c.level));
        EXPECT_EQ(LevelManager::Instance()->iBubbleCount, c.shots) << c.ballNumber << " " << c.losses;
    }
}

// The help depends on the level band and the number of losses. Up to level 50 one loss adds 5
// shots and two add 8 with boosters 1 and 2, while from 51 on the first loss adds only 3. Level
// 120 with three losses goes from 20 to 25 shots, gains boosters 1 and 0, and turns on one bucket.
// Above 200 there are extra shots but no boosters, and zero or negative losses add nothing.
TEST_F(LevelLoadTest, FailureHelpTable) {
    struct Case {
        int level, losses, added;
        std::vector<int> boosters;
    } cases[] = {
        {10, 1, 5, {1}},     {50, 2, 8, {1, 2}}, {51, 1, 3, {}},   {150, 2, 3, {1}},
        {120, 3, 5, {1, 0}}, {151, 1, 3, {}},    {200, 2, 3, {1}}, {180, 4, 3, {1, 2}},
        {201, 1, 3, {}},     {700, 9, 3, {}},    {30, 0, 0, {}},   {30, -1, 0, {}},
    };
    auto* s = TestScript::Instance();
    for (const Case& c : cases) {
        json doc = GoodLevel();
        // With all buckets off in the file, a bucket found on after the load can only have come
        // from the help.
        doc["Gang"]["Gang1"] = 0;
        Write(doc);
        // Booster counts stay in the store between cases, so without this reset a grant from an
        // earlier row would be counted again.
        for (int k = 0; k < 4; ++k) s->SetInt(K("DB_Skill_SelectNew_") + std::to_string(k), 0);
        s->SetInt(K("UserLevelGamelose") + std::to_string(c.level), c.losses);
        ASSERT_TRUE(Load(c.level));
        auto* lm = LevelManager::Instance();
        EXPECT_EQ(lm->iBubbleCount, 20 + c.added) << c.level << "/" << c.losses;
        for (int k = 0; k < 4; ++k) {
            const bool granted = std::find(c.boosters.begin(), c.boosters.end(), k) != c.boosters.end();
            EXPECT_EQ(s->GetInt(K("DB_Skill_SelectNew_") + std::to_string(k), 0), granted ? 1 : 0)
                << c.level << "/" << c.losses << " booster " << k;
        }
        const int buckets = lm->G1 + lm->G2 + lm->G4 + lm->G5;
        // Only levels 51 to 150 with at least three losses get a bucket, and exactly one. In this
        // table that is the 120/3 row alone.
        EXPECT_EQ(buckets, c.level > 50 && c.level <= 150 && c.losses >= 3 ? 1 : 0) << c.level;
        EXPECT_EQ(lm->G3, 0);
    }
}

TEST_F(LevelLoadTest, BucketHelpPicksAnInactiveBucket) {
    json doc = GoodLevel();
    doc["Gang"] = {{"Gang1", 1}, {"Gang2", 1}, {"Gang3", 0}, {"Gang4", 0}, {"Gang5", 1}};
    Write(doc);
    TestScript::Instance()->SetInt(K("UserLevelGamelose") + "99", 3);
    // Several loads, because a pick that only sometimes lands on a wrong bucket could pass a
    // single one. Gang3 is off in the file as well, yet must never be chosen.
    for (int k = 0; k < 5; ++k) {
        ASSERT_TRUE(Load(99));
        auto* lm = LevelManager::Instance();
        EXPECT_EQ(lm->G4, 1);  // the only inactive one of 1, 2, 4, 5
        EXPECT_EQ(lm->G3, 0);
    }
}

// A value of 2 counts as off, just like 0. The ids 0 and 6 lie outside the five gangs and must
// answer false.
TEST_F(LevelLoadTest, GangSkillNeedsExactlyOne) {
    json doc = GoodLevel();
    doc["Gang"] = {{"Gang1", 1}, {"Gang2", 2}, {"Gang3", 1}, {"Gang4", 0}, {"Gang5", 1}};
    Write(doc);
    ASSERT_TRUE(Load());
    auto* lm = LevelManager::Instance();
    const std::pair<int, bool> cases[] = {{0, false}, {1, true}, {2, false}, {3, true},
                                          {4, false}, {5, true}, {6, false}};
    for (auto [id, on] : cases) EXPECT_EQ(lm->GetGangSkill(id), on) << id;
}

TEST_F(LevelLoadTest, DareStagesCarryTheShotsLeft) {
    json doc = GoodLevel();
    doc["BallNumber"] = 30;
    Write(doc);
    auto* lm = LevelManager::Instance();
    auto* dm = DataManager::Instance();
    // Index 0 is the first stage: it takes the file's 30 shots and stores them in iDareBushu for
    // the stages that follow.
    lm->dareIndex = 0;
    ASSERT_TRUE(Load(10003));
    EXPECT_EQ(lm->iBubbleCount, 30);
    EXPECT_EQ(dm->iDareBushu, 30);
    EXPECT_GE(lm->G1 + lm->G2 + lm->G4 + lm->G5, 1);  // a dare stage always has a bucket power
    lm->dareIndex = 1;
    // On a later stage the stored count replaces the file's 30, so 12 stays 12. The minimum still
    // holds, which is why 1 becomes 3 below.
    dm->iDareBushu = 12;
    ASSERT_TRUE(Load(10007));
    EXPECT_EQ(lm->iBubbleCount, 12);
    dm->iDareBushu = 1;
    ASSERT_TRUE(Load(10007));
    EXPECT_EQ(lm->iBubbleCount, 3);
}

TEST_F(LevelLoadTest, FirstBossRunAlwaysPlaysTheFirstBoss) {
    Write(GoodLevel());
    auto* lm = LevelManager::Instance();
    // 80000 asks for a boss without saying which. The load writes the chosen level back into this
    // field, and the very first time that has to be 80001.
    lm->iNowSelectLevelIndex = 80000;
    ASSERT_TRUE(lm->LoadLevelData(-1));
    EXPECT_EQ(lm->iNowSelectLevelIndex, 80001);
    EXPECT_TRUE(lm->bBossHuang);
    EXPECT_EQ(lm->LTbubbleBoss.size(), lm->LTbubble.size());
    EXPECT_EQ(TestScript::Instance()->GetInt(K("DB_FirstInHuangchong"), 0), 1);
    std::set<int> seen;
    for (int k = 0; k < 60; ++k) {
        // The previous load has overwritten the index with the boss it chose, so the request must
        // be made anew each time.
        lm->iNowSelectLevelIndex = 80000;
        ASSERT_TRUE(lm->LoadLevelData(-1));
        EXPECT_GE(lm->iNowSelectLevelIndex, 80001);
        EXPECT_LE(lm->iNowSelectLevelIndex, 80010);
        seen.insert(lm->iNowSelectLevelIndex);
    }
    // Sixty draws from ten bosses should show far more than five different ones; a choice stuck on
    // a few would fail here.
    EXPECT_GT(seen.size(), 5u);
}

TEST_F(LevelLoadTest, AFlyingElfMakesAFlyLevel) {
    json doc = GoodLevel();
    // The good level has no bubble at row 5, col 5, and the file still loads: a "qmsub" entry can
    // stand on an empty cell, unlike one in "sub".
    doc["qmsub"] = json::array({Cell("QM", 5, 5)});
    Write(doc);
    ASSERT_TRUE(Load());
    EXPECT_TRUE(LevelManager::Instance()->bflylevel);
}

// Mutated level files — bytes flipped, cut, members dropped or retyped — are read or refused with an
// error that names the file; none of them crashes the reader.
TEST_F(LevelLoadTest, FuzzedFilesNeverCrashTheReader) {
    const std::string base = GoodLevel().dump(1);
    // A fixed seed makes a failing round repeat on the next run.
    std::mt19937 rng(1234);
    // Mostly JSON punctuation, digits and letters of true, false and null, so that an edit often
    // leaves text that is nearly valid and gets deeper into the reader.
    const std::string junk = "{}[]\",:0123456789.-eE\\ \ntrufalsn";
    int refused = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text = base;
        const int edits = 1 + static_cast<int>(rng() % 4);
        // A cut at position 0 leaves the text empty, and the next edit would then take a remainder
        // by zero.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const size_t at = rng() % text.size();
            switch (rng() % 4) {
                case 0:
                    text[at] = junk[rng() % junk.size()];
                    break;
                case 1:
                    // A count that runs past the end is cut short by std::string, so this is valid
                    // at the last character too.
                    text.erase(at, 1 + rng() % 8);
                    break;
                case 2:
                    text.insert(at, 1, junk[rng() % junk.size()]);
                    break;
                case 3:
                    text.resize(at);
                    break;
            }
        }
        LevelManager::LevelDocument doc;
        std::string error;
        if (!LevelManager::ParseLevelDocument("fuzz", text, doc, error)) {
            ++refused;
            EXPECT_EQ(error.rfind("fuzz: ", 0), 0u) << error;
        }
    }
    // Structured mutations: every member dropped or given every other JSON type.
    const json good = GoodLevel();
    // One or more values of each JSON type: null, boolean, integer, fraction, text, array and
    // object.
    const json values[] = {json(nullptr), json(true), json(7),       json(-1),
                           json(2.5),     json("x"),  json::array(), json::object()};
    for (auto& [name, _] : good.items()) {
        for (const json& v : values) {
            json d = good;
            d[name] = v;
            LevelManager::LevelDocument doc;
            std::string error;
            // The result is ignored because some replacements are valid, such as 7 for
            // "BallNumber" or an empty array for "qmsub". Only getting through the call matters
            // here.
            LevelManager::ParseLevelDocument("fuzz", d.dump(), doc, error);
        }
        json d = good;
        d.erase(name);
        LevelManager::LevelDocument doc;
        std::string error;
        EXPECT_FALSE(LevelManager::ParseLevelDocument("fuzz", d.dump(), doc, error)) << name;
    }
    // Shows that the edits really reach the error paths: more than two thirds of the 3000 rounds
    // must be refused.
    EXPECT_GT(refused, 2000);
    // And the whole load, store and all, takes a run of them without harm.
    for (int round = 0; round < 200; ++round) {
        std::string text = base;
        text.erase(rng() % text.size(), 1 + rng() % 20);
        WriteText(text);
        // Either outcome is accepted, since the cut may leave a valid file.
        Load();
    }
}

// The level scene around the board: a level that cannot be loaded sends the player back to the map
// with a message; the headless runner prints one line per action and the result, and plays small
// levels to their end: won by freeing elves, lost by running out of shots, a power, a flying elf, a
// bucket charged and used.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "board/BoardFixture.h"
#include "board/LevelErrorNotice.h"
#include "engine/Scene.h"

namespace {
// Tests the level scene from two sides: in process through the board fixture, for a level that
// fails to load, and from outside by running the hexpop-sim program and parsing what it prints.
// RunSim collects the output lines and the exit code; the last line is the result and those before
// it are the actions, in the order of the arguments. The runner tests skip themselves when the
// program has not been built. Comparing exact outcomes relies on passing a fixed seed and
// rotation.
class LevelSceneTest : public BoardTest {};

// Returns the standard output as lines without their line ends; error output is thrown away. If
// the program cannot be started, exitCode is left as it was, which is why callers begin with -1.
std::vector<std::string> RunSim(const std::string& args, int& exitCode) {
    const std::string cmd = std::string(HEXPOP_BIN_DIR) + "/hexpop-sim " + args + " 2>/dev/null";
    std::vector<std::string> lines;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return lines;
    char buf[1 << 16];
    // fgets hands over at most one buffer at a time, so a longer line arrives in pieces. They are
    // joined here until the line end turns up.
    std::string cur;
    while (fgets(buf, sizeof buf, p)) {
        cur += buf;
        if (!cur.empty() && cur.back() == '\n') {
            cur.pop_back();
            lines.push_back(cur);
            cur.clear();
        }
    }
    // pclose waits for the program to finish and returns a wait status, from which the exit code
    // must be extracted.
    exitCode = WEXITSTATUS(pclose(p));
    return lines;
}
}  // namespace

TEST_F(LevelSceneTest, ABrokenLevelFileTakesThePlayerBackToTheMap) {
    const std::string file = (dir.path() / "broken.json").string();
    // "BallNumber" and "star1" are valid, so the missing "star2" is the first thing the reader
    // stumbles on.
    std::ofstream(file) << R"({"BallNumber": 20, "Star": {"star1": 1}})";
    // Has to exist before Enter, because the error is logged while the level loads.
    LogCapture log;
    Enter(file);
    EXPECT_TRUE(Board()->loadFailed);
    EXPECT_TRUE(log.HasError("\"Star\".\"star2\" is missing"));
    EXPECT_NE(LevelErrorNotice::action, nullptr);
    EXPECT_EQ(Board()->BubbleArray.size(), 0u);  // nothing was built
    ASSERT_TRUE(RunUntil([] { return hx::SceneManager::ActiveSceneName() == "MapScene"; }, 10));
}

bool SimBuilt() {
    return std::filesystem::exists(std::string(HEXPOP_BIN_DIR) + "/hexpop-sim");
}

TEST(HeadlessRunner, PrintsOneLinePerActionAndTheResult) {
    if (!SimBuilt()) GTEST_SKIP() << "build the hexpop-sim target first";
    const std::string level = std::string(HEXPOP_TEST_DIR) + "/board/levels/three_colours.json";
    int code = -1;
    const auto lines =
        RunSim("--level " + level + " --seed 5 --rotation 0 --shot 90 --swap --shot-at 1,3", code);
    ASSERT_EQ(code, 0);
    // Three actions (shot, swap, aimed shot) and the result line.
    ASSERT_EQ(lines.size(), 4u);
    const auto first = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(first["action"], "shot 90");
    EXPECT_TRUE(first["fired"].get<bool>());
    EXPECT_EQ(first["shots_left"], 19);
    for (const char* member :
         {"landing", "popped", "fell", "score", "Combo", "NoKill", "ready", "sounds", "board"})
        EXPECT_TRUE(first.contains(member)) << member;
    EXPECT_EQ(nlohmann::json::parse(lines[1])["action"], "swap");
    const auto result = nlohmann::json::parse(lines[3]);
    EXPECT_TRUE(result["result"] == "won" || result["result"] == "in_play") << lines[3];
    EXPECT_EQ(result["elves_goal"], 1);
    // The same seed gives the same play.
    int again = -1;
    EXPECT_EQ(RunSim("--level " + level + " --seed 5 --rotation 0 --shot 90 --swap --shot-at 1,3", again),
              lines);
}

// Code 2 means the arguments were refused, as with a shot but no level. Code 1 means the arguments
// were fine but the level could not be loaded, and then a result line is still printed.
TEST(HeadlessRunner, RefusesBadArgumentsAndBadLevels) {
    if (!SimBuilt()) GTEST_SKIP() << "build the hexpop-sim target first";
    int code = -1;
    RunSim("--shot 90", code);
    EXPECT_EQ(code, 2);
    // Row 1 is a short row with columns 0 to 9, so column 10 does not exist.
    RunSim("--level 1 --shot-at 1,10", code);
    EXPECT_EQ(code, 2);
    RunSim("--level 1 --rotation 7", code);
    EXPECT_EQ(code, 2);
    const auto lines = RunSim("--level /nonexistent/level.json --shot 90", code);
    EXPECT_EQ(code, 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["result"], "error");
}

TEST(HeadlessRunner, PlaysTheGoalsPowersBucketsAndFlyLevelsToTheirEnd) {
    if (!SimBuilt()) GTEST_SKIP() << "build the hexpop-sim target first";
    const std::string dir = std::string(HEXPOP_TEST_DIR) + "/board/levels/";
    using J = nlohmann::json;
    struct Case {
        const char* name;
        std::string args;
        // Gets the action lines and the result line apart, so a[0] is the outcome of the first
        // action in args.
        std::function<void(const std::vector<J>& actions, const J& result)> check;
    } cases[] = {
        {"elves freed win", "elves.json --shot-at 1,1",
         [](const std::vector<J>& a, const J& r) {
             EXPECT_EQ(a[0]["elves_freed"], 3);
             EXPECT_EQ(a[0]["state"], "won");
             EXPECT_EQ(r["result"], "won");
             EXPECT_EQ(r["handoff"], "WinPanmove");
             EXPECT_EQ(r["screens"], J::array({"TipWin", "WinPanmove"}));
             EXPECT_EQ(r["bonus_bubbles"], 13);  // eleven shots and the two slot bubbles
             EXPECT_EQ(r["stars"], 3);
         }},
        {"out of shots", "no_shots.json --shot 90 --shot 70 --shot 110",
         [](const std::vector<J>& a, const J& r) {
             // The third and last shot is the one that must report the end, so the state is read
             // from a[2].
             EXPECT_EQ(a[2]["state"], "out_of_shots");
             EXPECT_EQ(r["result"], "out_of_shots");
             EXPECT_EQ(r["handoff"], "NowBuyBubbleUI");
         }},
        {"fire clears its rings", "powers.json --shot-at 6,4",
         [](const std::vector<J>& a, const J&) {
             // Leaves the check if no power went off, because the next line takes the first entry.
             ASSERT_EQ(a[0]["powers"].size(), 1u);
             const J& p = a[0]["powers"][0];
             EXPECT_EQ(p["power"], "fire");
             EXPECT_EQ(p["at"]["row"], 5);
             // A vector and not a set, because the order in which the cells are cleared is part of
             // what is compared.
             std::vector<std::pair<int, int>> cells;
             for (const J& c : p["cleared"]) cells.push_back({c["row"], c["col"]});
             // The first ring in neighbour order (the shot's own cell is already going), then the
             // second ring walked from each first-ring cell.
             const std::vector<std::pair<int, int>> expected = {
                 {5, 3}, {5, 5}, {4, 4}, {4, 5}, {5, 2}, {4, 3}, {5, 6}, {4, 6}, {3, 4}, {3, 3}, {3, 5}};
             EXPECT_EQ(cells, expected);
         }},
        {"flying elf escapes", "fly.json --shot 92",
         [](const std::vector<J>& a, const J& r) {
             const auto& e = a[0]["events"];
             EXPECT_NE(std::find(e.begin(), e.end(), "elf escaped"), e.end()) << e.dump();
             EXPECT_EQ(r["result"], "won");
             EXPECT_EQ(r["handoff"], "WinPanmove");
         }},
        {"bucket charged and used", "buckets.json --shot-at 0,4 --bucket 2",
         [](const std::vector<J>& a, const J&) {
             bool charged = false;
             // One shot can charge several buckets, so it is enough that one of the entries shows
             // bucket 2 full.
             for (const J& c : a[0]["charges"]) charged |= c["bucket"] == 2 && c["full"].get<bool>();
             EXPECT_TRUE(charged) << a[0]["charges"].dump();
             EXPECT_EQ(a[1]["ready"][0], "L");
             EXPECT_EQ(a[1]["events"], J::array({"bucket 2 used"}));
             // Buckets are numbered from 1 but the array from 0, so entry 1 is bucket 2; using it
             // has emptied its charge.
             EXPECT_EQ(a[1]["buckets"][1]["charge"], 0);
         }},
    };
    for (const Case& c : cases) {
        int code = -1;
        // args begins with the level's file name, so it is joined directly to the directory and
        // its options follow.
        const auto lines = RunSim("--level " + dir + c.args + " --seed 1 --rotation 0", code);
        ASSERT_EQ(code, 0) << c.name;
        ASSERT_GE(lines.size(), 2u) << c.name;
        std::vector<J> actions;
        // Stops before the last line, which is the result and goes to check separately.
        for (size_t k = 0; k + 1 < lines.size(); ++k) actions.push_back(J::parse(lines[k]));
        c.check(actions, J::parse(lines.back()));
    }
}

TEST(HeadlessRunner, RefusesBoostersBucketsAndPreBoostersItCannotUse) {
    if (!SimBuilt()) GTEST_SKIP() << "build the hexpop-sim target first";
    int code = -1;
    for (const char* args : {"--level 1 --booster 4", "--level 1 --bucket 3", "--level 1 --pre 5",
                             "--level 1 --shot 90 --pre 1", "--level 1 --stock many", "--level 1 --id 0"}) {
        RunSim(args, code);
        // These must count as bad arguments, code 2, and not as a failed level, code 1.
        EXPECT_EQ(code, 2) << args;
    }
}

// The level scene around the board: a level that cannot be loaded sends the player back to the map
// with a message; the headless runner prints one line per action and the result.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "board/BoardFixture.h"
#include "board/LevelErrorNotice.h"
#include "engine/Scene.h"

namespace {
class LevelSceneTest : public BoardTest {};

std::vector<std::string> RunSim(const std::string& args, int& exitCode) {
    const std::string cmd = std::string(HEXPOP_BIN_DIR) + "/hexpop-sim " + args + " 2>/dev/null";
    std::vector<std::string> lines;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return lines;
    char buf[1 << 16];
    std::string cur;
    while (fgets(buf, sizeof buf, p)) {
        cur += buf;
        if (!cur.empty() && cur.back() == '\n') {
            cur.pop_back();
            lines.push_back(cur);
            cur.clear();
        }
    }
    exitCode = WEXITSTATUS(pclose(p));
    return lines;
}
}  // namespace

TEST_F(LevelSceneTest, ABrokenLevelFileTakesThePlayerBackToTheMap) {
    const std::string file = (dir.path() / "broken.json").string();
    std::ofstream(file) << R"({"BallNumber": 20, "Star": {"star1": 1}})";
    LogCapture log;
    Enter(file);
    EXPECT_TRUE(Board()->loadFailed);
    EXPECT_TRUE(log.HasError("\"Star\".\"star2\" is missing"));
    EXPECT_NE(LevelErrorNotice::action, nullptr);
    EXPECT_EQ(Board()->BubbleArray.size(), 0u);  // nothing was built
    ASSERT_TRUE(RunUntil([] { return hx::SceneManager::ActiveSceneName() == "MapScene"; }, 10));
}

bool SimBuilt() { return std::filesystem::exists(std::string(HEXPOP_BIN_DIR) + "/hexpop-sim"); }

TEST(HeadlessRunner, PrintsOneLinePerActionAndTheResult) {
    if (!SimBuilt()) GTEST_SKIP() << "build the hexpop-sim target first";
    const std::string level = std::string(HEXPOP_TEST_DIR) + "/board/levels/three_colours.json";
    int code = -1;
    const auto lines =
        RunSim("--level " + level + " --seed 5 --rotation 0 --shot 90 --swap --shot-at 1,3", code);
    ASSERT_EQ(code, 0);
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

TEST(HeadlessRunner, RefusesBadArgumentsAndBadLevels) {
    if (!SimBuilt()) GTEST_SKIP() << "build the hexpop-sim target first";
    int code = -1;
    RunSim("--shot 90", code);
    EXPECT_EQ(code, 2);
    RunSim("--level 1 --shot-at 1,10", code);
    EXPECT_EQ(code, 2);
    RunSim("--level 1 --rotation 7", code);
    EXPECT_EQ(code, 2);
    const auto lines = RunSim("--level /nonexistent/level.json --shot 90", code);
    EXPECT_EQ(code, 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["result"], "error");
}

// A seeded headless play of a fixture level repeats exactly: the board and the score after every
// shot hash to one stored value. When a rule changes on purpose, print the new value and store it.
#include <gtest/gtest.h>

#include "board/BoardPlayer.h"
#include "support/GameFixture.h"

namespace {

uint64_t Fnv1a(const std::string& s, uint64_t h = 1469598103934665603ull) {
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::vector<BoardPlayer::Action> Script() {
    using K = BoardPlayer::Action::Kind;
    std::vector<BoardPlayer::Action> a;
    for (float deg : {95.f, 70.f, 120.f, 40.f, 150.f, 88.f, 62.f, 110.f}) a.push_back({K::Shot, deg, 0, 0});
    a.push_back({K::Swap, 0, 0, 0});
    a.push_back({K::ShotAt, 0, 7, 5});
    a.push_back({K::ShotAt, 0, 6, 1});
    a.push_back({K::Shot, 30.f, 0, 0});
    return a;
}

uint64_t PlayOnce(const std::string& dataDir, std::string* trace) {
    BoardPlayer player;
    BoardPlayer::Options opt;
    opt.level = std::string(HEXPOP_TEST_DIR) + "/board/levels/determinism.json";
    opt.seed = 20240611;
    opt.dataDir = dataDir;
    std::string error;
    EXPECT_TRUE(player.Start(opt, error)) << error;
    uint64_t h = Fnv1a("start");
    for (const auto& act : Script()) {
        auto out = player.Play(act);
        EXPECT_FALSE(out.contains("stuck")) << act.Describe();
        const std::string step =
            out["board"].dump() + "|" + std::to_string(out["score"].get<int>()) + "|" + out["ready"].dump();
        h = Fnv1a(step, h);
        if (trace) *trace += out.dump() + "\n";
    }
    player.Stop();
    return h;
}

class DeterminismTest : public GameTest {};

}  // namespace

TEST_F(DeterminismTest, ASeededPlayRepeatsExactly) {
    TempDir a, b;
    std::string trace;
    const uint64_t first = PlayOnce(a.str(), &trace);
    const uint64_t second = PlayOnce(b.str(), nullptr);
    EXPECT_EQ(first, second);
    constexpr uint64_t kStored = 16498095433061472448ull;
    EXPECT_EQ(first, kStored) << "new value: " << first << "ull\n" << trace;
}

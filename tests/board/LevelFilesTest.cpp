// The shipped first chapter: every level file agrees with the level plan (type and goal count), uses
// only known kinds, and a plain greedy player (one that never cuts an elf loose) wins it within its
// shots, on more than one seed.
#include "board/BoardFixture.h"
#include "board/ReadyBubble.h"
#include "data/DataManager.h"

namespace {

// Plays the shipped levels 1 to 10 through the real game with a simulated player. EnterShipped
// starts a level with a fixed seed and waits until it can be played; Best then sweeps shot angles
// for a ready bubble, asking DecideLanding where each shot ends, GroupFrom what would join it and
// ElvesDropped what would fall. The test body compares the two ready bubbles and fires the better
// one until the level is won or the shots are gone. The helpers read the live board, so it must be
// settled before each choice.
class LevelFilesTest : public BoardTest {
  protected:
    void EnterShipped(int level, uint64_t seed) {
        hx::Prefs::Close();
        GameOptions opt;
        opt.headless = true;
        opt.dataDir = dir.str();
        opt.seed = seed;
        opt.lang = "en_US";
        opt.level = level;
        ASSERT_TRUE(GameApp::Start(opt));
        // A refused level sets loadFailed, which ends this wait early, so the test fails with the
        // reader's own message and not a timeout.
        ASSERT_TRUE(RunUntil(
            [] {
                return BubbleSpawner::Instance &&
                       (BubbleSpawner::Instance->initEnd || BubbleSpawner::Instance->loadFailed);
            },
            30));
        ASSERT_FALSE(Board()->loadFailed) << LevelManager::Instance()->sLoadError;
        ASSERT_TRUE(RunUntil([] { return PassLevel::bGameStart && BoardPlayer::Settled(); }, 30));
    }

    /// Same-type bubbles the shot would join from `from` (itself included), and the elves among them.
    static std::set<std::pair<int, int>> GroupFrom(Cell from, int type, int& elves) {
        std::vector<Cell> todo{from};
        std::set<std::pair<int, int>> seen{{from.row, from.col}};
        elves = 0;
        while (!todo.empty()) {
            const Cell c = todo.back();
            todo.pop_back();
            for (const Cell& nb : BubbleSpawner::GetAround(c.row, c.col)) {
                BubbleObj* b = At(nb.row, nb.col);
                // The insert stands last because it also marks the cell: a cell of another type,
                // or one that blocks groups, must never enter the returned set.
                if (!b || b->mType != type || b->BlocksGroup() || !seen.insert({nb.row, nb.col}).second)
                    continue;
                if (b->Attributes() >= 100) ++elves;
                todo.push_back(nb);
            }
        }
        return seen;
    }
    /// Elves that would be cut loose (and lost) if `gone` left the board.
    static int ElvesDropped(const std::set<std::pair<int, int>>& gone) {
        // Flood fill of everything still hanging from row 0 once the popped cells are gone. Type
        // does not matter here, since any bubble can hold another.
        std::set<std::pair<int, int>> held;
        std::vector<Cell> todo;
        for (int c = 0; c < 11; ++c)
            if (At(0, c) && !gone.count({0, c})) {
                held.insert({0, c});
                todo.push_back({0, c});
            }
        while (!todo.empty()) {
            const Cell c = todo.back();
            todo.pop_back();
            for (const Cell& nb : BubbleSpawner::GetAround(c.row, c.col))
                if (At(nb.row, nb.col) && !gone.count({nb.row, nb.col}) &&
                    held.insert({nb.row, nb.col}).second)
                    todo.push_back(nb);
        }
        int dropped = 0;
        // Even rows have 11 cells and odd rows 10, so row 3 is scanned over columns 0 to 9.
        for (int r = 0; r < 150; ++r)
            for (int c = 0; c < 11 - r % 2; ++c)
                if (BubbleObj* b = At(r, c);
                    b && b->Attributes() >= 100 && !gone.count({r, c}) && !held.count({r, c}))
                    ++dropped;
        return dropped;
    }

    struct Choice {
        float degrees = 90;
        double value = -1;
    };
    static Choice Best(BubbleObj* shot) {
        Choice best;
        auto* rb = shot->GetComponent<ReadyBubble>();
        // Both ready bubbles are measured from the first slot, because the second one is swapped
        // into it before it is fired.
        const hx::Vec3 from = Board()->ready_1->gameObject->transform.position();
        for (float deg = 18; deg <= 162; deg += 0.5f) {
            const float rad = deg * 3.14159265f / 180.f;
            const hx::Vec3 dir{std::cos(rad), std::sin(rad), 0};
            const ReadyBubble::Landing l = rb->DecideLanding(from, dir, false, 0, {});
            if (!BubbleSpawner::IsValidPos(l.row, l.col) || At(l.row, l.col)) continue;
            int elves = 0;
            const auto group = GroupFrom({l.row, l.col}, shot->mType, elves);
            const int n = static_cast<int>(group.size());
            // Pop elves first, then big groups, and never cut an elf loose: a fallen elf is lost.
            // A shot that pops nothing at least joins its colour.
            double v = n >= 3 ? 100.0 * elves + n + l.row * 0.01 : (n - 1) * 0.1 + l.row * 0.001;
            // A pop of five with one elf from row 8 scores 100 + 5 + 0.08 = 105.08. If it cuts
            // another elf loose it drops to -894.92, below the starting value of -1, and is not
            // chosen.
            if (n >= 3 && ElvesDropped(group) > 0) v -= 1000;
            if (v > best.value) best = {deg, v};
        }
        return best;
    }
};

}  // namespace

TEST_F(LevelFilesTest, EveryLevelMatchesThePlanAndIsWonByAGreedyPlayer) {
    for (int level = 1; level <= 10; ++level) {
        for (uint64_t seed : {1ull, 2ull}) {
            EnterShipped(level, seed);
            auto* lm = LevelManager::Instance();
            const auto& plan = DataManager::Instance()->dDataLevelTypeAndRemark;
            const std::string id = std::to_string(level);
            EXPECT_EQ(lm->iLevelType, plan.GetInt(id, "type")) << level;
            EXPECT_EQ(lm->iLevelCount, plan.GetInt(id, "sRemark")) << level;
            int elves = 0;
            for (const auto& b : lm->LTbubble) {
                EXPECT_TRUE(BubbleKinds::Has(b.key)) << level << " " << b.key;
                if (BubbleKinds::Get(b.key).attributes >= 100) ++elves;
            }
            EXPECT_GE(elves, lm->iLevelCount) << level;
            int shots = 0;
            while (!PassLevel::bWin && lm->iBubbleCount > 0 && shots < 80) {
                const Choice one = Best(Board()->ready_1.get());
                const Choice two = Board()->ready_2 ? Best(Board()->ready_2.get()) : Choice{};
                // The margin of 1 keeps tiny gains from causing a swap, while a pop of three (3 or
                // more) beats a shot that only joins one bubble (about 0.1). A missing second
                // bubble counts as -1 and can never pass, since no choice is valued below -1.
                if (two.value > one.value + 1) {
                    const hx::Vec2 p =
                        hx::Camera::main->WorldToScreenPoint(Board()->ready2->transform.position().xy());
                    Touch(p);
                    // The swap has to finish before the shot, or the angle worked out for the
                    // second bubble would be used on the first.
                    Settle();
                    ShootAngle(two.degrees);
                } else {
                    ShootAngle(one.degrees);
                }
                ++shots;
                ASSERT_TRUE(BoardPlayer::Settled()) << level;
            }
            EXPECT_TRUE(PassLevel::bWin)
                << "level " << level << " seed " << seed << ": " << shots << " shots, "
                << PassLevel::action->iNowMubiaoTmpCount << " of " << lm->iLevelCount << " elves";
            GameApp::ResetGameState();
            // Each round ends with the store open again, because the next EnterShipped begins by
            // closing it.
            ASSERT_TRUE(hx::Prefs::Open(GameApp::DatabasePath(dir.str())).ok);
        }
    }
}

// The shipped first chapter: every level file agrees with the level plan (type and goal count), uses
// only known kinds, and a plain greedy player wins it within its shots, on more than one seed.
#include "board/BoardFixture.h"
#include "board/ReadyBubble.h"
#include "data/DataManager.h"

namespace {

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
        ASSERT_TRUE(RunUntil(
            [] {
                return BubbleSpawner::Instance &&
                       (BubbleSpawner::Instance->initEnd || BubbleSpawner::Instance->loadFailed);
            },
            30));
        ASSERT_FALSE(Board()->loadFailed) << LevelManager::Instance()->sLoadError;
        ASSERT_TRUE(RunUntil([] { return PassLevel::bGameStart && BoardPlayer::Settled(); }, 30));
    }

    /// Same-type bubbles the shot would join from `from` (itself included).
    static int GroupFrom(Cell from, int type, int& elves) {
        std::vector<Cell> todo{from};
        std::set<std::pair<int, int>> seen{{from.row, from.col}};
        int n = 1;
        elves = 0;
        while (!todo.empty()) {
            const Cell c = todo.back();
            todo.pop_back();
            for (const Cell& nb : BubbleSpawner::GetAround(c.row, c.col)) {
                BubbleObj* b = At(nb.row, nb.col);
                if (!b || b->mType != type || b->BlocksGroup() || !seen.insert({nb.row, nb.col}).second)
                    continue;
                ++n;
                if (b->Attributes() >= 100) ++elves;
                todo.push_back(nb);
            }
        }
        return n;
    }

    struct Choice {
        float degrees = 90;
        double value = -1;
    };
    static Choice Best(BubbleObj* shot) {
        Choice best;
        auto* rb = shot->GetComponent<ReadyBubble>();
        const hx::Vec3 from = Board()->ready_1->gameObject->transform.position();
        for (float deg = 18; deg <= 162; deg += 0.5f) {
            const float rad = deg * 3.14159265f / 180.f;
            const hx::Vec3 dir{std::cos(rad), std::sin(rad), 0};
            const ReadyBubble::Landing l = rb->DecideLanding(from, dir, false, 0, {});
            if (!BubbleSpawner::IsValidPos(l.row, l.col) || At(l.row, l.col)) continue;
            int elves = 0;
            const int n = GroupFrom({l.row, l.col}, shot->mType, elves);
            // Pop elves first, then big groups; a shot that pops nothing at least joins its colour.
            const double v = n >= 3 ? 100.0 * elves + n + l.row * 0.01 : (n - 1) * 0.1 + l.row * 0.001;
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
                if (two.value > one.value + 1) {
                    const hx::Vec2 p =
                        hx::Camera::main->WorldToScreenPoint(Board()->ready2->transform.position().xy());
                    Touch(p);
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
            ASSERT_TRUE(hx::Prefs::Open(GameApp::DatabasePath(dir.str())).ok);
        }
    }
}

// Fly levels: the path costs and the open-list choice, "no path" for a target that cannot be
// reached, the target search's climb and column order, the boxed elf that flies out through a gap
// and wins at row 0, and the deadline that drops bubbles at their first or second touch.
#include "board/BoardFixture.h"
#include "board/FindPath.h"
#include "board/Grid.h"
#include "engine/Physics2D.h"
#include "hud/FlyBg.h"

namespace {

class FlyTest : public BoardTest {
  protected:
    void SetUp() override {
        BoardTest::SetUp();
        Record();
        EnterAndStart(FixtureLevel("fly"));
        ASSERT_TRUE(LevelManager::Instance()->bflylevel);
    }
    static BubbleObj* Elf() { return Board()->BubbleFlyObj.get(); }
    /// Empties every cell of the board.
    void ClearBoard() {
        for (int r = 0; r < 150; ++r)
            for (int c = 0; c < 11; ++c)
                if (BubbleObj* b = At(r, c)) b->RemoveBubble(true, 0, false, true);
        Frames(2);
        Grid::action->IEUpdate();
    }
    static void Wall(int r, int c) {
        if (!At(r, c)) Place("H", r, c);
    }
};

}  // namespace

TEST_F(FlyTest, StraightStepsCostTenAndDiagonalOnesFourteen) {
    Grid::NodeItem a, b;
    a.x = 3, a.y = 3;
    struct Case {
        int x, y, cost;
    } cases[] = {{3, 4, 10}, {4, 3, 10}, {4, 4, 14}, {6, 4, 34}, {0, 7, 14 * 3 + 10}};
    for (const Case& c : cases) {
        b.x = c.x, b.y = c.y;
        EXPECT_EQ(FindPath::getDistanceNodes(a, b), c.cost) << c.x << "," << c.y;
    }
}

TEST_F(FlyTest, ThePathSearchFindsAWayRoundAWallAndGivesUpOnAClosedCell) {
    ClearBoard();
    // A wall across row 20 with one gap at column 9.
    for (int c = 0; c < 11; ++c)
        if (c != 9) Wall(20, c);
    Grid::action->IEUpdate();
    FindPath* f = FindPath::action;
    EXPECT_TRUE(f->FindingPath(24, 2, 16, 2, true));
    ASSERT_FALSE(FindPath::bpath);
    f->FindingPath(24, 2, 16, 2, false);
    ASSERT_TRUE(FindPath::bpath);
    EXPECT_EQ(Grid::Tx, 16);
    EXPECT_EQ(Grid::Ty, 2);
    // The way goes through the gap.
    bool throughGap = false;
    for (const hx::Vec3& w : Grid::Twaypoints)
        throughGap |= std::fabs(w.y - BubbleSpawner::GetPosByRowAndCol(20, 9).y) < 0.01f &&
                      std::fabs(w.x - BubbleSpawner::GetPosByRowAndCol(20, 9).x) < 0.01f;
    EXPECT_TRUE(throughGap);
    FindPath::bpath = false;
    // Closing the gap: the search runs out of open cells and says so.
    Wall(20, 9);
    Grid::action->IEUpdate();
    EXPECT_FALSE(f->FindingPath(24, 2, 16, 2, true));
    EXPECT_GT(f->lastExpanded, 100);
    EXPECT_FALSE(f->FindingPath(24, 2, 16, 2, false));
    EXPECT_FALSE(FindPath::bpath);
}

TEST_F(FlyTest, TheTargetIsTheHighestReachableCellNearestTheMiddle) {
    ClearBoard();
    // The elf at (6, 5) under a ceiling at row 2 with two holes: (2, 3) and (2, 8).
    for (int c = 0; c < 11; ++c)
        if (c != 3 && c != 8) Wall(2, c);
    for (int c = 0; c < 11; ++c) Wall(1, c);
    Grid::action->IEUpdate();
    const Cell t = RemoveController::Instance->FindOverPos(Elf());
    // Row 2 is the highest reachable row; of its two free cells, 3 comes before 8 in 5, 4, 6, 3, 7, 2, 8.
    EXPECT_EQ(t, (Cell{2, 3}));
}

TEST_F(FlyTest, ABoxedElfWaitsAndAGapSendsItUpToWin) {
    BubbleObj* elf = Elf();
    ASSERT_NE(elf, nullptr);
    // Boxed in, the elf has looked once and stays where it is.
    RunUntil([] { return false; }, 1.2);
    EXPECT_EQ(elf->mBubbleData.row, 6);
    EXPECT_FALSE(FindPath::bpath);
    EXPECT_FALSE(RemoveController::Instance->binit);
    // The red column above the elf goes: within half a second the elf finds the way out.
    ShootAt(6, 5, false);
    ASSERT_TRUE(RunUntil([] { return FindPath::bpath; }, 5));
    EXPECT_EQ(Grid::Tx, 0);
    // A way out at row 0 wins as the flight starts, before the elf is there.
    ASSERT_TRUE(RunUntil([] { return PassLevel::bWin; }, 3));
    EXPECT_TRUE(FindPath::bpath2);
    EXPECT_GT(elf->mBubbleData.row, 0);
    ASSERT_TRUE(RunUntil([] { return !FindPath::bpath2; }, 10));
    EXPECT_EQ(elf->mBubbleData.row, 0);
    EXPECT_EQ(MapMoveSpawner::Instance->BubbleFlyObjrow, 0);
    ASSERT_TRUE(RunUntil([] { return !PassLevel::action->sResult.empty(); }, 30));
    EXPECT_EQ(PassLevel::action->sResult, "WinPanmove");
    EXPECT_EQ(PassLevel::action->mubiaoCountText->text, "1/1");
}

TEST_F(FlyTest, TheDeadlineDropsLevelBubblesAtOnceAndStuckShotsAtTheSecondTouch) {
    ASSERT_TRUE(FlyBg::action && FlyBg::action->shown());
    auto* band = FlyBg::action->GetComponent<hx::Collider2D>();
    ShootAngle(75);  // the first shot: the deadline is live from now on
    BubbleObj* fromFile = At(5, 0);
    ASSERT_TRUE(fromFile && fromFile->bflyobjstate);
    fromFile->OnTriggerEnter2D(band);
    EXPECT_TRUE(fromFile->isFall);
    BubbleObj* shot = Place("A", 8, 3);
    shot->bflyobjstate = false;  // a shot that stuck comes unarmed
    shot->OnTriggerEnter2D(band);
    EXPECT_FALSE(shot->isFall);
    EXPECT_TRUE(shot->bflyobjstate);
    shot->OnTriggerEnter2D(band);
    EXPECT_TRUE(shot->isFall);
    Settle();
}

TEST_F(FlyTest, TheBandMeetsTheBubblesTheCameraBringsDownOntoIt) {
    ShootAngle(75);
    // Bring the band up over row 5: its bubbles came with the level, so they drop at once.
    hx::GameObject* band = FlyBg::action->gameObject;
    const float rowY = Board()->AnchorPos(5, 0).y;
    const float camY = hx::Camera::main->transform->position().y;
    band->transform.localPosition.y = rowY - camY - 0.1f;
    hx::Ref<BubbleObj> b = At(5, 0);
    ASSERT_TRUE(RunUntil([&] { return !b || b->isFall; }, 2));
    Settle();
}

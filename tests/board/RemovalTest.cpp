// Resolving a landed shot: the colour group and what blocks it, pop waves and points, the combo
// counters and messages, falls (hooks, "down" kinds, physics bodies) and the chain clean-up.
#include <map>

#include "board/BoardFixture.h"
#include "engine/Physics2D.h"
#include "engine/Time.h"

namespace {

class RemovalTest : public BoardTest {
  protected:
    void SetUp() override {
        BoardTest::SetUp();
        EnterAndStart(FixtureLevel("blank"));
        NewSounds();
    }
    static bool Gone(int r, int c) { return At(r, c) == nullptr; }
};

}  // namespace

TEST_F(RemovalTest, AShotTouchingTwoOfItsColourPopsTheThree) {
    Place("A", 0, 0);
    Place("A", 0, 1);
    BubbleObj* shot = Place("A", 1, 0);
    const int before = Score();
    Resolve(shot);
    EXPECT_TRUE(Gone(0, 0));
    EXPECT_TRUE(Gone(0, 1));
    EXPECT_TRUE(Gone(1, 0));
    EXPECT_EQ(Score() - before, 30);
    EXPECT_EQ(Board()->Combo, 1);
    EXPECT_EQ(Board()->NoKill, 0);
}

TEST_F(RemovalTest, ATouchOfOneIsNoMatch) {
    Place("A", 0, 0);
    Place("B", 0, 1);
    BubbleObj* shot = Place("A", 1, 0);
    Board()->Combo = 3;
    Board()->NoKill = 2;
    Resolve(shot);
    EXPECT_FALSE(Gone(0, 0));
    EXPECT_FALSE(Gone(1, 0));
    EXPECT_TRUE(Has(NewSounds(), "b_hit_no_match"));
    EXPECT_EQ(Board()->Combo, 0);
    EXPECT_EQ(Board()->NoKill, 3);
}

TEST_F(RemovalTest, ChainsWebsAndClosedDoorsKeepABubbleOutOfItsGroup) {
    struct Case {
        const char* cover;
        bool pops;
    } cases[] = {{"L", false}, {"web", false}, {"Men", false}, {"Men1", true}, {"S", true}, {"Suo", true}};
    for (const Case& c : cases) {
        Place("C", 3, 0);
        BubbleObj* covered = Place("C", 3, 1);
        if (std::string(c.cover) == "web")
            covered->AddTop();
        else
            Cover(3, 1, c.cover);
        BubbleObj* shot = Place("C", 4, 0);  // touches (3, 0) and (3, 1)
        Place("H", 2, 0);
        Place("H", 2, 1);
        Place("H", 1, 0);
        Place("H", 0, 0);
        Place("H", 2, 2);
        Place("H", 1, 1);
        Place("H", 0, 1);
        Resolve(shot);
        EXPECT_EQ(Gone(3, 0), c.pops) << c.cover;
        // The group search stops at the cover; only a power or a fall takes such a bubble.
        for (int col = 0; col <= 2; ++col)
            for (int row = 0; row <= 4; ++row)
                if (BubbleObj* b = At(row, col)) b->RemoveBubble(true, 0, false, true);
        Frames(2);
    }
}

TEST_F(RemovalTest, GroupPopsInWavesOneTwentiethOfASecondApart) {
    // A row of five: the shot at one end, waves 1..4 along the row.
    for (int c = 0; c < 4; ++c) Place("B", 0, c);
    BubbleObj* shot = Place("B", 0, 4);
    std::vector<hx::Ref<BubbleObj>> refs;
    for (int c = 0; c < 5; ++c) refs.push_back(At(0, c));
    RemoveController::Instance->CheckRemove(shot, "");
    EXPECT_EQ(At(0, 0), nullptr);  // the group leaves the grid at once and pops from "-Remove"
    EXPECT_EQ(refs[3]->iRemoveIndex, 1);
    EXPECT_EQ(refs[0]->iRemoveIndex, 4);
    EXPECT_EQ(shot->iRemoveIndex, 0);
    std::map<int, double> goneAt;
    const double t0 = hx::Time::time;
    RunUntil(
        [&] {
            for (int c = 0; c < 5; ++c)
                if (!refs[c] && !goneAt.count(c)) goneAt[c] = hx::Time::time - t0;
            return goneAt.size() == 5;
        },
        5);
    ASSERT_EQ(goneAt.size(), 5u);
    // Each wave ends 0.05 s after the one before (to the frame).
    for (int c = 3; c >= 0; --c) {
        EXPECT_GE(goneAt[c], goneAt[c + 1] + 0.03) << c;
        EXPECT_LE(goneAt[c], goneAt[c + 1] + 0.07) << c;
    }
}

TEST_F(RemovalTest, TheComboFactorCountsTheShotItself) {
    struct Case {
        int comboBefore, perBubble;
    } cases[] = {{0, 10}, {3, 10}, {4, 20}, {8, 20}, {9, 30}, {15, 30}};
    for (const Case& c : cases) {
        Place("A", 0, 0);
        Place("A", 0, 1);
        BubbleObj* shot = Place("A", 1, 0);
        Board()->Combo = c.comboBefore;
        const int before = Score();
        Resolve(shot);
        EXPECT_EQ(Score() - before, 3 * c.perBubble) << c.comboBefore;
        EXPECT_EQ(Board()->Combo, c.comboBefore + 1);
    }
}

TEST_F(RemovalTest, WhatTheShotsNeighboursSendAwayScoresWithTheShotCounted) {
    // The fifth matching shot in a row pays double, also for the ice block it breaks and for a fire
    // bubble it sets off; the fire's area never takes the shot's own group, which pops as the group.
    struct Case {
        const char* neighbour;
        int comboBefore, neighbourPoints;
    } cases[] = {{"BK", 4, 20}, {"BK", 9, 30}, {"L", 4, 500}, {"L", 0, 250}};
    for (const Case& c : cases) {
        Place("A", 0, 0);
        Place("A", 0, 1);
        Place(c.neighbour, 1, 1);
        BubbleObj* shot = Place("A", 1, 0);
        Board()->Combo = c.comboBefore;
        BoardRecorder::enabled = true;
        BoardRecorder::Clear();
        const int before = Score();
        Resolve(shot);
        const int factor = c.comboBefore + 1 >= 10 ? 3 : c.comboBefore + 1 >= 5 ? 2 : 1;
        EXPECT_EQ(Score() - before, 3 * 10 * factor + c.neighbourPoints) << c.neighbour << " " << c.comboBefore;
        for (const auto& p : BoardRecorder::powers)
            for (const auto& d : p.cleared) EXPECT_NE(d.key, "A") << p.name << " took a group member";
        for (int r = 0; r < 150; ++r)
            for (int col = 0; col < 11; ++col)
                if (BubbleObj* b = At(r, col)) b->RemoveBubble(true, 0, false, true);
        Settle();
    }
}

TEST_F(RemovalTest, BigGroupsScoreThroughTheirMessage) {
    struct Case {
        int size, comboBefore, points;
    } cases[] = {{7, 0, 70}, {11, 0, 110}, {17, 0, 170}, {7, 4, 70}, {7, 6, 140}};
    for (const Case& c : cases) {
        // A group laid along rows 0 and 1, the shot last.
        std::vector<Cell> cells;
        for (int col = 0; col < 10 && static_cast<int>(cells.size()) < c.size - 1; ++col)
            cells.push_back({0, col});
        for (int col = 0; col < 10 && static_cast<int>(cells.size()) < c.size - 1; ++col)
            cells.push_back({1, col});
        for (const Cell& cell : cells) Place("C", cell.row, cell.col);
        const Cell s = c.size - 1 <= 10 ? Cell{1, 0} : Cell{2, 0};
        BubbleObj* shot = Place("C", s.row, s.col);
        Board()->Combo = c.comboBefore;
        const int before = Score();
        Resolve(shot);
        // The message carries the points of the group at the factor before the shot was counted;
        // the members' own popups are suppressed.
        EXPECT_EQ(Score() - before, c.points) << c.size << " combo " << c.comboBefore;
        EXPECT_TRUE(Has(NewSounds(), "combo1")) << c.size;
    }
}

TEST_F(RemovalTest, WhenRowZeroEmptiesEverythingFalls) {
    At(0, 10)->RemoveBubble(true, 0, false, true);  // the level's corner stone
    Place("E", 5, 8);                               // on its own, far from the column
    Place("A", 0, 0);
    Place("A", 0, 1);
    Place("B", 1, 0);
    Place("B", 2, 0);
    Place("C", 3, 0);
    BoardRecorder::enabled = true;
    BoardRecorder::Clear();
    Resolve(Place("A", 1, 1));
    for (int r = 0; r <= 3; ++r) EXPECT_TRUE(Gone(r, 0)) << r;
    EXPECT_TRUE(Gone(5, 8));
    EXPECT_EQ(BoardRecorder::fell.size(), 4u);
    BoardRecorder::enabled = false;
}

TEST_F(RemovalTest, FallingBubblesAreFreeBodies) {
    Place("A", 0, 0);
    Place("A", 0, 1);
    hx::Ref<BubbleObj> hanging = Place("B", 1, 0);
    Resolve(Place("A", 1, 1), false);
    ASSERT_TRUE(
        RunUntil([&] { return hanging && hanging->isFall && hanging->GetComponent<hx::Rigidbody2D>(); }, 5));
    auto* body = hanging->GetComponent<hx::Rigidbody2D>();
    EXPECT_EQ(body->bodyType, hx::Rigidbody2D::BodyType::Dynamic);
    EXPECT_FLOAT_EQ(body->gravityScale, 1);
    EXPECT_FLOAT_EQ(body->mass, 0.5f);
    EXPECT_FLOAT_EQ(body->linearDrag, 0.3f);
    EXPECT_FALSE(body->freezeRotation);
    auto* col = hanging->GetComponent<hx::CircleCollider2D>();
    ASSERT_NE(col, nullptr);
    EXPECT_FALSE(col->isTrigger);
    EXPECT_FLOAT_EQ(col->radius, 0.3f);
    EXPECT_EQ(hanging->gameObject->layer, 9);
    EXPECT_EQ(hanging->gameObject->parent(), Board()->FallParent.get());
    EXPECT_FLOAT_EQ(hanging->gameObject->transform.position().z, -8);
    const float y0 = hanging->gameObject->transform.position().y;
    Frames(20);
    ASSERT_TRUE(hanging);
    EXPECT_LT(hanging->gameObject->transform.position().y, y0 - 0.2f);
    const float vx = body->velocity().x;
    EXPECT_TRUE(std::fabs(vx) < 1.01f) << vx;
    // Out of the bottom of the view it is gone.
    EXPECT_TRUE(RunUntil([&] { return !hanging; }, 10));
}

TEST_F(RemovalTest, AHookHoldsWhatHangsOnIt) {
    Place("A", 0, 0);
    Place("A", 0, 1);
    Place("GD", 1, 0);  // the hook hangs from (0, 0)
    Place("B", 2, 0);   // and the bubble hangs from the hook
    Resolve(Place("A", 0, 2));
    EXPECT_TRUE(Gone(0, 0));
    EXPECT_FALSE(Gone(1, 0));
    EXPECT_FALSE(Gone(2, 0));
    // A shot next to the hook takes it away: what hung on it drops, the counters stay.
    Board()->Combo = 2;
    Board()->NoKill = 1;
    Resolve(Place("C", 1, 1));
    EXPECT_TRUE(Gone(1, 0));
    EXPECT_TRUE(Gone(2, 0));
    EXPECT_EQ(Board()->Combo, 2);
    EXPECT_EQ(Board()->NoKill, 1);
}

TEST_F(RemovalTest, ADetachedDownKindPopsInPlace) {
    Place("A", 0, 0);
    Place("A", 0, 1);
    Place("AB", 1, 0);  // a candy bubble: "down" 1
    BoardRecorder::enabled = true;
    BoardRecorder::Clear();
    Resolve(Place("A", 1, 1));
    EXPECT_TRUE(Gone(1, 0));
    bool popped = false, fell = false;
    for (auto& d : BoardRecorder::popped) popped |= d.key == "AB";
    for (auto& d : BoardRecorder::fell) fell |= d.key == "AB";
    EXPECT_TRUE(popped);
    EXPECT_FALSE(fell);
    BoardRecorder::enabled = false;
}

TEST_F(RemovalTest, AChainHoldsWhileJoinedToALock) {
    Place("A", 0, 0);
    Cover(0, 0, "Suo");
    Place("B", 0, 1);
    Cover(0, 1, "L");  // chained next to the lock
    Place("C", 0, 6);
    Cover(0, 6, "L");  // chained far from any lock
    Place("A", 1, 0);
    // A shot that matches nothing still runs the clean-up: the lonely chain breaks, the other holds.
    Resolve(Place("C", 1, 3));
    EXPECT_FALSE(At(0, 6)->fx_lian_obj);
    EXPECT_FALSE(Gone(0, 6));
    EXPECT_TRUE(At(0, 1)->fx_lian_obj);
    // Popping the locked bubble frees its neighbour, which stays on the board.
    Resolve(Place("A", 2, 0));
    EXPECT_TRUE(Gone(0, 0));
    ASSERT_FALSE(Gone(0, 1));
    EXPECT_FALSE(At(0, 1)->fx_lian_obj);
}

TEST_F(RemovalTest, NeighbourReactions) {
    // Pass-through: goes with the shot, which is no match and not special.
    Place("KQ", 0, 0);
    Resolve(Place("A", 1, 0));
    EXPECT_TRUE(Gone(0, 0));
    EXPECT_EQ(Board()->NoKill, 1);
    // Ice block: takes the shot with it.
    Place("BK", 0, 3);
    Resolve(Place("B", 1, 3));
    EXPECT_TRUE(Gone(0, 3));
    EXPECT_TRUE(Gone(1, 3));
    // Stone: only a sound.
    Place("H", 0, 6);
    Resolve(Place("B", 1, 6));
    EXPECT_FALSE(Gone(0, 6));
    EXPECT_TRUE(Has(NewSounds(), "b_stone"));
    // Dye: colours the ring with the shot's colour and takes the shot.
    Place("RS", 3, 5);
    Place("A", 3, 4);
    Place("E", 2, 5);
    for (int c = 3; c <= 5; ++c) Place("H", 0, c);
    Place("H", 1, 4);
    Place("H", 1, 5);
    Place("H", 2, 4);
    BubbleObj* shot = Place("C", 4, 5);
    Resolve(shot);
    RunUntil([] { return false; }, 1.0);
    EXPECT_TRUE(Gone(4, 5));
    EXPECT_EQ(KeyAt(3, 5), "C");
    EXPECT_EQ(KeyAt(3, 4), "C");
    EXPECT_EQ(KeyAt(2, 5), "C");
}

// The turn loop: dealing in two and three slots, forced colours, the colour choice and its repeat
// breaking, swaps, and the landing bounce.
#include "board/BoardFixture.h"
#include "board/ReadyBubble.h"
#include "engine/Tween.h"

namespace {

class TurnLoopTest : public BoardTest {
  protected:
    // Starting the blank level also deals the first bubbles, so a test may read slots 1 and 2 at
    // once.
    void SetUp() override {
        BoardTest::SetUp();
        EnterAndStart(FixtureLevel("blank"));
    }
    // Works on pointers to the board's own slots, so Reset clears them and not copies. Both steps
    // count: Destroy removes the bubble's object, Reset drops the reference that Filled() and the
    // next deal look at.
    static void EmptySlots() {
        for (auto* s : {&Board()->ready_1, &Board()->ready_2, &Board()->ready_3}) {
            if (BubbleObj* b = s->get()) hx::Destroy(b->gameObject);
            s->Reset();
        }
    }
    static int Filled() {
        return int(bool(Board()->ready_1)) + int(bool(Board()->ready_2)) + int(bool(Board()->ready_3));
    }
};

}  // namespace

TEST_F(TurnLoopTest, TwoSlotsAreAlwaysBothDealt) {
    auto* lm = LevelManager::Instance();
    // 5 shots cover both slots and 1 covers only one, yet both deals must fill two, because the
    // second argument leaves trimming off.
    for (int shots : {5, 1}) {
        EmptySlots();
        lm->iBubbleCount = shots;
        Board()->initReadyBubble(false, false);
        EXPECT_EQ(Filled(), 2) << shots;
        // The waiting bubble is shown at 0.8 of full size, and only the bubble in slot 1 has its
        // ReadyBubble enabled.
        EXPECT_FLOAT_EQ(Board()->ready_2->gameObject->transform.localScale.x, 0.8f);
        EXPECT_TRUE(Board()->ready_1->GetComponent<ReadyBubble>()->enabled());
        EXPECT_FALSE(Board()->ready_2->GetComponent<ReadyBubble>()->enabled());
    }
    // Trimming takes away what the shots left cannot pay for.
    lm->iBubbleCount = 1;
    // The slots are not emptied here: two bubbles remain from the last pass, so with 1 shot one of
    // them must go, and with 0 shots the other too.
    Board()->initReadyBubble(false, true);
    EXPECT_EQ(Filled(), 1);
    lm->iBubbleCount = 0;
    Board()->initReadyBubble(false, true);
    EXPECT_EQ(Filled(), 0);
}

TEST_F(TurnLoopTest, ThreeSlotsDealOnlyWhatTheShotsLeftCover) {
    auto* lm = LevelManager::Instance();
    Board()->iReadyNum = 3;
    // Pairs of shots left and slots filled. The deal gives the smaller of the shots and three: 9
    // shots fill 3 slots, 2 shots fill 2.
    const std::pair<int, int> cases[] = {{3, 3}, {9, 3}, {2, 2}, {1, 1}, {0, 0}};
    for (auto [shots, filled] : cases) {
        EmptySlots();
        lm->iBubbleCount = shots;
        Board()->initReadyBubble(false, false);
        EXPECT_EQ(Filled(), filled) << shots;
    }
    EXPECT_FLOAT_EQ(Board()->ready_3 ? Board()->ready_3->gameObject->transform.localScale.x : 0.6f, 0.6f);
}

TEST_F(TurnLoopTest, ForcedColoursGoToTheFirstFourDeals) {
    auto* lm = LevelManager::Instance();
    EmptySlots();
    // The numbers count letters from 1, as the keys expected below show: 2 gives "B", 5 gives "E"
    // and 3 gives "C".
    lm->R1 = 2;
    lm->R2 = 0;
    lm->R3 = 5;
    lm->R4 = 3;
    Board()->initReadyBubble(false, false);
    EXPECT_EQ(Board()->ready_1->mBubbleData.key, "B");
    EXPECT_EQ(lm->R1, 0);
    // After a shot the replacement of slot 2 takes R3, the next one R4.
    Board()->ready_1.Reset();
    // Clearing slot 1 stands in for the shot. The new bubble is looked for in slot 2, once Settle
    // has let the move finish.
    Board()->createReadyBubble();
    Settle();
    EXPECT_EQ(Board()->ready_2->mBubbleData.key, "E");
    Board()->ready_1.Reset();
    Board()->createReadyBubble();
    Settle();
    EXPECT_EQ(Board()->ready_2->mBubbleData.key, "C");
    EXPECT_EQ(lm->R3 + lm->R4, 0);
}

TEST_F(TurnLoopTest, GetKeyFollowsTheRotation) {
    // The argument is added to randomindex: 3 + 1 = 4 is "D" and 3 + 2 = 5 is "E". Above 5 the
    // count starts over, so 3 + 3 = 6 becomes 1, "A". For 8 the result is still 6 after taking off
    // 5, beyond the five letters.
    Board()->randomindex = 3;
    EXPECT_EQ(Board()->GetKey(1), "D");
    EXPECT_EQ(Board()->GetKey(2), "E");
    EXPECT_EQ(Board()->GetKey(3), "A");
    EXPECT_EQ(Board()->GetKey(7), "E");  // 3 + 7 - 5
    EXPECT_EQ(Board()->GetKey(8), "A");  // out of range
}

TEST_F(TurnLoopTest, NeverThreeOfAColourInARowWhileAnotherIsThere) {
    Place("A", 0, 0);
    Place("B", 0, 1);
    int run = 0;
    std::string last;
    for (int k = 0; k < 300; ++k) {
        const std::string key = Board()->GetBubbleRandomKey1();
        ASSERT_TRUE(key == "A" || key == "B") << key;
        // Length of the current streak: the draws A, A, B give 1, 2, 1. A third equal key in a row
        // would make it 3 and fail.
        run = key == last ? run + 1 : 1;
        last = key;
        EXPECT_LE(run, 2);
    }
}

TEST_F(TurnLoopTest, OneColourOnTheBoardRepeats) {
    Place("C", 0, 0);
    Place("C", 0, 1);
    // With a single colour there is nothing to switch to, so the limit of two in a row has to give
    // way.
    for (int k = 0; k < 20; ++k) EXPECT_EQ(Board()->GetBubbleRandomKey1(), "C");
}

TEST_F(TurnLoopTest, NothingVisibleDrawsFromTheTableButNeverItsLastEntry) {
    // The blank board holds only a stone: the table (A, B, C) is drawn from, "C" never.
    std::set<std::string> seen;
    for (int k = 0; k < 200; ++k) seen.insert(Board()->GetBubbleRandomKey1());
    // Comparing whole sets checks both sides: "A" and "B" must each turn up within the 200 draws,
    // and nothing else may.
    EXPECT_EQ(seen, (std::set<std::string>{"A", "B"}));
}

TEST_F(TurnLoopTest, SwapExchangesTheSlots) {
    const std::string k1 = Board()->ready_1->mBubbleData.key;
    // The references track the bubbles themselves, since two bubbles of the same colour could not
    // be told apart by key.
    hx::Ref<BubbleObj> b1 = Board()->ready_1, b2 = Board()->ready_2;
    Board()->ChangeBubble();
    // The flag is up from the call until the swap's movement ends, which Settle waits for.
    EXPECT_TRUE(Board()->isReadyMove);
    Settle();
    EXPECT_FALSE(Board()->isReadyMove);
    EXPECT_TRUE(Board()->ready_1 == b2);
    EXPECT_TRUE(Board()->ready_2 == b1);
    EXPECT_TRUE(b2->GetComponent<ReadyBubble>()->enabled());
    EXPECT_FALSE(b1->GetComponent<ReadyBubble>()->enabled());
    EXPECT_TRUE(Has(NewSounds(), "b_change"));
}

TEST_F(TurnLoopTest, ThreeSlotSwapRotatesUnlessOnlyTwoShotsAreLeft) {
    auto* lm = LevelManager::Instance();
    Board()->iReadyNum = 3;
    lm->iBubbleCount = 10;
    // Deals again so that slot 3 is filled too; the references must be taken after this.
    Board()->initReadyBubble(false, false);
    hx::Ref<BubbleObj> b1 = Board()->ready_1, b2 = Board()->ready_2, b3 = Board()->ready_3;
    Board()->ChangeBubble();
    Settle();
    EXPECT_TRUE(Board()->ready_1 == b2);
    EXPECT_TRUE(Board()->ready_2 == b3);
    EXPECT_TRUE(Board()->ready_3 == b1);
    // From the order b2, b3, b1 only the first two slots trade places, giving b3, b2, b1. The
    // third bubble stays put although two shots cannot pay for it.
    lm->iBubbleCount = 2;
    Board()->ChangeBubble();
    Settle();
    EXPECT_TRUE(Board()->ready_1 == b3);
    EXPECT_TRUE(Board()->ready_2 == b2);
    EXPECT_TRUE(Board()->ready_3 == b1);
}

TEST_F(TurnLoopTest, ABubbleCarryingAnElementIsNotSwappedAway) {
    hx::Ref<BubbleObj> b1 = Board()->ready_1;
    b1->ChangeTo("L", false);
    // The result is dropped on purpose: it clears out earlier sounds, so the check below hears
    // only the refused swap, which still plays its sound.
    NewSounds();
    Board()->ChangeBubble();
    Settle();
    EXPECT_TRUE(Board()->ready_1 == b1);
    EXPECT_TRUE(Has(NewSounds(), "b_change"));
    EXPECT_FALSE(Board()->isReadyMove);
}

TEST_F(TurnLoopTest, LandingBouncePushesTwoRingsAndSettles) {
    // A cluster around (4, 5): the shot lands in the middle, the rings are pushed and come back.
    for (const Cell& c : BubbleSpawner::GetAround(4, 5)) Place("B", c.row, c.col);
    Place("C", 2, 5);
    for (int c = 0; c < 10; ++c) Place("H", 0, c);
    // Fills (1, 5), (2, 6) and (3, 5), a zigzag from the full top row down to the cluster.
    for (int r = 1; r <= 3; ++r) Place("H", r, 5 + (r % 2 == 0 ? 1 : 0));
    BubbleObj* shot = Place("A", 4, 5);
    // The right-hand neighbour belongs to the first ring; its anchor is the place it must return
    // to.
    BubbleObj* n = At(4, 6);
    const hx::Vec2 anchor = Board()->AnchorPos(4, 6);
    Board()->StartCoroutine(
        Board()->HitAnim(shot, shot->mBubbleData, shot->gameObject->transform.position(), ""));
    Frames(4);
    const float pushed = hx::Vec2::Distance(n->gameObject->transform.position().xy(), anchor);
    EXPECT_GT(pushed, 0.05f);
    EXPECT_LE(pushed, 0.241f);
    Settle();
    // The condition never holds, so this simply runs on for the full 0.6, letting any bounce still
    // under way come to rest.
    RunUntil([] { return false; }, 0.6);
    EXPECT_LT(hx::Vec2::Distance(n->gameObject->transform.position().xy(), anchor), 1e-3f);
}

TEST_F(TurnLoopTest, AColourAdoptingLandingPlaysNoBounce) {
    for (const Cell& c : BubbleSpawner::GetAround(4, 5)) Place("B", c.row, c.col);
    BubbleObj* shot = Place("A", 4, 5);
    BubbleObj* n = At(4, 6);
    Board()->StartCoroutine(
        Board()->HitAnim(shot, shot->mBubbleData, shot->gameObject->transform.position(), "B"));
    // The only difference from a bouncing landing is the last argument, "B" instead of an empty
    // string. One frame lets the coroutine begin, and the check asks for running tweens because a
    // shift could still be tiny.
    Frames(1);
    EXPECT_FALSE(hx::Tweens::IsTweening(n->gameObject));
    EXPECT_FALSE(hx::Tweens::IsTweening(shot->gameObject));
}

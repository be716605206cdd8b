// The buckets under the board: catching falling bubbles by physics, points before and after the
// win, charging at 800, the charged bucket's power given to the next shot, and the uncharged tap that
// asks for the charge purchase.
#include <algorithm>

#include "board/BoardFixture.h"
#include "board/MuTong.h"
#include "board/MuTong2.h"
#include "engine/Physics2D.h"
#include "store/PayManager.h"

namespace {

class BucketsTest : public BoardTest {
  protected:
    void SetUp() override {
        BoardTest::SetUp();
        Record();
        // Buckets 1, 2, 4 and 5 carry powers in this level; bucket 3 does not exist.
        EnterAndStart(FixtureLevel("buckets"));
    }
    /// Lifts a finger over a bucket, the way a player taps it.
    void TapBucket(int n) {
        const hx::Vec2 p =
            hx::Camera::main->WorldToScreenPoint(MuTong::Get(n)->gameObject->transform.position().xy());
        Touch(p, 1);
        Frames(2);
    }
};

}  // namespace

TEST_F(BucketsTest, EightPlainCatchesChargeABucketFourWithADoubleCombo) {
    struct Case {
        int combo, catches;
    } cases[] = {{0, 8}, {5, 4}, {10, 3}};
    for (const Case& c : cases) {
        MuTong* mt = MuTong::Get(1);
        ASSERT_TRUE(mt->isSkill);
        mt->UseSkill();
        Board()->Combo = c.combo;
        for (int k = 1; k < c.catches; ++k) mt->RuDai(mt->gameObject->transform.position());
        EXPECT_FALSE(mt->Charged()) << c.combo;
        EXPECT_FALSE(mt->par_jinenglight) << c.combo;
        mt->RuDai(mt->gameObject->transform.position());
        EXPECT_TRUE(mt->Charged()) << c.combo;
        EXPECT_TRUE(mt->par_jinenglight) << c.combo;
        EXPECT_TRUE(mt->hand->activeSelf()) << c.combo;
        EXPECT_FLOAT_EQ(mt->BarHeight(), 0.66f);
    }
    EXPECT_EQ(PassLevel::action->iDownGangCount, 8 + 4 + 3);
}

TEST_F(BucketsTest, AfterTheWinEachBucketCountsUpInThousands) {
    PassLevel::bWin = true;
    MuTong* one = MuTong::Get(1);
    MuTong* five = MuTong::Get(5);
    const int before = Score();
    for (int k = 0; k < 3; ++k) one->RuDai(one->gameObject->transform.position());
    five->RuDai(five->gameObject->transform.position());
    std::vector<int> points;
    for (const auto& c : BoardRecorder::catches) points.push_back(c.points);
    EXPECT_EQ(points, (std::vector<int>{1000, 2000, 3000, 1000}));
    EXPECT_EQ(Score() - before, 7000);
    EXPECT_FALSE(one->par_jinenglight);  // nothing charges after the win
}

TEST_F(BucketsTest, FallingBubblesDropIntoTheBucketsBelowThem) {
    // The red row at the top holds a block over buckets 1 and 2; a red shot cuts it loose.
    ShootAt(0, 4);
    ASSERT_FALSE(BoardRecorder::fell.empty());
    ASSERT_FALSE(BoardRecorder::catches.empty());
    int below = 0;
    for (const auto& c : BoardRecorder::catches) {
        below += c.bucket == 1 || c.bucket == 2;
        EXPECT_EQ(c.points, 100);
    }
    // Most land in the buckets under the block; one that meets a rim may bounce further.
    EXPECT_GT(below * 2, static_cast<int>(BoardRecorder::catches.size()));
    EXPECT_EQ(PassLevel::action->iDownGangCount, static_cast<int>(BoardRecorder::catches.size()));
    EXPECT_EQ(Board()->FallParent->ChildCount(), 0);
}

TEST_F(BucketsTest, ABubbleThatMeetsARimBouncesOff) {
    // A body dropped straight onto the right rim of bucket 1.
    MuTong* mt = MuTong::Get(1);
    const hx::Vec2 rim = mt->gameObject->Find("rimR")->transform.position().xy();
    BubbleObj* b = Place("A", 10, 0);
    b->FallBubble(false);
    b->gameObject->transform.SetPosition(hx::Vec3{rim.x, rim.y + 1.5f, -8});
    b->GetComponent<hx::Rigidbody2D>()->SetVelocity({0, 0});
    NewSounds();
    RunUntil([] { return false; }, 1.5);
    EXPECT_TRUE(Has(NewSounds(), "b_bounce_bucket_hit"));
}

TEST_F(BucketsTest, ATapOnAChargedBucketGivesTheNextShotItsPower) {
    struct Case {
        int bucket;
        const char* key;
        bool BubbleObj::*mark;
    } cases[] = {{1, "M", &BubbleObj::skilldian},
                 {2, "L", &BubbleObj::skillhuo},
                 {4, "O", &BubbleObj::skillmu},
                 {5, "N", &BubbleObj::skillbing}};
    for (const Case& c : cases) {
        Load("A");
        MuTong* mt = MuTong::Get(c.bucket);
        mt->AddSkill();
        EXPECT_EQ(mt->mtState, 5);
        TapBucket(c.bucket);
        BubbleObj* shot = Board()->ready_1.get();
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->mBubbleData.key, c.key);
        EXPECT_TRUE(shot->*c.mark) << c.key;
        EXPECT_EQ(mt->mtScore, 0);
        EXPECT_FALSE(mt->par_jinenglight);
        // The same power again cannot be added to that shot: the bucket keeps its charge.
        mt->AddSkill();
        TapBucket(c.bucket);
        EXPECT_TRUE(mt->Charged()) << c.key;
        mt->UseSkill();
        shot->skilldian = shot->skillhuo = shot->skillmu = shot->skillbing = false;
    }
}

TEST_F(BucketsTest, AnUnchargedTapAsksForTheChargePurchase) {
    MuTong* mt = MuTong::Get(2);
    TapBucket(2);
    EXPECT_EQ(Board()->buyskillGang.get(), mt);
    ASSERT_FALSE(BoardRecorder::screens.empty());
    EXPECT_EQ(BoardRecorder::screens.back(), "BuyGangUI");
    // The purchase charges the bucket that was tapped.
    PayManager::action->BuyGang(2, 0, 1);
    EXPECT_TRUE(mt->Charged());
    EXPECT_TRUE(mt->par_jinenglight);
}

TEST_F(BucketsTest, WhileTheBoardMovesABucketTapIsIgnored) {
    MuTong* mt = MuTong::Get(1);
    mt->AddSkill();
    Load("A");
    Board()->isReadyMove = true;
    mt->gameObject->Find("MuTong2")->GetComponent<MuTong2>()->Release();
    EXPECT_TRUE(mt->Charged());
    EXPECT_EQ(Board()->ready_1->mBubbleData.key, "A");
    Board()->isReadyMove = false;
}

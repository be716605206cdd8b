// Boosters and the end bonus: booster routines that wait for the first deal, the third slot, the
// use checks, the in-level booster buttons (lock, stock, tutorial uses, purchase when empty), and the
// end bonus's launch sweep, physics and rising points.
#include <algorithm>

#include "board/BoardFixture.h"
#include "board/BoardHud.h"
#include "board/ReadyBubble.h"
#include "data/DataManager.h"
#include "engine/Physics2D.h"
#include "hud/SkillView.h"
#include "store/PayManager.h"
#include "store/TestScript.h"

namespace {

// Board fixture with the recorder on from SetUp, so the screens and events of a test can be
// checked without a further call; BoardTest::TearDown switches it off again.
class BoostersTest : public BoardTest {
  protected:
    void SetUp() override {
        BoardTest::SetUp();
        Record();
    }
    void TapButton(int type) {
        const hx::Vec3 p = SkillView::Get(type)->gameObject->transform.localPosition;
        // Button positions count from the middle of the screen and touches from a corner, so half
        // the screen size is added: a button at local (0, 0) is touched at mid-screen.
        Touch({p.x + hx::Input::kScreenWidth / 2, p.y + hx::Input::kScreenHeight / 2}, 1);
        Frames(8);
    }
    // Picks the events that begin with the prefix and keeps the number behind it, in order: "bonus
    // launch -5" gives -5. The prefix must reach up to the number, because stoi throws on other
    // text.
    static std::vector<int> EventNumbers(const std::vector<std::string>& events, const std::string& prefix) {
        std::vector<int> out;
        for (const auto& e : events)
            if (e.rfind(prefix, 0) == 0) out.push_back(std::stoi(e.substr(prefix.size())));
        return out;
    }
};

}  // namespace

TEST_F(BoostersTest, ABoosterChosenBeforeTheLevelWaitsForTheFirstDeal) {
    Enter(FixtureLevel("three_colours"));
    // The first deal must still be open here, or the two calls below would not show that a booster
    // waits for it.
    ASSERT_FALSE(Board()->initReady);
    Board()->useSkill3();
    Board()->useSkill1();
    ASSERT_TRUE(RunUntil([] { return PassLevel::bGameStart && BoardPlayer::Settled(); }, 30));
    Frames(10);
    // Both early requests must survive the wait: one shows on the slot-1 bubble as key and mark,
    // the other as a flag on the board.
    EXPECT_EQ(Board()->ready_1->mBubbleData.key, "BB");
    EXPECT_TRUE(Board()->ready_1->skillzhadan);
    EXPECT_TRUE(Board()->useyanchangxian);
}

TEST_F(BoostersTest, TheThirdSlotIsFilledOnceThreeShotsAreLeft) {
    EnterAndStart(FixtureLevel("three_colours"));
    auto* lm = LevelManager::Instance();
    // Two shots cannot fill three slots: iReadyNum rises to 3 at once, but ready_3 stays empty
    // until a refill runs with 5 left.
    lm->iBubbleCount = 2;
    Board()->useSkill2();
    Frames(10);
    EXPECT_EQ(Board()->iReadyNum, 3);
    EXPECT_FALSE(Board()->ready_3);
    lm->iBubbleCount = 5;
    Board()->initReadyBubble(true, false);
    EXPECT_TRUE(Board()->ready_3);
}

TEST_F(BoostersTest, UseChecksByTheMarksOfTheNextShot) {
    EnterAndStart(FixtureLevel("three_colours"));
    BubbleSpawner* b = Board();
    EXPECT_TRUE(b->isCanUseSkill());
    EXPECT_TRUE(b->isCanUseDownSkill());
    for (int i : {1, 2, 4, 5}) EXPECT_TRUE(b->isCanUseGanSkill(i)) << i;
    BubbleObj* r1 = b->ready_1.get();
    r1->skilldian = true;  // lightning already: bucket 1 has nothing to add
    EXPECT_FALSE(b->isCanUseGanSkill(1));
    EXPECT_TRUE(b->isCanUseGanSkill(2));
    EXPECT_FALSE(b->isCanUseDownSkill());
    // Each mark is taken off before the next is set, so a refusal has a single cause.
    r1->skilldian = false;
    r1->skilljiang = true;  // the magic sword takes no bucket power at all
    for (int i : {1, 2, 3, 4, 5}) EXPECT_FALSE(b->isCanUseGanSkill(i)) << i;
    r1->skilljiang = false;
    // Setting the flag by hand tests the flight check without a shot; it is put back because the
    // bubble has not left its slot.
    r1->GetComponent<ReadyBubble>()->move = true;  // already flying
    EXPECT_FALSE(b->isCanUseSkill());
    r1->GetComponent<ReadyBubble>()->move = false;
}

TEST_F(BoostersTest, AButtonUsesItsStockAndOffersItForSaleWhenEmpty) {
    // Level 22 is not among the levels that give a free use in the tutorial test, so the button
    // shows its stock alone.
    EnterAndStart(FixtureLevel("three_colours"), 0, 22);
    SkillView* sword = SkillView::Get(2);
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->iSkillCount, 0);
    TapButton(2);
    EXPECT_EQ(BoardRecorder::screens.back(), "BuySkillUIChina");
    EXPECT_EQ(DataManager::iSkillOpenType, 2);
    // Stock numbers are the button type plus 3, so button 2 draws on stock 5. Two are added and
    // one tap brings both the stock and the count shown down to 1.
    PayManager::action->AddSkill(5, 2);
    SkillView::Refresh(5);
    EXPECT_EQ(sword->iSkillCount, 2);
    TapButton(2);
    EXPECT_EQ(Board()->ready_1->mBubbleData.key, "JZ");
    EXPECT_EQ(PayManager::action->GetSkillCount(5), 1);
    EXPECT_EQ(sword->iSkillCount, 1);
    // The next shot carries a power already: a second booster is refused without a word.
    TapButton(1);
    EXPECT_EQ(Board()->ready_1->mBubbleData.key, "JZ");
}

TEST_F(BoostersTest, TutorialLevelsGiveTheirButtonOneFreeUse) {
    struct Case {
        int level, type;
    } cases[] = {{21, 1}, {46, 2}, {56, 3}};
    for (const Case& c : cases) {
        EnterAndStart(FixtureLevel("three_colours"), 0, c.level);
        // Read before the tap, so the test holds for whatever stock the game starts with: the
        // button shows one more, and an unchanged stock afterwards proves that the free use was
        // spent.
        const int stock = PayManager::action->GetSkillCount(c.type + 3);
        SkillView* v = SkillView::Get(c.type);
        EXPECT_EQ(v->iSkillCount, stock + 1) << c.level;
        // The free use belongs to the level's own button; button 1 is compared with 2, the others
        // with 1.
        EXPECT_EQ(SkillView::Get(c.type == 1 ? 2 : 1)->indexyindaoSkillCount, 0) << c.level;
        TapButton(c.type);
        EXPECT_EQ(Board()->ready_1->mBubbleData.key, c.type == 1 ? "BB" : c.type == 2 ? "JZ" : "JL");
        EXPECT_EQ(PayManager::action->GetSkillCount(c.type + 3), stock) << c.level;
        EXPECT_EQ(v->indexyindaoSkillCount, 0);
        // Each row starts a whole game, so the last one is taken down first. The preferences are
        // opened again because Enter begins by closing them.
        GameApp::ResetGameState();
        ASSERT_TRUE(hx::Prefs::Open(GameApp::DatabasePath(dir.str())).ok);
    }
}

TEST_F(BoostersTest, ALockedButtonDoesNothing) {
    EnterAndStart(FixtureLevel("three_colours"));
    // The lock is a saved value under the stock number, 6 for button 3, and 0 means locked;
    // Refresh makes the button read it.
    TestScript::Instance()->SetInt(DataManager::SDBNO + "DB_SkillOpen_6", 0);
    SkillView::Refresh(3);
    SkillView* elf = SkillView::Get(3);
    EXPECT_TRUE(elf->locked);
    const std::string before = Board()->ready_1->mBubbleData.key;
    TapButton(3);
    EXPECT_EQ(Board()->ready_1->mBubbleData.key, before);
    EXPECT_TRUE(BoardRecorder::screens.empty());
}

TEST_F(BoostersTest, TheBonusSweepsItsLaunchesAndItsPointsRiseTo9999) {
    EnterAndStart(FixtureLevel("elves"));
    // Does not wait for the board to settle: the slots have to be emptied as soon as bWin is set,
    // before the bonus launches their bubbles.
    ShootAt(1, 1, false);
    ASSERT_TRUE(RunUntil([] { return PassLevel::bWin; }, 5));
    // Without the slot bubbles only the remaining shots go up, each from the second slot.
    for (auto* s : {&Board()->ready_1, &Board()->ready_2, &Board()->ready_3}) {
        if (BubbleObj* b = s->get()) hx::Destroy(b->gameObject);
        s->Reset();
    }
    std::vector<std::string> events;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Moves the events out at each check and keeps their order; the wait also needs
            // CheckDown, so the last pops are collected too.
            events.insert(events.end(), BoardRecorder::events.begin(), BoardRecorder::events.end());
            BoardRecorder::events.clear();
            return PassLevel::action->sResult == "WinPanmove" && PassLevel::action->CheckDown();
        },
        30));
    // Eleven launches: the sideways number climbs from -5 to 5 in steps of 2, then turns back
    // without repeating 5.
    EXPECT_EQ(EventNumbers(events, "bonus launch "),
              (std::vector<int>{-5, -3, -1, 1, 3, 5, 3, 1, -1, -3, -5}));
    // Each pop adds 1000 to the last one until the cap: the tenth would be 10000 and gives 9999,
    // as does the eleventh.
    EXPECT_EQ(EventNumbers(events, "bonus pop "),
              (std::vector<int>{1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 9999, 9999}));
}

TEST_F(BoostersTest, ABonusBubbleIsAFreeBodyLaunchedUpwards) {
    EnterAndStart(FixtureLevel("three_colours"));
    BubbleObj* b = Board()->ready_1.get();
    // With at least three shots, the second argument, the first argument becomes the sideways
    // speed: (3, 5) gives x 3, with y at 12.
    b->GameOverShootBubble(3, 5);
    auto* body = b->GetComponent<hx::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->bodyType, hx::Rigidbody2D::BodyType::Dynamic);
    EXPECT_FLOAT_EQ(body->mass, 0.5f);
    EXPECT_FLOAT_EQ(body->linearDrag, 0.3f);
    EXPECT_FLOAT_EQ(body->velocity().x, 3);
    EXPECT_FLOAT_EQ(body->velocity().y, 12);
    auto* col = b->GetComponent<hx::CircleCollider2D>();
    ASSERT_NE(col, nullptr);
    EXPECT_FALSE(col->isTrigger);
    EXPECT_EQ(b->gameObject->layer, 9);
    EXPECT_EQ(b->gameObject->parent(), Board()->FallParent.get());
    // With fewer than three shots the sideways push is drawn instead.
    BubbleObj* c = Board()->ready_2.get();
    c->GameOverShootBubble(5, 2);
    const float vx = c->GetComponent<hx::Rigidbody2D>()->velocity().x;
    // The drawn push is a whole number from -4 to 4. The 5 passed in lies outside that range, so
    // using it by mistake would fail here.
    EXPECT_TRUE(vx >= -4 && vx <= 4 && vx == std::round(vx)) << vx;
}

TEST_F(BoostersTest, DareStagesAndBossLevelsHaveNoBonus) {
    for (int id : {10001, 80000}) {
        EnterAndStart(FixtureLevel(id == 80000 ? "boss" : "elves"), 0, id);
        // The win is set by hand and the end sequence called directly, so neither level needs a
        // winning shot.
        PassLevel::bWin = true;
        Board()->WinFallBubble();
        std::vector<std::string> events;
        // A boss level hands over to its reward, a dare stage straight to the next stage's scene.
        ASSERT_TRUE(RunUntil(
            [&] {
                events.insert(events.end(), BoardRecorder::events.begin(), BoardRecorder::events.end());
                BoardRecorder::events.clear();
                const auto& s = BoardRecorder::screens;
                return (PassLevel::action && !PassLevel::action->sResult.empty()) ||
                       std::any_of(s.begin(), s.end(),
                                   [](const std::string& x) { return x.rfind("NextDare", 0) == 0; });
            },
            10))
            << id;
        EXPECT_TRUE(EventNumbers(events, "bonus launch ").empty()) << id;
        GameApp::ResetGameState();
        ASSERT_TRUE(hx::Prefs::Open(GameApp::DatabasePath(dir.str())).ok);
        // Empties the recorder for the next round; a "NextDare" screen left from level 10001 would
        // end the boss level's wait at once.
        Record();
    }
}

TEST(EndBonus, TheArcControlPointLiesOffTheMiddle) {
    // The middle of the line is (1, 2). Its parts divided by 5 are swapped into a sideways offset
    // of (0.4, -0.2), at right angles to the line, which gives (1.4, 1.8); the last argument turns
    // the offset round, giving (0.6, 2.2).
    const hx::Vec3 p = BubbleSpawner::GetCenterPost({0, 0, 0}, {2, 4, 0}, 5, false);
    EXPECT_FLOAT_EQ(p.x, 1 + 2.0f / 5);
    EXPECT_FLOAT_EQ(p.y, 2 - 1.0f / 5);
    const hx::Vec3 q = BubbleSpawner::GetCenterPost({0, 0, 0}, {2, 4, 0}, 5, true);
    EXPECT_FLOAT_EQ(q.x, 1 - 2.0f / 5);
    EXPECT_FLOAT_EQ(q.y, 2 + 1.0f / 5);
}

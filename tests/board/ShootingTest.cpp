// Shooting with a finger: which releases shoot, where the shot lands (straight, off the wall, through
// pass-through kinds, against a bubble), the aiming guide, and the ready banner that opens play.
#include "board/BoardFixture.h"
#include "board/DrawLine.h"
#include "board/ReadyBubble.h"
#include "engine/Time.h"
#include "hud/ReadyGoUI.h"
#include "store/PayManager.h"
#include "store/TestScript.h"
#include "ui/UI.h"
#include "data/DataManager.h"

namespace {

// Every test here reads landings and pops from BoardRecorder, whose state is static. SetUp
// therefore switches it on and empties it after the base set-up, and TearDown switches it off
// before the base tears down, so recording does not carry over into other fixtures.
class ShootingTest : public BoardTest {
  protected:
    void SetUp() override {
        BoardTest::SetUp();
        BoardRecorder::enabled = true;
        BoardRecorder::Clear();
    }
    void TearDown() override {
        BoardRecorder::enabled = false;
        BoardTest::TearDown();
    }
    // Touches are given in screen coordinates, so the loaded bubble's world position is projected
    // through the main camera. Call it only once a level is entered, since it reads ready_1.
    static hx::Vec2 ShooterScreen() {
        return hx::Camera::main->WorldToScreenPoint(Board()->ready_1->gameObject->transform.position().xy());
    }
    // Gives the latest landing. With none recorded it returns (-9, -9), which is no board cell, so
    // a comparison fails cleanly instead of reading the back of an empty list.
    static Cell Landed() {
        if (BoardRecorder::landed.empty()) return {-9, -9};
        return {BoardRecorder::landed.back().row, BoardRecorder::landed.back().col};
    }
    static DrawLine* Guide() { return hx::GameObject::FindAny("LineParent")->GetComponent<DrawLine>(); }
};

}  // namespace

// Checks the release rule alone, without a board. The pairs sit on either side of each limit: an
// upward part of 0.29 is refused and 0.30 taken, height 1216 is taken and 1217 refused, and a time
// scale of 0 refuses a good aim.
TEST(ReleaseRules, SteepEnoughAndNotAtTheTop) {
    struct Case {
        float dy, screenY, timeScale;
        bool shoots;
    } cases[] = {
        {0.29f, 600, 1, false}, {0.30f, 600, 1, true}, {0.9f, 1216, 1, true},
        {0.9f, 1217, 1, false}, {0.9f, 600, 0, false}, {-0.5f, 600, 1, false},
    };
    for (const Case& c : cases) {
        hx::Time::timeScale = c.timeScale;
        // Completes a unit vector, so dy alone sets the steepness: 0.9 gives a dx of about 0.436.
        const float dx = std::sqrt(1 - c.dy * c.dy);
        EXPECT_EQ(ReadyBubble::AcceptsAim({dx, c.dy, 0}, {360, c.screenY}), c.shoots)
            << c.dy << " " << c.screenY;
    }
    // The time scale is global, so it is put back whichever case the table ends with.
    hx::Time::timeScale = 1;
}

TEST_F(ShootingTest, AFlatOrTopOfScreenReleaseCostsNothing) {
    EnterAndStart(FixtureLevel("blank"));
    auto* lm = LevelManager::Instance();
    const int shots = lm->iBubbleCount;
    const hx::Vec2 from = ShooterScreen();
    // Just too flat: the point lies about 287 to the side and 87 up, a direction whose upward part
    // is 0.29.
    Touch(from + hx::Vec2{std::sqrt(1 - 0.29f * 0.29f), 0.29f} * 300.f);
    // Straight up, so only the height of the release can refuse it.
    Touch({from.x, 1260});
    Settle();
    EXPECT_EQ(lm->iBubbleCount, shots);
    EXPECT_TRUE(BoardRecorder::landed.empty());
    // The same kind of touch at 0.31 does shoot, which shows that the two before it were refused
    // by the rule and not lost on the way.
    Touch(from + hx::Vec2{std::sqrt(1 - 0.31f * 0.31f), 0.31f} * 300.f);
    Settle();
    EXPECT_EQ(lm->iBubbleCount, shots - 1);
    EXPECT_EQ(BoardRecorder::landed.size(), 1u);
    EXPECT_EQ(lm->RBubbleSum, 1);
}

TEST_F(ShootingTest, AReleaseOnTheSwapButtonSwaps) {
    EnterAndStart(FixtureLevel("blank"));
    // Held before the touch so that the check below compares the bubble itself; two bubbles of the
    // same kind would not show a swap.
    hx::Ref<BubbleObj> second = Board()->ready_2;
    const int shots = LevelManager::Instance()->iBubbleCount;
    const hx::Vec2 p = hx::Camera::main->WorldToScreenPoint(Board()->ready2->transform.position().xy());
    Touch(p);
    Settle();
    EXPECT_TRUE(Board()->ready_1 == second);
    EXPECT_EQ(LevelManager::Instance()->iBubbleCount, shots);
}

TEST_F(ShootingTest, StraightUpAnEmptyColumnLandsInRowZero) {
    EnterAndStart(FixtureLevel("blank"));
    // Read before the shot, while the bubble about to be fired is still in ready_1.
    const std::string key = Board()->ready_1->mBubbleData.key;
    ShootAngle(90);
    EXPECT_EQ(Landed(), (Cell{0, 5}));
    EXPECT_EQ(KeyAt(0, 5), key);
    const hx::Vec2 anchor = Board()->AnchorPos(0, 5);
    EXPECT_LT(hx::Vec2::Distance(At(0, 5)->gameObject->transform.position().xy(), anchor), 1e-3f);
}

TEST_F(ShootingTest, ABankShotFoldsAtTheWall) {
    EnterAndStart(FixtureLevel("blank"));
    ShootAngle(60);
    // x reaches about 6.0 at the top row, which folds back to about 0.56: column 6.
    EXPECT_EQ(Landed(), (Cell{0, 6}));
    // The mirror image of 60 degrees, so the landing mirrors about the middle column 5: column 6
    // becomes column 4.
    ShootAngle(120);
    EXPECT_EQ(Landed(), (Cell{0, 4}));
}

TEST_F(ShootingTest, AShotAtABubbleTakesTheCellTheDirectionTableGives) {
    EnterAndStart(FixtureLevel("blank"));
    Place("H", 0, 5);
    ShootAngle(90);  // straight at it: the lower-left cell
    EXPECT_EQ(Landed(), (Cell{1, 4}));
    ShootAngle(90);  // now (1, 4) is in the way: it lands below it
    // Both cells below (1, 4), which are (2, 4) and (2, 5), are in row 2, so only the row is
    // checked.
    EXPECT_EQ(Landed().row, 2);
}

TEST_F(ShootingTest, PassThroughKindsGoAsTheShotFliesOn) {
    EnterAndStart(FixtureLevel("blank"));
    Place("H", 0, 5);
    Place("KQ", 6, 5);  // right in the path of a straight-up shot
    ShootAngle(90);
    EXPECT_EQ(At(6, 5), nullptr);
    bool touched = false;
    for (const auto& d : BoardRecorder::popped) touched |= d.key == "KQ" && d.row == 6 && d.col == 5;
    EXPECT_TRUE(touched);
    // The same cell as when nothing stands in the path, so the pass-through bubble neither stopped
    // nor turned the shot.
    EXPECT_EQ(Landed(), (Cell{1, 4}));
}

TEST_F(ShootingTest, TheGuideShowsWhileTheFingerIsDown) {
    EnterAndStart(FixtureLevel("blank"));
    Place("H", 0, 5);
    const hx::Vec2 p = ShooterScreen() + hx::Vec2{0, 300};
    // The finger goes down and stays down, with one move per frame, because the guide has to be
    // seen before the release that hides it.
    hx::Input::PushPointerDown(p);
    for (int k = 0; k < 5; ++k) {
        hx::Input::PushPointerMove(p);
        Frames(1);
    }
    EXPECT_GT(Guide()->VisibleDots(), 5);
    EXPECT_TRUE(Guide()->TipVisible());
    hx::Input::PushPointerUp(p);
    Frames(2);
    EXPECT_EQ(Guide()->VisibleDots(), 0);
    EXPECT_FALSE(Guide()->TipVisible());
    Settle();
}

TEST_F(ShootingTest, WithoutTheLongGuideTheLineStopsSoonAfterTheWall) {
    // Plays the same board under a given level number and counts the guide's dots for one fixed
    // aim, so only the level number can make the two counts differ.
    auto dotsAt = [&](int levelId) {
        Enter(FixtureLevel("blank"), 0, levelId);
        EXPECT_TRUE(RunUntil([] { return PassLevel::bGameStart && BoardPlayer::Settled(); }, 30));
        const hx::Vec2 p = ShooterScreen() + hx::Vec2{280, 110};  // a flat aim that meets the wall soon
        hx::Input::PushPointerDown(p);
        for (int k = 0; k < 5; ++k) {
            hx::Input::PushPointerMove(p);
            Frames(1);
        }
        // Counted before the finger lifts, since the release clears the dots.
        const int n = Guide()->VisibleDots();
        hx::Input::PushPointerUp(p);
        Frames(2);
        GameApp::ResetGameState();
        EXPECT_TRUE(hx::Prefs::Open(GameApp::DatabasePath(dir.str())).ok);
        return n;
    };
    const int longGuide = dotsAt(5);  // levels below 13 have the long guide
    const int shortGuide = dotsAt(20);
    EXPECT_GT(longGuide, shortGuide);
    // Keeps the comparison honest: a guide that showed nothing would also be shorter.
    EXPECT_GT(shortGuide, 2);
}

TEST_F(ShootingTest, TheReadyBannerOpensPlayAndItsTapNeverShoots) {
    Enter(FixtureLevel("blank"));
    ASSERT_TRUE(RunUntil([] { return UI::Instance()->IsInStack(UIPanelType::ReadyGoUI); }, 10));
    EXPECT_FALSE(PassLevel::bGameStart);
    const int shots = LevelManager::Instance()->iBubbleCount;
    // In play this touch would be a valid straight-up shot; here the banner takes it, so the shot
    // count must stay the same.
    Touch(ShooterScreen() + hx::Vec2{0, 300});
    Frames(2);
    EXPECT_TRUE(PassLevel::bGameStart);
    EXPECT_FALSE(UI::Instance()->IsInStack(UIPanelType::ReadyGoUI));
    Settle();
    EXPECT_EQ(LevelManager::Instance()->iBubbleCount, shots);
}

TEST_F(ShootingTest, TheReadyBannerAppliesTheGrantedBoostersAndTheChosenOnesWhenItCloses) {
    // Builds a stored key from the shared prefix, the name and the index, so index 3 ends in
    // "DB_Skill_Select_3".
    auto key = [](const std::string& name, int i) { return DataManager::SDBNO + name + std::to_string(i); };
    // Level 61 hands out the ten-more-shots booster: it is not taken from stock there.
    for (int level : {1, 61}) {
        Enter(FixtureLevel("blank"), 0, level);
        auto* s = TestScript::Instance();
        // The failure help granted the long guide and the third slot for this play; the player chose
        // ten more shots in the start dialog.
        s->SetInt(key("DB_Skill_SelectNew_", 1), 1);
        s->SetInt(key("DB_Skill_SelectNew_", 2), 1);
        s->SetInt(key("DB_Skill_Select_", 3), 1);
        // Two are added before the stock is read, so level 1 has one to spend.
        PayManager::action->AddSkill(3, 2);
        const int stock = PayManager::action->GetSkillCount(3);
        ASSERT_TRUE(RunUntil([] { return UI::Instance()->IsInStack(UIPanelType::ReadyGoUI); }, 10));
        Frames(10);
        // The granted boosters already work while the banner is open, and their flags return to 0
        // so that they count once.
        EXPECT_EQ(Board()->iReadyNum, 3) << level;
        EXPECT_TRUE(Board()->useyanchangxian) << level;
        EXPECT_EQ(s->GetInt(key("DB_Skill_SelectNew_", 1), -1), 0);
        EXPECT_EQ(s->GetInt(key("DB_Skill_SelectNew_", 2), -1), 0);
        // Taken with the banner still open, as the base for the ten shots added at its close.
        const int shots = LevelManager::Instance()->iBubbleCount;
        EXPECT_EQ(s->GetInt(key("DB_Skill_Select_", 3), -1), 1) << "the chosen booster waits for the close";

        ASSERT_TRUE(RunUntil([] { return PassLevel::bGameStart; }, 8));
        EXPECT_EQ(LevelManager::Instance()->iBubbleCount, shots + 10) << level;
        EXPECT_EQ(s->GetInt(key("DB_Skill_Select_", 3), -1), 0);
        EXPECT_EQ(PayManager::action->GetSkillCount(3), level == 61 ? stock : stock - 1) << level;
        GameApp::ResetGameState();
    }
}

TEST_F(ShootingTest, TheReadyBannerClosesByItselfAfterFiveSeconds) {
    Enter(FixtureLevel("blank"));
    ASSERT_TRUE(RunUntil([] { return UI::Instance()->IsInStack(UIPanelType::ReadyGoUI); }, 10));
    // Drops the sounds heard so far, so the start sound found below must come from the banner
    // closing.
    NewSounds();
    const double opened = hx::Time::time;
    ASSERT_TRUE(RunUntil([] { return PassLevel::bGameStart; }, 8));
    EXPECT_NEAR(hx::Time::time - opened, ReadyGoUI::kShowSeconds, 0.1);
    EXPECT_TRUE(Has(NewSounds(), "ui_game_start"));
}

// The referee of a level: the win the moment the last elf is freed, the win sequence through the
// banner, the clear-out and the bonus to the result, the out-of-shots hand-off, the shot counter and
// the shot bubbles, the win check's poll limit, the kill and catch totals, dare stages carried from
// stage to stage, the boss's regrowth and defeat, and the girl's reactions.
#include <algorithm>

#include "board/BoardFixture.h"
#include "board/BoardHud.h"
#include "data/DataManager.h"
#include "engine/Scene.h"
#include "engine/Skeleton.h"
#include "hud/TipWinPanel.h"
#include "store/TestScript.h"

namespace {

class GoalsTest : public BoardTest {
  protected:
    void SetUp() override {
        BoardTest::SetUp();
        Record();
    }
    static bool Asked(const std::string& screen) {
        const auto& s = BoardRecorder::screens;
        return std::find(s.begin(), s.end(), screen) != s.end();
    }
    static PassLevel* Referee() { return PassLevel::action; }
    static int StoredInt(const std::string& key) {
        return TestScript::Instance()->GetInt(DataManager::SDBNO + key, 0);
    }
};

}  // namespace

TEST_F(GoalsTest, TheLastElfWinsAtOnceAndTheBannerWaitsForAnArrival) {
    EnterAndStart(FixtureLevel("elves"));
    ASSERT_EQ(Referee()->iMubiaoSum, 3);
    EXPECT_EQ(Referee()->mubiaoCountText->text, "0/3");
    ShootAt(1, 1, false);
    // The one shot frees all three: the level is won while the elves are still in the air.
    ASSERT_TRUE(RunUntil([] { return PassLevel::bWin; }, 5));
    EXPECT_EQ(Referee()->iNowMubiaoTmpCount, 3);
    EXPECT_EQ(Referee()->iNowMubiaoCount, 0);
    EXPECT_FALSE(Asked("TipWin"));
    EXPECT_FALSE(LevelManager::Instance()->CheckBubble());
    ASSERT_TRUE(RunUntil([] { return Asked("TipWin"); }, 5));
    EXPECT_GE(Referee()->iNowMubiaoCount, 1);
    EXPECT_EQ(Referee()->mubiaoCountText->text, "3/3");
}

TEST_F(GoalsTest, TheWinRunsThroughTheClearOutAndTheBonusToTheWinScreen) {
    EnterAndStart(FixtureLevel("elves"), 0, 13);
    ShootAt(1, 1, false);
    ASSERT_TRUE(RunUntil([] { return PassLevel::bWin; }, 5));
    auto* lm = LevelManager::Instance();
    const int shots = lm->iBubbleCount;
    int slots = 0;
    for (auto* s : {&Board()->ready_1, &Board()->ready_2, &Board()->ready_3}) slots += *s ? 1 : 0;
    std::vector<std::string> events;
    ASSERT_TRUE(RunUntil(
        [&] {
            events.insert(events.end(), BoardRecorder::events.begin(), BoardRecorder::events.end());
            BoardRecorder::events.clear();
            return !Referee()->sResult.empty();
        },
        30));
    EXPECT_EQ(Referee()->sResult, "WinPanmove");
    ASSERT_TRUE(Asked("TipWin"));
    // The banner first, the win screen last; the board is cleared and every shot went up.
    EXPECT_LT(std::find(BoardRecorder::screens.begin(), BoardRecorder::screens.end(), "TipWin"),
              std::find(BoardRecorder::screens.begin(), BoardRecorder::screens.end(), "WinPanmove"));
    EXPECT_EQ(Board()->BallParent->ChildCount(), 0);
    EXPECT_EQ(lm->iBubbleCount, 0);
    ASSERT_TRUE(RunUntil([] { return Referee()->CheckDown(); }, 10));
    EXPECT_EQ(Board()->iBonusLaunched, shots + slots);
    std::vector<int> pops;
    for (const auto& e : events)
        if (e.rfind("bonus pop ", 0) == 0) pops.push_back(std::stoi(e.substr(10)));
    ASSERT_GE(pops.size(), 3u);
    EXPECT_EQ(pops[0], 1000);
    EXPECT_EQ(pops[1], 2000);
    EXPECT_EQ(pops[2], 3000);
    // Level 13 marks its booster tip as seen (this build goes straight on to the win screen).
    EXPECT_EQ(StoredInt("DB_iMaxGuide_13"), 1);
}

TEST_F(GoalsTest, OutOfShotsHandsOverToTheExtraShotsOffer) {
    EnterAndStart(FixtureLevel("no_shots"));
    for (float deg : {90.f, 70.f, 110.f}) ShootAngle(deg);
    EXPECT_EQ(LevelManager::Instance()->iBubbleCount, 0);
    EXPECT_FALSE(PassLevel::bWin);
    EXPECT_TRUE(Asked("NowBuyBubbleUI"));
    EXPECT_FALSE(LevelManager::Instance()->CheckBubble());
}

TEST_F(GoalsTest, TheShotCounterWarnsAtTenOnceAndSweatsAtFive) {
    EnterAndStart(FixtureLevel("blank"));
    auto* lm = LevelManager::Instance();
    NewSounds();
    lm->iBubbleCount = 11;
    lm->CutBubble();
    EXPECT_TRUE(Has(NewSounds(), "b_remain_10_bubbles"));
    // Bought back up and spent down to ten again: no second warning.
    lm->iBubbleCount = 12;
    lm->CutBubble();
    lm->CutBubble();
    EXPECT_EQ(lm->iBubbleCount, 10);
    EXPECT_FALSE(Has(NewSounds(), "b_remain_10_bubbles"));
    while (lm->iBubbleCount > 5) lm->CutBubble();
    EXPECT_TRUE(Referee()->liuhanObj);
    Referee()->KillLiuhan();
    EXPECT_FALSE(Referee()->liuhanObj);
    // After the win a shot still lowers the counter but is not counted as fired.
    const int fired = lm->RBubbleSum;
    PassLevel::bWin = true;
    lm->CutBubble();
    EXPECT_EQ(lm->iBubbleCount, 4);
    EXPECT_EQ(lm->RBubbleSum, fired);
}

TEST_F(GoalsTest, ShotBubblesGiveAndTakeThreeShots) {
    EnterAndStart(FixtureLevel("blank"));
    auto* lm = LevelManager::Instance();
    lm->iBubbleCount = 9;
    Place("ADD3", 0, 3)->RemoveBubble(false, 0, false, true);
    ASSERT_TRUE(RunUntil([&] { return lm->iBubbleCount == 12; }, 3));
    Settle();
    EXPECT_EQ(Referee()->AddAndCutObj->ChildCount(), 0);
    lm->iBubbleCount = 2;
    Place("CUT3", 0, 5)->RemoveBubble(false, 0, false, true);
    ASSERT_TRUE(RunUntil([&] { return lm->iBubbleCount == 0; }, 3));
    // When the copy reaches the counter the ready bubbles go: nothing is left to shoot.
    ASSERT_TRUE(RunUntil([] { return Referee()->AddAndCutObj->ChildCount() == 0; }, 3));
    Frames(2);
    EXPECT_FALSE(Board()->ready_1);
    EXPECT_FALSE(Board()->ready_2);
}

TEST_F(GoalsTest, TheWinCheckHandsOverAfterElevenPollsAtMost) {
    EnterAndStart(FixtureLevel("blank"));
    // Something that never stops falling.
    hx::Instantiate("stuck", Board()->FallParent.get());
    PassLevel::bWin = true;
    Referee()->StartCoroutine(Referee()->IECheckWin());
    ASSERT_TRUE(RunUntil([] { return !Referee()->sResult.empty(); }, 2));
    EXPECT_EQ(Referee()->icount, PassLevel::kMaxPolls);
    EXPECT_EQ(Referee()->sResult, "WinPanmove");
}

TEST_F(GoalsTest, KillsAndCatchesAddUpInTheStoredTotals) {
    EnterAndStart(FixtureLevel("blank"));
    Referee()->iKillBubbleCount = 5;
    Referee()->iDownGangCount = 3;
    Referee()->SaveUserTask();
    Referee()->SaveUserTask();
    EXPECT_EQ(StoredInt("DB_iKillBubbleCount"), 10);
    EXPECT_EQ(StoredInt("DB_iDownGangCount"), 6);
}

TEST_F(GoalsTest, ADareStageCarriesItsShotsToTheNextStage) {
    auto* lm = LevelManager::Instance();
    lm->dareIndex = 0;
    lm->dareLevels = {1, 7, 3, 12};
    EnterAndStart(FixtureLevel("elves"), 0, 10001);
    ShootAt(1, 1, false);
    ASSERT_TRUE(RunUntil([] { return PassLevel::bWin; }, 5));
    const int shots = lm->iBubbleCount;
    // The stage hands over to a new level scene at once.
    ASSERT_TRUE(RunUntil([] { return Asked("NextDareStage 10007"); }, 20));
    EXPECT_FALSE(Asked("TipWin"));  // a stage has no banner
    EXPECT_EQ(lm->dareIndex, 1);
    EXPECT_EQ(DataManager::Instance()->iDareBushu, shots);
    EXPECT_EQ(lm->iNowSelectLevelIndex, 10007);
    // The next stage is a new level scene that starts with the shots the last one left.
    ASSERT_TRUE(RunUntil(
        [] { return BubbleSpawner::Instance && BubbleSpawner::Instance->initEnd && !PassLevel::bWin; }, 30));
    EXPECT_EQ(lm->iBubbleCount, shots);
}

TEST_F(GoalsTest, TheFourthDareStageWinsTheRun) {
    auto* lm = LevelManager::Instance();
    lm->dareIndex = 3;
    lm->dareLevels = {1, 7, 3, 12};
    DataManager::Instance()->iDareBushu = 12;
    EnterAndStart(FixtureLevel("elves"), 0, 10012);
    ShootAt(1, 1, false);
    ASSERT_TRUE(RunUntil([] { return PassLevel::action && !PassLevel::action->sResult.empty(); }, 20));
    EXPECT_EQ(PassLevel::action->sResult, "DareWinUI");
    EXPECT_TRUE(Asked("DareWinUI"));
    EXPECT_EQ(lm->dareIndex, 4);
}

TEST_F(GoalsTest, EveryThirdShotTheBossRegrowsItsBoard) {
    EnterAndStart(FixtureLevel("boss"), 0, 80000);
    auto* lm = LevelManager::Instance();
    ASSERT_TRUE(lm->bBossHuang);
    // Clear one cell of the boss layout, then three shots that stick.
    At(2, 0)->RemoveBubble(true, 0, false, true);
    Frames(2);
    ASSERT_EQ(At(2, 0), nullptr);
    std::vector<hx::Ref<BubbleObj>> stuck;
    for (float deg : {60.f, 120.f, 90.f}) {
        hx::Ref<BubbleObj> shot = Board()->ready_1.get();
        ShootAngle(deg);
        if (shot && shot->OnGrid() && !shot->isRemove) stuck.push_back(shot);
    }
    EXPECT_EQ(lm->bBossHuang3Change, 3);
    ASSERT_FALSE(stuck.empty());
    for (auto& s : stuck) EXPECT_FALSE(s) << "a shot stuck to the board outlived the regrowth";
    EXPECT_NE(At(2, 0), nullptr);  // the layout's empty cell is filled again
    EXPECT_FALSE(RemoveController::Instance->bBoss3Change);
    EXPECT_FALSE(PassLevel::bWin);
}

TEST_F(GoalsTest, ABossLevelIsWonWhenTheBossHealthRunsOut) {
    EnterAndStart(FixtureLevel("boss"), 0, 80000);
    BoardHud::CutHp(BoardHud::BossHp());
    EXPECT_TRUE(PassLevel::bWin);
    ASSERT_TRUE(RunUntil([] { return PassLevel::action && !PassLevel::action->sResult.empty(); }, 20));
    EXPECT_TRUE(Asked("TipWin"));
    EXPECT_EQ(PassLevel::action->sResult, "BossReward");
    EXPECT_EQ(Board()->iBonusLaunched, 0);  // boss levels have no end bonus
    EXPECT_FALSE(LevelManager::Instance()->bBossHuangReward);
    EXPECT_EQ(StoredInt("HuangchongbossFirst"), 1);
}

TEST_F(GoalsTest, TheGirlReactsToThePlay) {
    EnterAndStart(FixtureLevel("three_colours"));
    PassLevel* p = Referee();
    p->BubbleReady();
    EXPECT_EQ(p->GirlAnimation(), "ready");
    p->BubbleFire();
    EXPECT_EQ(p->GirlAnimation(), "fire");
    p->ChangeBubble();
    EXPECT_EQ(p->GirlAnimation(), "change");
    // A one-shot ends in her breathing.
    RunUntil([] { return false; }, 1.0);
    EXPECT_EQ(p->GirlAnimation(), "static");
    p->GirlAni_fault(false);
    p->GirlAni_fault(false);
    EXPECT_EQ(p->iFaultCombo, 2);
    p->GirlAni_fault(true);
    EXPECT_EQ(p->iFaultCombo, 0);
    // While an elf is on its way her cheer waits.
    p->bThisOnePlayAni = true;
    p->GirlAni_happy2(false);
    EXPECT_NE(p->GirlAnimation(), "happy2");
    p->bThisOnePlayAni = false;
    p->GirlAni_happy2(false);
    EXPECT_EQ(p->GirlAnimation(), "happy2");
}

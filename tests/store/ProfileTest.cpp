/*
 * Checks the player's saved profile: level records, chapters, stars, currencies, boosters, lives
 * and daily counters. The cases act through the managers and then read the store directly, or ask
 * a manager's getter. Part of the progress also sits in manager fields such as iNowMapID and
 * iPassLevelCount, so a case that jumps ahead sets a field as well as the store. The clock is
 * pinned to one second and moved by hand, which makes expiry and day changes exact.
 */
#include "board/LevelManager.h"
#include "data/DataManager.h"
#include "store/PayManager.h"
#include "store/ProfileKey.h"
#include "store/TestScript.h"
#include "store/TimedBoosters.h"
#include "store/UserLevelManager.h"
#include "store/UserManager.h"
#include "store/Util.h"
#include "support/GameFixture.h"

namespace {
// Reads through ProfileKey, as the managers do. With the default of 0 a missing entry and a stored
// 0 look alike, so checks for 0 accept both.
int I(const std::string& n, int d = 0) { return TestScript::Instance()->GetInt(ProfileKey(n), d); }
std::string S(const std::string& n) { return TestScript::Instance()->GetString(ProfileKey(n), ""); }

class ProfileTest : public GameTest {
protected:
    PayManager* pay = nullptr;
    UserManager* um = nullptr;
    void SetUp() override {
        GameTest::SetUp();
        hx::AppConfig cfg;
        // The order counts: the base class has opened the store by now, and the engine has to be
        // up before an object is instantiated below.
        ASSERT_TRUE(hx::Application::Init(cfg));
        // Every expiry and day in the cases is worked out from this second.
        Util::SetNowOverride(1'750'000'000);
        DataManager::Instance()->InitMapAndBtnData();
        pay = hx::Instantiate("InitGame")->AddComponent<PayManager>();
        um = UserManager::Instance();
    }
};
}  // namespace

TEST_F(ProfileTest, NewProfileReadsEmpty) {
    EXPECT_EQ(I("DB_GOLD"), 0);
    EXPECT_EQ(I("DB_GB"), 0);
    // Brings the stored progress into the two fields read next; with nothing stored, both are 0.
    um->LoadNowPassLevelNumber();
    EXPECT_EQ(um->iNowPassLevelID, 0);
    EXPECT_EQ(um->iNowMapID, 0);
    EXPECT_EQ(um->GetLevelStar(1), 0);
}

TEST_F(ProfileTest, OnlyABetterScoreReplacesTheRecord) {
    um->SetLevelStarAndScore(5, 2, 1000);
    // More stars but a lower score: 900 is below 1000, so neither stars nor score change. The
    // score alone decides, and the two are replaced together.
    um->SetLevelStarAndScore(5, 3, 900);
    EXPECT_EQ(I("DB_LevelStar_5"), 2);
    EXPECT_EQ(I("DB_LevelScore_5"), 1000);
    um->SetLevelStarAndScore(5, 3, 1200);
    EXPECT_EQ(I("DB_LevelStar_5"), 3);
    EXPECT_EQ(I("DB_LevelScore_5"), 1200);
    EXPECT_EQ(I("DB_iNowPassLevelID"), 5);
    // Both three-star runs count, including the one whose score did not beat the record: daily
    // tasks follow runs, not records.
    EXPECT_EQ(um->GetTaskCount("PassStar3"), 2);
    EXPECT_EQ(um->GetTaskCount("starCount2"), 1);
}

TEST_F(ProfileTest, PassCountRunsOverNewLevelsAndKeepsTheDaysBest) {
    um->SetLevelStarAndScore(1, 1, 200);
    um->SetLevelStarAndScore(2, 1, 200);
    EXPECT_EQ(um->iPassLevelCount, 2);
    EXPECT_TRUE(LevelManager::Instance()->bOpenNewLevel);
    EXPECT_EQ(I("DB_FirstLoginGameLoadCloud"), 1);
    um->SetLevelStarAndScore(1, 3, 300);  // a replay
    // A replay resets the run of new levels: levels 1 and 2 bring it to 2, playing 1 again to 0,
    // and level 3 to 1.
    EXPECT_EQ(um->iPassLevelCount, 0);
    um->SetLevelStarAndScore(3, 1, 200);
    EXPECT_EQ(um->iPassLevelCount, 1);
    EXPECT_EQ(um->GetTaskCount("PassLevelCount"), 2) << "the daily counter keeps the maximum";
}

TEST_F(ProfileTest, ChapterEndsMoveTheMapOn) {
    // Level 9 is inside chapter 0 and level 10 is its last, so the chapter index moves from 0 to 1
    // only on the second call.
    um->SetLevelStarAndScore(9, 1, 200);
    EXPECT_EQ(I("DB_iNowMapID"), 0);
    um->SetLevelStarAndScore(10, 1, 200);
    EXPECT_EQ(I("DB_iNowMapID"), 1);
    EXPECT_TRUE(LevelManager::Instance()->bGoNextMap);

    // The last level of the game and the last chapter index do not move it.
    LevelManager::Instance()->bGoNextMap = false;
    TestScript::Instance()->SetInt(ProfileKey("DB_iNowPassLevelID"), LevelManager::iMaxLevelID);
    um->iNowMapID = 5;
    um->GoNextMap();
    // Level 10 had raised this flag, and it was cleared above; finding it still false shows that
    // this call did not raise it again.
    EXPECT_FALSE(LevelManager::Instance()->bGoNextMap);
    // Level 100 is not the last level, so now only the chapter index can hold the map back.
    // iMapCount - 1 is the highest index, and one more step would leave the range.
    TestScript::Instance()->SetInt(ProfileKey("DB_iNowPassLevelID"), 100);
    um->iNowMapID = UserManager::iMapCount - 1;
    um->GoNextMap();
    EXPECT_EQ(um->iNowMapID, UserManager::iMapCount - 1);
}

TEST_F(ProfileTest, MapStarsSumTheChapter) {
    // The levels sit on both edges of the chapters: 1 and 10, 11 and 20, 21 and 35, then 36 alone.
    // With three stars each, a border off by one would move 3 stars into a neighbouring sum.
    for (int lvl : {1, 10, 11, 20, 21, 35, 36}) um->SetLevelStarAndScore(lvl, 3, 500);
    EXPECT_EQ(um->GetMapStar(0), 6);
    EXPECT_EQ(um->GetMapStar(1), 6) << "chapter 1 holds levels 11 to 20";
    EXPECT_EQ(um->GetMapStar(2), 6) << "chapter 2 holds levels 21 to 35";
    EXPECT_EQ(um->GetMapStar(3), 3) << "chapter 3 starts at level 36";
    EXPECT_EQ(um->GetMapForLevelID(851), 36);
}

TEST_F(ProfileTest, UnlimitedLivesGrantLengths) {
    // Below half an hour nothing is granted, from half an hour to under one hour it is 1800 s, and
    // from one hour on only whole hours count: 2.7 gives 2 * 3600 = 7200.
    const struct {
        float hours;
        int seconds;
    } cases[] = {{0.4f, 0}, {0.5f, 1800}, {0.9f, 1800}, {1.0f, 3600}, {2.7f, 7200}};
    for (auto c : cases) {
        // Cleared for each row because a running period is extended; without this the grants would
        // add up.
        TestScript::Instance()->SetInt(ProfileKey("DB_LoveInfinite"), 0);
        um->AddLoveInfinite(c.hours);
        EXPECT_EQ(um->getLoveInfinite(), c.seconds) << c.hours;
    }
    um->AddLoveInfinite(1);  // while 7200 s are left: extends, does not restart
    EXPECT_EQ(um->getLoveInfinite(), 7200 + 3600);
    // 20000 s is past the 10800 s that were left. The getter on the next line reports 0 and also
    // clears the stored entry, so it has to come before the check of the store.
    Util::SetNowOverride(1'750'000'000 + 20000);
    EXPECT_EQ(um->getLoveInfinite(), 0);
    EXPECT_EQ(I("DB_LoveInfinite"), 0) << "an ended period is cleared";
}

TEST_F(ProfileTest, TimedAndPermanentBoosters) {
    // The second argument is not always an amount: 100 adds one two-hour entry and 200 a one-day
    // entry, while 3 raises the permanent count by three. That makes 2 timed uses and 5 in all.
    pay->AddSkill(2, 100);
    pay->AddSkill(2, 200);
    pay->AddSkill(2, 3);
    EXPECT_EQ(I("DB_Skill_Count_2"), 3);
    EXPECT_EQ(pay->GetSkillTimeCount(2), 2);
    EXPECT_EQ(pay->GetSkillCount(2), 5);
    EXPECT_EQ(um->iSKillCount(), 5);

    // Two hours and a minute later the two-hour use is no longer counted nor consumed.
    Util::SetNowOverride(1'750'000'000 + 7200 - 60);
    // At 7140 s the two-hour entry has 60 s left and is already not counted, so an entry stops
    // being usable a little before it ends.
    EXPECT_EQ(pay->GetSkillTimeCount(2), 1);
    pay->DeleteSkill(2);  // takes the one-day entry
    EXPECT_EQ(pay->GetSkillTimeCount(2), 0);
    EXPECT_EQ(I("DB_Skill_Count_2"), 3);
    // With no usable timed entry left, the permanent count pays: 3 becomes 2. Timed uses go first,
    // and the use counters below include both kinds.
    pay->DeleteSkill(2);
    EXPECT_EQ(I("DB_Skill_Count_2"), 2);
    EXPECT_EQ(I("DB_UseDaoju2"), 2);
    EXPECT_EQ(I("FirstUse_gbdj2"), 1);
    EXPECT_EQ(um->GetTaskCount1("Use_gbdj"), 2);

    // The expired entry is cleared once it has no time left at all.
    const std::string before = S("DB_Skill_Count_Time_2");
    um->ClearBackSkill();
    // The entry with 60 s left can't be used any more but is still kept in the list. It is removed
    // only at the next step, when its time is fully up.
    EXPECT_EQ(S("DB_Skill_Count_Time_2"), before);
    Util::SetNowOverride(1'750'000'000 + 7200);
    um->ClearBackSkill();
    // Passing 0 as the current time makes any entry with a real end time usable, so a count of 0
    // shows that none remains, expired or not.
    EXPECT_EQ(TimedBoosters::CountUsable(S("DB_Skill_Count_Time_2"), 0), 0);
}

TEST_F(ProfileTest, ConsumingLeavesTheOtherEqualEntry) {
    pay->AddSkill(5, 100);
    pay->AddSkill(5, 100);  // same second: two equal entries
    EXPECT_EQ(pay->GetSkillTimeCount(5), 2);
    // The two entries have the same end second and so the same text. Removing by value would take
    // both; one must stay.
    pay->DeleteSkill(5);
    EXPECT_EQ(pay->GetSkillTimeCount(5), 1);
    EXPECT_EQ(I("FirstUse_zsdj5"), 1);
    pay->DeleteSkill(5);
    // The timed entries are used up and the permanent count is 0, so this call finds nothing to
    // take.
    pay->DeleteSkill(5);
    EXPECT_EQ(I("DB_Skill_Count_5"), 0) << "a permanent count never goes below zero";
}

TEST_F(ProfileTest, TimedListKeepsEmptyEntriesAndSkipsShortOnes) {
    std::string list = "1750100000,,12,1750200000";
    // Only the first and last fields lie after the given time; the empty field and "12" don't
    // count.
    EXPECT_EQ(TimedBoosters::CountUsable(list, 1'750'000'000), 2);
    // Edits the list in place and tells whether it took something. The entry goes with the comma
    // after it, so the leading comma left over stands for the empty field.
    EXPECT_TRUE(TimedBoosters::RemoveFirstUsable(list, 1'750'000'000));
    EXPECT_EQ(list, ",12,1750200000") << "only the taken entry goes; the empty one stays";
}

TEST_F(ProfileTest, CurrenciesAndTaskDays) {
    pay->AddGB(0, 30);
    pay->UseGB(50);
    EXPECT_EQ(I("DB_GB"), -20) << "spending never checks the balance";
    pay->AwardAddGold(40, "QIANDAO");
    pay->ExpendGDP(15, GDPType::BUYSKILL, 1, 2, true);
    // Spending 0 changes nothing: the gold is 40 - 15 = 25 and the task counter stays at 15.
    pay->ExpendGDP(0, GDPType::BUYSKILL, 1, 2, true);
    EXPECT_EQ(I("DB_GOLD"), 25);
    EXPECT_EQ(um->GetTaskCount("Use_diamond"), 15);
    EXPECT_EQ(um->GetTaskCount("USE_GB"), 50);

    // The same event on the next day counts into its own key.
    Util::SetNowOverride(1'750'000'000 + 86400);
    um->SetPassTask("PassLevel", 1);
    Util::SetNowOverride(1'750'000'000);
    um->SetPassTask("PassLevel", 1);
    um->SetPassTask("PassLevel", 1);
    EXPECT_EQ(um->GetTaskCount("PassLevel"), 2);
    // The day is part of the key. GetTaskCount above reads the day the clock stands on, so the
    // next day's count of 1 is fetched by building its key by hand.
    EXPECT_EQ(TestScript::Instance()->GetInt(ProfileKey("DB_TaskCountPassLevel") + Util::DayOf(1'750'000'000 + 86400), 0), 1);
}

TEST_F(ProfileTest, LivesGrantAndSpend) {
    TestScript::Instance()->SetInt(ProfileKey("DB_LoveCount"), 5);
    LevelManager::Instance()->AddLove(3);
    EXPECT_EQ(I("DB_LoveCount"), 8) << "at the maximum lives add up beyond it";
    LevelManager::Instance()->CutLove();
    EXPECT_EQ(I("DB_LoveCount"), 7);
    TestScript::Instance()->SetInt(ProfileKey("DB_LoveCount"), 2);
    // The refill instant lies 5400 s ahead, three steps of 1800 s, which fits 2 lives out of 5.
    // Adding one life brings it 1800 s closer, while the stored count stays at 2.
    TestScript::Instance()->SetInt(ProfileKey("DB_FullLoveTime"), 1'750'005'400);
    LevelManager::Instance()->AddLove(1);
    EXPECT_EQ(I("DB_FullLoveTime"), 1'750'005'400 - 1800) << "below the maximum the refill instant moves";
    EXPECT_EQ(I("DB_LoveCount"), 2);
    um->AddLoveInfinite(1);
    LevelManager::Instance()->CutLove();
    EXPECT_EQ(I("DB_LoveCount"), 2) << "unlimited lives spend nothing";
}

TEST_F(ProfileTest, CountersAndIds) {
    // The losses are counted per level, and this index picks the key that ends in 12.
    LevelManager::Instance()->iNowSelectLevelIndex = 12;
    auto* ulm = UserLevelManager::Instance();
    ulm->Gamelose();
    ulm->Gamelose();
    EXPECT_EQ(I("UserLevelGamelose12"), 2);
    ulm->GameWin();
    EXPECT_EQ(I("UserLevelGamelose12"), 0);
    ulm->LoginGame();
    EXPECT_EQ(ulm->day, 0);
    // The extra 5 s show that a begun day doesn't count: three days and 5 s give 3.
    Util::SetNowOverride(1'750'000'000 + 3 * 86400 + 5);
    ulm->LoginGame();
    EXPECT_EQ(ulm->day, 3);

    const std::string id = um->initUserID();
    EXPECT_EQ(id.size(), 32u);
    for (char c : id) EXPECT_NE(UserManager::constant.find(c), std::string::npos);
    // Dropping the instance forces the second call to take the id from the store instead of a
    // field. um was taken from the old instance and is not used after this.
    UserManager::ResetInstance();
    EXPECT_EQ(UserManager::Instance()->initUserID(), id) << "the id is kept in the store";
}

TEST_F(ProfileTest, OldProfilesGetTheirMissingStars) {
    TestScript::Instance()->SetInt(ProfileKey("DB_iNowPassLevelID"), 4);
    TestScript::Instance()->SetInt(ProfileKey("DB_LevelStar_2"), 1);
    um->XiuzhengData();
    EXPECT_EQ(I("DB_LevelStar_1"), 3);
    EXPECT_EQ(I("DB_LevelScore_1"), 88888);
    EXPECT_EQ(I("DB_LevelStar_2"), 1);
    EXPECT_EQ(I("DB_LevelStar_3"), 3);
    EXPECT_EQ(I("DB_LevelStar_4"), 0) << "only levels below the highest passed one";
}

/*
 * Checks what addRewardAll does with a reward: which saved count it raises, which timed effect it
 * extends, what event it records and whether a flying item is shown. The fixture starts the
 * engine, pins the clock and puts the components needed onto one object. Each test then grants
 * items and reads the results back from the store, the managers, the service record or the scene's
 * roots.
 */
#include "audio/SoundController.h"
#include "board/LevelManager.h"
#include "data/DataManager.h"
#include "frame/ChinaPay.h"
#include "platform/Services.h"
#include "store/PayManager.h"
#include "store/ProfileKey.h"
#include "store/UserManager.h"
#include "store/Util.h"
#include "support/GameFixture.h"
#include "ui/BaseUIAnimation.h"
#include "ui/UIManager.h"

namespace {
int I(const std::string& n) { return Store().GetInt(ProfileKey(n), 0); }

class RewardTest : public GameTest {
protected:
    ChinaPay* pay = nullptr;
    void SetUp() override {
        GameTest::SetUp();
        hx::AppConfig cfg;
        ASSERT_TRUE(hx::Application::Init(cfg));
        // With the clock pinned, remaining seconds such as 3600 can be compared exactly.
        Util::SetNowOverride(1'750'000'000);
        auto* init = hx::Instantiate("InitGame");
        init->AddComponent<PayManager>();
        init->AddComponent<SoundController>();
        init->AddComponent<BaseUIAnimation>();
        pay = init->AddComponent<ChinaPay>();
        Frames(1);
    }
    // Counts matching roots instead of finding one, so a test can tell a single display from a
    // duplicate.
    size_t Shown() {
        size_t n = 0;
        for (auto& r : hx::SceneManager::GetActiveScene()->roots())
            if (r->name == "ShowProp") ++n;
        return n;
    }
};
}  // namespace

TEST_F(RewardTest, EachItemReachesItsInventoryOperation) {
    Store().SetInt(ProfileKey("DB_LoveCount"), 5);
    const struct {
        // Item ids are not skill indexes: 4 raises skill 1, 9 raises skill 6 and 17 raises skill
        // 0. The lives start at 5, so 2 more give 7.
        int item, count;
    } grants[] = {{1, 2}, {2, 150}, {3, 20}, {4, 3}, {9, 1}, {13, 2}, {17, 4}};
    for (auto g : grants) pay->addRewardAll(g.item, g.count, nullptr, false, "free", "test");
    EXPECT_EQ(I("DB_LoveCount"), 7);
    EXPECT_EQ(I("DB_GB"), 150);
    EXPECT_EQ(I("DB_GOLD"), 20);
    EXPECT_EQ(I("DB_Skill_Count_1"), 3);
    EXPECT_EQ(I("DB_Skill_Count_6"), 1);
    EXPECT_EQ(I("DB_LvyeZhuanpan"), 2);
    EXPECT_EQ(I("DB_Skill_Count_0"), 4);
    const auto& rec = Services::Get().Record();
    // The event number is the item id followed by the count as digits: item 2 with 150 gives 2150.
    EXPECT_NE(std::find(rec.begin(), rec.end(), "event:RewardAll:2150"), rec.end());
}

TEST_F(RewardTest, TimedBoosterAndUnlimitedLivesGrants) {
    pay->addRewardAll(5, 100, nullptr, false);
    EXPECT_EQ(PayManager::action->GetSkillTimeCount(2), 1) << "100 is one use valid for a day";
    EXPECT_EQ(I("DB_Skill_Count_2"), 0);
    // The count is in half hours: 3 means 1.5 hours, cut to 3600 seconds. Item 12 then adds 7200
    // to the time left instead of replacing it.
    pay->addRewardAll(11, 3, nullptr, false);
    EXPECT_EQ(UserManager::Instance()->getLoveInfinite(), 3600) << "1.5 hours count as one whole hour";
    pay->addRewardAll(12, 1, nullptr, false);
    EXPECT_EQ(UserManager::Instance()->getLoveInfinite(), 3600 + 7200);
}

TEST_F(RewardTest, UnknownItemsGiveNothingButAreReported) {
    for (int item : {0, 18}) pay->addRewardAll(item, 5, nullptr, true);
    for (const char* k : {"DB_LoveCount", "DB_GB", "DB_GOLD"}) EXPECT_EQ(I(k), 0) << k;
    EXPECT_EQ(Shown(), 0u);
    const auto& rec = Services::Get().Record();
    EXPECT_NE(std::find(rec.begin(), rec.end(), "event:RewardAll:185"), rec.end());
}

TEST_F(RewardTest, ShownItemsFlyAndTheDisplayCloses) {
    pay->addRewardAll(5, 100, nullptr, true);
    ASSERT_EQ(Shown(), 1u);
    Frames(30);  // 0.6 s at 20 ms frames: the first item is out
    hx::GameObject* root = hx::SceneManager::GetActiveScene()->FindRoot("ShowProp");
    ASSERT_NE(root, nullptr);
    hx::GameObject* item = root->Find("Item5");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Find("Count")->GetComponent<hx::Text>()->text, "x1") << "a timed use shows as one";
    EXPECT_TRUE(root->Find("mask")->activeSelf());
    Frames(200);  // the hold, the fade and the mask's 1.1 s
    EXPECT_EQ(Shown(), 0u);
    auto& names = SoundController::action->playedNames;
    EXPECT_NE(std::find(names.begin(), names.end(), "ui_reward"), names.end());
}

TEST_F(RewardTest, NoFlyingItemOverABoosterPurchaseInALevel) {
    DataManager::Instance()->ChangeSceneType = EnumSceneType::GameScene;
    // A bare object registered as the open booster window is enough here; together with the level
    // scene type it suppresses the display.
    UIManager::Instance()->dicOpenUIs[EnumUIType::BuySkillUI] = hx::Instantiate("BuySkillUI");
    pay->addRewardAll(2, 10, nullptr, true);
    EXPECT_EQ(Shown(), 0u);
    EXPECT_EQ(I("DB_GB"), 10) << "the grant itself still happens";
}

#include "board/LevelManager.h"
#include "engine/Tween.h"
#include "store/TestScript.h"
#include "ui/UIAnimator.h"
#include "ui/UiHooks.h"
#include "ui/UiFixture.h"

namespace {
using T = EnumUIType;
UIManager& UM() {
    return *UIManager::Instance();
}
DataManager& DM() {
    return *DataManager::Instance();
}
}  // namespace

class WindowManagerTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        StandInWindows();
    }
};

TEST_F(WindowManagerTest, OpenMakesTheWindowAtOnceWithItsParametersAndSound) {
    UM().OpenUI(T::BuyLivesUI, {std::string("gift"), 3});
    ASSERT_NE(StandIn(T::BuyLivesUI), nullptr) << "pending windows are made before the routine first yields";
    EXPECT_TRUE(DM().bUiIsOpen);
    EXPECT_EQ(UIParam<std::string>(StandIn(T::BuyLivesUI)->params, 0), "gift");
    EXPECT_EQ(UIParam<int>(StandIn(T::BuyLivesUI)->params, 1), 3);
    // Only two parameters were given, so index 5 is out of range and the default of -1 comes back.
    EXPECT_EQ(UIParam<int>(StandIn(T::BuyLivesUI)->params, 5, -1), -1);
    EXPECT_EQ(Played("ui_info_swoop"), 1);

    // Closed first because the single-window flag would otherwise stand in the way of the next
    // open.
    UM().CloseUI(T::BuyLivesUI);
    UM().OpenUI(T::PlayUI, {});
    EXPECT_EQ(Played("ui_popup_start_level_appear"), 1);
    UM().CloseUI(T::PlayUI);
    UM().OpenUI(T::GuideMinUI, {});
    EXPECT_NE(Window(T::GuideMinUI), nullptr);
    // Still the 1 from the lives window: the start dialog has its own sound and the guide has
    // none.
    EXPECT_EQ(Played("ui_info_swoop"), 1) << "guide windows open without a sound";
}

TEST_F(WindowManagerTest, OneManagedWindowAtATime) {
    UM().OpenUI(T::LoseUI, {});
    ASSERT_NE(Window(T::LoseUI), nullptr);
    UM().OpenUI(T::BuyGoldUI, {});
    EXPECT_EQ(Window(T::BuyGoldUI), nullptr) << "the single-window rule";
    UM().OpenUI(T::BuyDaojuUI, {});
    EXPECT_NE(Window(T::BuyDaojuUI), nullptr) << "the item purchase may open over others";

    // The same id twice makes no second window.
    const size_t made = StandInWindow::made.size();
    // BuyDaojuUI may open over other windows, so the single-window rule does not explain the
    // unchanged count; the id already being open does.
    UM().OpenUI(T::BuyDaojuUI, {});
    EXPECT_EQ(StandInWindow::made.size(), made);

    // Nothing opens over the settings panel or while the girl walks on the map.
    UM().CloseUI(T::LoseUI);
    // Captured by reference, so setting it to false later changes the hook's answer without
    // installing a new hook. LoseUI was closed just before, so the refusals below come from the
    // settings panel and from bGrilMoveing.
    bool settingsUp = true;
    UiHooks::SettingPanelOpen = [&] { return settingsUp; };
    UM().OpenUI(T::BuyGoldUI, {});
    EXPECT_EQ(Window(T::BuyGoldUI), nullptr);
    settingsUp = false;
    DM().bGrilMoveing = true;
    UM().OpenUI(T::BuyGoldUI, {});
    EXPECT_EQ(Window(T::BuyGoldUI), nullptr);
    DM().bGrilMoveing = false;
    // Opens although BuyDaojuUI is still on screen, so what counts is the flag that closing LoseUI
    // cleared and not the number of open windows.
    UM().OpenUI(T::BuyGoldUI, {});
    EXPECT_NE(Window(T::BuyGoldUI), nullptr);
}

TEST_F(WindowManagerTest, ClosingByIdClearsTheSingleWindowFlagExceptForTheSmallGuideOrADoubleClose) {
    UM().OpenUI(T::BuyGoldUI, {});
    hx::Ref<hx::GameObject> win = Window(T::BuyGoldUI);
    // With true as second argument the window goes at once and leaves the manager, but bUiIsOpen
    // stays set.
    UM().CloseUI(T::BuyGoldUI, true);
    EXPECT_TRUE(DM().bUiIsOpen) << "a double close leaves the flag";
    EXPECT_FALSE(win);
    EXPECT_FALSE(UM().IsOpen(T::BuyGoldUI));

    UM().OpenUICloseOthers(T::GuideMinUI, {});
    UM().CloseUI(T::GuideMinUI);
    EXPECT_TRUE(DM().bUiIsOpen);
    // Closing an id that is not open still clears the flag, so the flag can be released without a
    // window.
    UM().CloseUI(T::WinUI);  // not open: only the flag
    EXPECT_FALSE(DM().bUiIsOpen);
}

TEST_F(WindowManagerTest, MissingTemplateIsSkippedAndReportedOnce) {
    LogCapture log;
    hx::Resources::ClearPrefabs();
    UM().OpenUI(T::ShopUI, {});
    EXPECT_EQ(Window(T::ShopUI), nullptr);
    EXPECT_TRUE(DM().bUiIsOpen) << "the flag stays set until the next close by id";
    // Clears the flag left by the failed open. Otherwise the second attempt could be turned away
    // by the single-window rule before it looked for the template, and a single log line would
    // prove nothing.
    UM().CloseUI(T::ShopUI);
    UM().OpenUI(T::ShopUI, {});
    int lines = 0;
    for (auto& l : log.errors) lines += l.find("Prefabs/UI/Shop/ShopUI") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(WindowManagerTest, ListOpensTogetherLastFirstAndRemembersTheSecond) {
    // The ids are handled like a stack: ShopUI is made first, then BuyLivesUI, and PlayUI last.
    // The second id in the list, BuyLivesUI, is the one remembered.
    UM().OpenUI(std::vector<T>{T::PlayUI, T::BuyLivesUI, T::ShopUI});
    ASSERT_EQ(StandInWindow::made.size(), 3u);
    EXPECT_EQ(StandInWindow::made[0], T::ShopUI) << "the last pushed is made first";
    EXPECT_EQ(StandInWindow::made[2], T::PlayUI);
    EXPECT_EQ(UIManager::oldUI[0], T::BuyLivesUI);

    // Closing the remembered window itself keeps the memory; closing another brings it back.
    UM().CloseUI(T::BuyLivesUI);
    EXPECT_EQ(UIManager::oldUI[0], T::BuyLivesUI);
    // Closing another window uses up the memory: the slot goes back to None and the remembered
    // window opens again.
    UM().CloseUI(T::ShopUI);
    EXPECT_EQ(UIManager::oldUI[0], T::None);
    EXPECT_NE(Window(T::BuyLivesUI), nullptr) << "reopened";
}

TEST_F(WindowManagerTest, CloseAllKeepsTheLoadingCover) {
    UM().OpenUI(std::vector<T>{T::PlayUI, T::BuyLivesUI});
    // Entered in the dictionary by hand, which is enough to show that CloseUIAll drops the entry
    // but spares the object.
    auto* cover = hx::Instantiate("LoadingCover");
    UM().dicOpenUIs[T::LoadingSceneUI] = cover;
    hx::Ref<hx::GameObject> coverRef = cover, play = Window(T::PlayUI);
    UM().CloseUIAll();
    EXPECT_TRUE(UM().dicOpenUIs.empty());
    EXPECT_TRUE(coverRef) << "the loading window stays on screen, untracked";
    EXPECT_FALSE(play);
    // BuyLivesUI is second in the list and therefore remembered, so closing PlayUI during the
    // sweep could bring it back.
    EXPECT_EQ(Window(T::BuyLivesUI), nullptr) << "nothing remembered is reopened while everything closes";
}

TEST_F(WindowManagerTest, LookupOfAClosedWindowIsLogged) {
    LogCapture log;
    EXPECT_EQ(UM().GetUIObject(T::WinUI), nullptr);
    EXPECT_TRUE(log.HasError("dicOpenUIs TryGetValue Failure! _uiType :WinUI"));
    UM().OpenUI(T::WinUI, {});
    EXPECT_NE(UM().GetUI<StandInWindow>(T::WinUI), nullptr);
    EXPECT_TRUE(UM().PreloadUI(T::WinUI));
}

TEST_F(WindowManagerTest, RatingWindowReplacesTheWinWindowOnChosenLevels) {
    // The rating window needs a suitable level, three stars, no stored score, chinaIos off and no
    // earlier showing. Levels 7 and 20 meet this; level 21 with the same values gets the win
    // window, and so does level 20 with chinaIos on.
    struct Case {
        int level, stars, googleScore;
        bool chinaIos, rateShown;
        T expected;
    } cases[] = {
        {20, 3, 0, false, false, T::RateUsUI}, {7, 3, 0, false, false, T::RateUsUI},
        {20, 3, 0, true, false, T::WinUI},     {21, 3, 0, false, false, T::WinUI},
        {40, 2, 0, false, false, T::WinUI},    {40, 3, 1, false, false, T::WinUI},
        {40, 3, 0, false, true, T::WinUI},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        UM().CloseUIAll();
        // Each row starts with the flag down, or the window left by the previous row could block
        // the next open.
        DM().bUiIsOpen = false;
        DM().bChinaIos = c.chinaIos;
        DM().bRateUsUIOpen = c.rateShown;
        LevelManager::Instance()->iNowSelectLevelIndex = c.level;
        LevelManager::Instance()->iNowStar = c.stars;
        TestScript::Instance()->SetInt(DataManager::SDBNO + "DB_Google_Score", c.googleScore);
        UM().OpenUI(T::WinUI, {});
        EXPECT_NE(Window(c.expected), nullptr);
        // One entry shows that the rating window replaces the win window and does not open beside
        // it.
        EXPECT_EQ(UM().dicOpenUIs.size(), 1u);
    }
}

TEST_F(WindowManagerTest, FlowerBossWinPaysItsRewardOnceAndShowsNoWindow) {
    auto* lm = LevelManager::Instance();
    lm->bBossHuang = true;
    lm->bBossHuangReward = true;
    int health = 0, rewards = 0;
    UiHooks::AddFlowerHealth = [&](int h) { health += h; };
    UiHooks::GrantBossReward = [&] { ++rewards; };
    UM().OpenUI(T::WinUI, {});
    // Opened a second time on purpose: paying at each open would give 100 health and 2 rewards
    // instead of 50 and 1. The stored HuangchongbossFirst mark is checked at the end.
    UM().OpenUI(T::WinUI, {});
    EXPECT_TRUE(UM().dicOpenUIs.empty());
    EXPECT_EQ(health, 50);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(TestScript::Instance()->GetInt(DataManager::SDBNO + "HuangchongbossFirst", 0), 1);
}

TEST_F(WindowManagerTest, WindowLifecycleStatesAndOpenSlide) {
    UM().OpenUI(T::BuyGoldUI, {});
    auto* w = StandIn(T::BuyGoldUI);
    ASSERT_NE(w, nullptr);
    std::vector<std::pair<EnumObjectState, EnumObjectState>> changes;
    // The callback receives the new state before the old one and the pairs keep that order, so
    // first is the state entered.
    w->SubscribeStateChanged(
        [&](BaseUI*, EnumObjectState n, EnumObjectState o) { changes.emplace_back(n, o); });
    EXPECT_EQ(w->State(), EnumObjectState::Loading);
    w->SetState(EnumObjectState::Loading);
    EXPECT_TRUE(changes.empty()) << "the same state raises nothing";

    Frames(1);  // first frame: the open slide starts from above the screen
    hx::GameObject* panel = w->gameObject->Find("Panel");
    EXPECT_TRUE(w->gameObject->Find("mask")->activeSelf());
    EXPECT_GT(panel->transform.localPosition.y, 1000);
    w->StartCoroutine(w->AsyncOnLoadData());
    Frames(1);
    EXPECT_EQ(w->updates, 0) << "no update before the window is ready";
    Frames(1);
    EXPECT_EQ(w->State(), EnumObjectState::Ready);
    Frames(1);
    EXPECT_GT(w->updates, 0);
    Seconds(0.2);
    EXPECT_LT(panel->transform.localPosition.y, 0) << "it overshoots a little";
    Seconds(0.2);
    EXPECT_FLOAT_EQ(panel->transform.localPosition.y, 0);

    // Kept because w may no longer be used after Release; only this reference can tell that the
    // object is gone.
    hx::Ref<hx::GameObject> go = w->gameObject;
    w->Release();
    EXPECT_FALSE(go);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back().first, EnumObjectState::Closing);
    EXPECT_FALSE(UM().IsOpen(T::BuyGoldUI)) << "the manager forgets a window that closes itself";
}

// The usual path is the folder plus the name of the id. The exceptions listed here have their own
// folder or a different template name, such as TestUIOne for TestOne. None and a number without a
// template give an empty path.
TEST(WindowPaths, TemplatePathsByName) {
    EXPECT_EQ(UIPathDefines::GetPrefabPathByType(T::PlayUI), "Prefabs/UI/PlayUI");
    EXPECT_EQ(UIPathDefines::GetPrefabPathByType(T::WinUI), "Prefabs/UI/WinUI");
    EXPECT_EQ(UIPathDefines::GetPrefabPathByType(T::LoadingSceneUI), "Prefabs/UI/LoadingSceneUI");
    EXPECT_EQ(UIPathDefines::GetPrefabPathByType(T::TestOne), "Prefabs/UI/TestUIOne");
    EXPECT_EQ(UIPathDefines::GetPrefabPathByType(T::BuyGoldUIByDiamonds),
              "Prefabs/UI/BuyGoldSonByDiamonds/BuyGoldUIByDiamonds");
    EXPECT_EQ(UIPathDefines::GetPrefabPathByType(T::FirstPacksUI), "Prefabs/UI/FirstPacks/FirstPacks");
    EXPECT_EQ(UIPathDefines::GetPrefabPathByType(T::EnSendLives), "Prefabs/UI/SendLives/SendLives");
    EXPECT_EQ(UIPathDefines::GetPrefabPathByType(static_cast<T>(81)), "");
    EXPECT_EQ(UIPathDefines::GetPrefabPathByType(T::None), "");
    EXPECT_STREQ(EnumUITypeName(T::GuideMinUI), "GuideMinUI");
    // Pins the numbers behind the ids: adding an id in front of GuideMinUI without fixed values
    // would move it from 66 and give 70 another name.
    EXPECT_EQ(static_cast<int>(T::GuideMinUI), 66);
    EXPECT_STREQ(EnumUITypeName(static_cast<T>(70)), "SignReward7UI");
}

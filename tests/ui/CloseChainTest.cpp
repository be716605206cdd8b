// What follows a window's close: each rule of the close chain, one case per rule.
#include "board/LevelManager.h"
#include "board/PassLevel.h"
#include "platform/Services.h"
#include "store/TestScript.h"
#include "store/Util.h"
#include "ui/UIAnimator.h"
#include "ui/UiHooks.h"
#include "ui/UiFixture.h"

namespace {
using T = EnumUIType;
using P = UIPanelType;
UIManager& UM() {
    return *UIManager::Instance();
}
DataManager& DM() {
    return *DataManager::Instance();
}
// Marks the player as being inside a level. LivesBoughtInTheLevel and LivesBoughtOnTheMap close
// the same window and differ only in this call: with it the start dialog follows, without it
// nothing does.
void InGame() {
    DM().ChangeSceneType = EnumSceneType::GameScene;
}
// Lives at namespace level because the lambdas in the table capture nothing. SetUp puts it back to
// zero, so an expected count of 1 or 2 covers a single row.
int g_hookCalls = 0;

// One rule of the chain as a table row. The defaults describe a close that nothing follows:
// T::None demands that no further window is made and P::NONE that no panel is on the stack, so a
// row that stops after arrange still checks both.
struct ChainCase {
    const char* name;
    T closing;
    // Runs once the closing window is already open, so the flags it sets influence the close and
    // not the opening.
    std::function<void()> arrange;
    T expectWindow = T::None;
    P expectPanel = P::NONE;
    // Runs last, after the wait and the window and panel expectations. Rows use it to prove that a
    // one-shot flag was consumed; a flag left set would trigger its rule again at the next close.
    std::function<void()> check = nullptr;
    // Handed to CloseUI as its second argument. The rows that set it also put the window they
    // expect into UIManager's OtherOpenUI.
    bool bOpenOther = false;
    // Simulated time between the close and the expectations. It has to outlast the close clip,
    // which for the start dialog and the win window ends between 0.75 and 0.85 seconds.
    // RatingThenWin needs 1.7 because its follower comes later.
    double seconds = 1.0;
};

// Lets GoogleTest print the row's name when a case fails; without it the parameter would be shown
// as raw bytes. It has to stay in the namespace of ChainCase so that argument-dependent lookup
// finds it.
std::ostream& operator<<(std::ostream& os, const ChainCase& c) {
    return os << c.name;
}

// clang-format off
const ChainCase kCases[] = {
    {"SaleWindowAfterBuyingLives", T::WinUI,
     [] { DM().bBuyLiveSale = true; DM().EBuyLiveSale = T::BuyGoldSaleUI; }, T::BuyGoldSaleUI, P::NONE,
     [] { EXPECT_FALSE(DM().bBuyLiveSale); EXPECT_EQ(DM().EBuyLiveSale, T::None); }},
    {"LoseThenLivesPanelInTheLevel", T::LoseUI,
     [] { InGame(); UM().OtherOpenUI = T::BuyLivesChinaUI; }, T::None, P::BuyLivesChinaUI},
    {"LivesPanelClosedLeavesForTheMap", T::BuyLivesChinaUI,
     [] { InGame(); DM().bexitGameScene = true; }, T::None, P::NONE,
     [] { EXPECT_EQ(DM().ChangeSceneType, EnumSceneType::MapScene); }},
    {"LivesPanelClosedRestartsTheLevel", T::BuyLivesChinaUI, [] { InGame(); }, T::None, P::NONE,
     [] { EXPECT_EQ(DM().ChangeSceneType, EnumSceneType::GameScene);
          // InGame had already set the type to GameScene, so the unchanged type alone would not
          // show a restart. The active loading scene does.
          EXPECT_EQ(hx::SceneManager::ActiveSceneName(), "LoadingScene"); }},
    {"StartDialogLeavesForTheMap", T::PlayUI, [] { InGame(); DM().bplayExitMap = true; }, T::None, P::NONE,
     [] { EXPECT_EQ(DM().ChangeSceneType, EnumSceneType::MapScene); }},
    {"BoosterShopThenChinaShop", T::BuySkillUI, [] { DM().bChinaShopUIopen1 = true; }, T::ChinaShopUI, P::NONE,
     [] { EXPECT_FALSE(DM().bChinaShopUIopen1); EXPECT_TRUE(DM().bopenBuySkillUI1); }},
    {"StartDialogThenBoosterPanel", T::PlayUI, [] { DM().bopenBuySkillUI = true; }, T::None, P::BuySkillUI,
     [] { EXPECT_FALSE(DM().bopenBuySkillUI); }},
    {"BoosterShopBackToTheStartDialog", T::BuySkillUI, [] { DM().bOpenplay1 = true; }, T::PlayUI, P::NONE,
     [] { EXPECT_FALSE(DM().bOpenplay1); }},
    {"TasksOpenTheNextLevel", T::NewTaskUI,
     [] { DM().bNewTaskOpenPlay = true; TestScript::Instance()->SetInt(DataManager::SDBNO + "DB_iNowPassLevelID", 12); },
     T::PlayUI, P::NONE, [] { EXPECT_EQ(LevelManager::Instance()->iNowSelectLevelIndex, 13); }},
    {"NewPlayerTasksRefreshTheBadge", T::NewTask1UI, [] { UiHooks::RefreshTaskBadge = [] { ++g_hookCalls; }; },
     T::None, P::NONE, [] { EXPECT_EQ(g_hookCalls, 1); }},
    {"ChapterRewardThenLevelThree", T::MapRewardUI, [] { DM().bLevel3OpenPlay = true; }, T::PlayUI},
    {"SignInThenSevenDayPanel", T::SignRewardUI,
     [] { BaseUIAnimation::Flags().bEnios = false; }, T::None, P::SignReward7UI,
     [] { const auto& r = Services::Get().Record();
          // The record holds other events too, such as those for opened panels, so the row
          // searches for its entry instead of comparing the whole list.
          EXPECT_NE(std::find(r.begin(), r.end(), "event:clickbtn:AutoShowSign7"), r.end()); }},
    {"SignInNoSevenDayPanelInThisBuild", T::SignRewardUI, [] {}, T::None, P::NONE},
    {"SignInNoSevenDayPanelOnceClaimedToday", T::SignRewardUI,
     [] { BaseUIAnimation::Flags().bEnios = false;
          // The key ends in the current day, so a claim counts for that day only. bEnios is
          // switched off here as well, otherwise the panel would stay away for the reason the
          // previous row tests and the claim would prove nothing.
          TestScript::Instance()->SetInt(DataManager::SDBNO + "DB_SignOK7" + Util::GetNowTime_Day(), 1); }},
    {"SignInThenSaleWhenTheBuildHasSales", T::SignRewardUI,
     [] { BaseUIAnimation::Flags().bCloseLBForEnIos = false; DM().bSigninUICloseOpen = true; }, T::None, P::SaleAdUI,
     [] { EXPECT_FALSE(DM().bSigninUICloseOpen); }},
    {"StartDialogThenSale", T::PlayUI,
     [] { BaseUIAnimation::Flags().bCloseLBForEnIos = false; DM().bCloseSaleOpenPlayUI = true; }, T::None, P::SaleAdUI},
    {"SaleThenShop", T::SaleAdUI,
     [] { DM().bCloseSaleOpenPlayUI = true; DataManager::sale_adKey = "Pay2"; DM().bSaleAdPay2 = true; }, T::ChinaShopUI},
    {"SaleBackToTheStartDialog", T::SaleAdUI, [] { DM().bCloseSaleOpenPlayUI = true; DataManager::sale_adKey = "x"; },
     T::PlayUI, P::NONE, [] { EXPECT_FALSE(DM().bCloseSaleOpenPlayUI); }},
    {"NoSalesInThisBuild", T::PlayUI, [] { DM().bClosePlayUIOpenSale = true; }, T::None, P::NONE,
     [] { EXPECT_TRUE(DM().bClosePlayUIOpenSale); }},
    {"SaleAfterTheStartDialogWhenTheBuildHasSales", T::PlayUI,
     [] { BaseUIAnimation::Flags().bCloseLBForEnIos = false; DM().bClosePlayUIOpenSale = true; }, T::None, P::SaleAdUI,
     [] { EXPECT_FALSE(DM().bClosePlayUIOpenSale); }},
    {"OpenOtherWindow", T::BuyLivesUI, [] { UM().OtherOpenUI = T::ShopUI; }, T::ShopUI, P::NONE, nullptr, true},
    {"OpenOtherLoseScreen", T::TipFailUI, [] { UM().OtherOpenUI = T::LoseUI; }, T::LoseUI, P::NONE, nullptr, true},
    {"RatingThenWin", T::RateUsUI, [] {}, T::WinUI, P::NONE, nullptr, false, 1.7},
    {"WinTipStartsTheFall", T::TipWinUI, [] { UiHooks::StartWinFall = [] { ++g_hookCalls; }; }, T::None, P::NONE,
     [] { EXPECT_EQ(g_hookCalls, 1); }},
    {"ReadyBannerStartsThePlay", T::ReadyGoUI,
     [] { UiHooks::StartSkillBarAnimation = [] { ++g_hookCalls; }; UiHooks::StartLevelGuide = [] { ++g_hookCalls; }; },
     T::None, P::NONE, [] { EXPECT_TRUE(PassLevel::bGameStart); EXPECT_EQ(g_hookCalls, 2); }},
    {"SkillTipThenWin", T::SkillTipUI, [] {}, T::WinUI},
    {"RankThenWin", T::FaceBookRankOpenUI, [] {}, T::WinUI},
    {"LivesBoughtInTheLevel", T::BuyLivesUI, [] { InGame(); }, T::PlayUI},
    {"LivesBoughtOnTheMap", T::BuyLivesUI, [] {}, T::None},
    {"QuitToRestart", T::QuitUI, [] { InGame(); LevelManager::Instance()->bRstart = true; }, T::PlayUI, P::NONE,
     [] { EXPECT_EQ(LevelManager::Instance()->iFailure, 1); }},
    {"RewardButtonOpensTheNextWindow", T::RewardBtnUI, [] { DM().NextOpenUI = T::ShopUI; }, T::ShopUI, P::NONE,
     [] { EXPECT_EQ(DM().NextOpenUI, T::None); }},
    {"GiftCodeReward", T::cdkeyUI, [] { DM().bcdkeyReward = true; }, T::cdKeyRewardUI, P::NONE,
     [] { EXPECT_FALSE(DM().bcdkeyReward); }},
    {"LoginRewardSaleThenStartDialog", T::SaleAdUI, [] { DataManager::sale_adKey = "SaleAdUILoginReward"; }, T::PlayUI},
    {"LivesPackSaleThenLivesPanel", T::SaleAdUI, [] { DataManager::sale_adKey = "Bubble_LB4"; }, T::None,
     P::BuyLivesChinaUI},
    {"LivesPackBoughtNoPanel", T::SaleAdUI, [] { DataManager::sale_adKey = "Bubble_LB4"; DM().bBuyLB = true; }},
    {"BubblePackSaleOnTheGameScreen", T::SaleAdUI,
     [] { DataManager::sale_adKey = "Bubble_LB2"; UiHooks::GameScreenExists = [] { return true; }; }, T::TipFailUI},
    {"LivesPanelThenStartDialog", T::BuyLivesChinaUI, [] { DM().OpenPlayForLive = T::PlayUI; }, T::PlayUI},
    {"LivesPanelOverTheShopStays", T::BuyLivesChinaUI,
     [] { DM().OpenPlayForLive = T::PlayUI; UM().OpenUI(std::vector<T>{T::ShopUI}); }, T::None},
};
// clang-format on
}  // namespace

class CloseChainRule : public UiTest, public ::testing::WithParamInterface<ChainCase> {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        g_hookCalls = 0;
        // The key is static and decides what follows the sale window, so a value left by an
        // earlier test could choose another branch.
        DataManager::sale_adKey.clear();
        StandInWindows();
        StandInPanels();
    }
    void TearDown() override {
        // Cleared again on the way out because the rows write the static key and later suites in
        // the same process would inherit it.
        DataManager::sale_adKey.clear();
        UiTest::TearDown();
    }
};

// Opens the row's window, arranges the state, closes the window through its own CloseUI and lets
// simulated time pass before looking at the result. The order matters: arranging before the open
// could change what opens, and checking before the wait would find the old window still there.
TEST_P(CloseChainRule, OpensWhatFollows) {
    const ChainCase& c = GetParam();
    UM().OpenUI(std::vector<T>{c.closing});
    ASSERT_NE(StandIn(c.closing), nullptr);
    // Taken while the window is still open. The reference turns false once the object is
    // destroyed, which a lookup by id after the close could not tell apart from a window merely
    // taken off the manager's list.
    hx::Ref<hx::GameObject> closed = Window(c.closing);
    c.arrange();
    // Counted after arrange because arrange may open windows itself. The shop opened by
    // LivesPanelOverTheShopStays is thus already in the count and is not mistaken for a follower.
    const size_t before = StandInWindow::made.size();
    StandIn(c.closing)->CloseUI(false, c.bOpenOther);
    Seconds(c.seconds);
    EXPECT_FALSE(closed) << "the closed window went";
    if (c.expectWindow != T::None)
        EXPECT_TRUE(UM().IsOpen(c.expectWindow)) << EnumUITypeName(c.expectWindow);
    else
        EXPECT_EQ(StandInWindow::made.size(), before) << "no window follows";
    // Checked for every row, also for those that expect a window. An empty stack reports NONE, so
    // a panel opened by mistake beside the right window still fails the row.
    EXPECT_EQ(UI::Instance()->GetTopPanelType(), c.expectPanel);
    if (c.check) c.check();
}

// Each case takes its test name from the row. GoogleTest requires these names to be unique and
// made of letters and digits, so a new row must not reuse a name or contain spaces.
INSTANTIATE_TEST_SUITE_P(Rules, CloseChainRule, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Holds the close rules that need several steps or exact timing and so do not fit a table row.
class CloseChainTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        StandInWindows();
        StandInPanels();
    }
};

TEST_F(CloseChainTest, StartDialogAndEndScreensWaitLongerForTheirCloseClip) {
    struct {
        T id;
        // Seconds after the close at which the window must still exist and must be gone. Together
        // they bracket the delay: 0.75 and 0.85 place it near 0.8 for the start dialog and win
        // window, 0.45 and 0.55 near 0.5 for the lives window.
        double stillThere, gone;
    } cases[] = {{T::PlayUI, 0.75, 0.85}, {T::WinUI, 0.75, 0.85}, {T::BuyLivesUI, 0.45, 0.55}};
    for (auto& c : cases) {
        SCOPED_TRACE(EnumUITypeName(c.id));
        UM().OpenUI(std::vector<T>{c.id});
        hx::Ref<hx::GameObject> win = Window(c.id);
        // Points into the window's own object, so it is read right after the close and not again
        // once the window may be destroyed.
        auto* anim = win->Find("Panel")->GetComponent<UIAnimator>();
        StandIn(c.id)->CloseUI();
        EXPECT_EQ(anim->GetInteger(UIAnimator::kStateInt), UIAnimator::kCloseClip);
        const double start = hx::Time::unscaledTime;
        Seconds(c.stillThere);
        EXPECT_TRUE(win);
        // Waits only for what is left according to the clock. If the first wait ran to 0.76
        // instead of 0.75, this one lasts 0.09, so the second mark stays at 0.85 and does not
        // drift.
        Seconds(c.gone - (hx::Time::unscaledTime - start));
        EXPECT_FALSE(win);
        EXPECT_FALSE(DM().bUiIsOpen);
    }
}

// Played counts from the start of the test, so the later expectation of 1 for ui_Recover_swoop
// means that closing the China shop added nothing to the one sound of ShopUI.
TEST_F(CloseChainTest, CloseSoundsAndTheWindowsThatCloseThemselves) {
    UM().OpenUI(std::vector<T>{T::PlayUI});
    StandIn(T::PlayUI)->CloseUI();
    EXPECT_EQ(Played("ui_popup_start_level_disappear"), 1);
    UM().OpenUI(std::vector<T>{T::ShopUI});
    StandIn(T::ShopUI)->CloseUI();
    EXPECT_EQ(Played("ui_Recover_swoop"), 1);

    // Set before the close to show two different times of clearing: the bBuyLi flags are down as
    // soon as CloseUI returns, while bOpenReward7 is checked after 1.2 seconds.
    DM().bBuyLi1 = DM().bBuyLi2 = true;
    DM().bOpenReward7 = true;
    UM().OpenUI(std::vector<T>{T::ChinaShopUI});
    StandIn(T::ChinaShopUI)->CloseUI();
    EXPECT_FALSE(DM().bBuyLi1 || DM().bBuyLi2);
    Seconds(1.2);
    EXPECT_TRUE(UM().IsOpen(T::ChinaShopUI)) << "the shop's own code closes it";
    EXPECT_FALSE(DM().bOpenReward7) << "cleared a second later";
    EXPECT_EQ(Played("ui_Recover_swoop"), 1) << "the shop closes silently";

    // The shop's own close runs the chain: with auto-play the start dialog follows.
    DM().bAutoPlayGame = true;
    UM().CloseUI(T::ChinaShopUI);
    BaseUIAnimation::StartCloseChain(T::ChinaShopUI, false, false, false);
    Seconds(0.6);
    EXPECT_TRUE(UM().IsOpen(T::PlayUI));
}

// There is no wait between the close and the checks, so advancing the guide and clearing
// bopenMaxGuide have to happen inside CloseUI and not at the end of a close clip.
TEST_F(CloseChainTest, GuideWindowsAdvanceTheLevelGuideOnce) {
    int advanced = 0;
    UiHooks::AdvanceLevelGuide = [&] { ++advanced; };
    DM().bopenMaxGuide = true;
    UM().OpenUI(std::vector<T>{T::GuideMaxUI});
    StandIn(T::GuideMaxUI)->CloseUI();
    EXPECT_EQ(advanced, 1);
    EXPECT_FALSE(DM().bopenMaxGuide);
    EXPECT_EQ(Played("ui_Recover_swoop"), 0);
}

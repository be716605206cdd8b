/*
 * Numbers the windows by their position in one list, so inserting or removing an id shifts every
 * id after it. The name table in EnumUIType.cpp relies on the same order and has to change
 * together with this one.
 */
#pragma once
// Window ids of the window manager, in their fixed order (the numbers are stored and compared).
enum class EnumUIType : int {
    // Starting at -1 makes TestOne 0, so the window ids can serve directly as array indexes.
    None = -1,
    TestOne, TestTwo, MainSceneUI, MapSceneUI, GameSceneUI, LoadingbyIn, LoadingbyOut, PlayUI /* 7 */,
    SettingUI, PauseUI, BuyBubbleUI /* 10 */, BuyDaojuUI, cdkeyUI, Reward24UI, Vip7UI, PackSkillIconUI,
    NewTaskUI /* 16 */, NewTask1UI, BuySkillUIChina, LevelRewardUI, LotteryUI /* 20 */, BuyLivesChinaUI,
    DayTaskUI, MapRewardUI, MapRewardChinaUI, RewardBtnUI, cdKeyRewardUI /* 26 */, NowBuyBubbleUI,
    InviteFriendsUI, SkillTipUI, RateUsUI /* 30 */, DareUI, HuaShopUI, HuaZhanbu, HuaHelpUI, HuaShowUI,
    DareLoseUI, DareWinUI, FaceBookRankOpenUI, AdAwardUI, QuitUI /* 40 */, LoseUI, GGqiandaoUI, BuyGoldUI,
    BuyGoldUIByDiamonds, BuyLivesUI /* 45 */, WinUI /* 46 */, GamePanelUI, ReadyGoUI /* 48 */, ReadyWinUI,
    TipWinUI /* 50 */, BuySkillUI, LanguageUI, LoadingSceneUI /* 53 */, LivesUI, AskLivesUI, SendLivesUI,
    MessageUI, BuySaleUI, TipFailUI /* 59 */, BuyGoldSaleUI /* 60 */, GoodRepuationUI, BuyGoldActivityUI,
    GuideMaxUI /* 63 */, SaleAdUI /* 64 */, aboutChinaUI, GuideMinUI /* 66 */, BuyGangUI, SigninUI,
    SignRewardUI /* 69 */, SignReward7UI /* 70 */, ShopUI, ChinaShopUI /* 72 */, NovicepacksUI, FirstPacksUI,
    BuyDiamondUI, EnSuperSale, EnBuyLives, EnConnectFacebook, EnFirstInvite, EnSendLives /* 80 */,
};

// These anchors stop the build when an insertion or removal shifts the ids before them; two ids
// swapped between anchors still compile.
static_assert(static_cast<int>(EnumUIType::PlayUI) == 7);
static_assert(static_cast<int>(EnumUIType::LoadingSceneUI) == 53);
static_assert(static_cast<int>(EnumUIType::EnSendLives) == 80);

/*
 * Maps a window id to its name by using the id's number as an index into a fixed table. The table
 * has to follow the order of EnumUIType exactly, because nothing but position ties a name to its
 * id.
 */
#include "ui/EnumUIType.h"

namespace {
// clang-format off
const char* const kNames[kEnumUITypeCount] = {
    "TestOne", "TestTwo", "MainSceneUI", "MapSceneUI", "GameSceneUI", "LoadingbyIn", "LoadingbyOut",
    "PlayUI", "SettingUI", "PauseUI", "BuyBubbleUI", "BuyDaojuUI", "cdkeyUI", "Reward24UI", "Vip7UI",
    "PackSkillIconUI", "NewTaskUI", "NewTask1UI", "BuySkillUIChina", "LevelRewardUI", "LotteryUI",
    "BuyLivesChinaUI", "DayTaskUI", "MapRewardUI", "MapRewardChinaUI", "RewardBtnUI", "cdKeyRewardUI",
    "NowBuyBubbleUI", "InviteFriendsUI", "SkillTipUI", "RateUsUI", "DareUI", "HuaShopUI", "HuaZhanbu",
    "HuaHelpUI", "HuaShowUI", "DareLoseUI", "DareWinUI", "FaceBookRankOpenUI", "AdAwardUI", "QuitUI",
    "LoseUI", "GGqiandaoUI", "BuyGoldUI", "BuyGoldUIByDiamonds", "BuyLivesUI", "WinUI", "GamePanelUI",
    "ReadyGoUI", "ReadyWinUI", "TipWinUI", "BuySkillUI", "LanguageUI", "LoadingSceneUI", "LivesUI",
    "AskLivesUI", "SendLivesUI", "MessageUI", "BuySaleUI", "TipFailUI", "BuyGoldSaleUI", "GoodRepuationUI",
    "BuyGoldActivityUI", "GuideMaxUI", "SaleAdUI", "aboutChinaUI", "GuideMinUI", "BuyGangUI", "SigninUI",
    "SignRewardUI", "SignReward7UI", "ShopUI", "ChinaShopUI", "NovicepacksUI", "FirstPacksUI",
    "BuyDiamondUI", "EnSuperSale", "EnBuyLives", "EnConnectFacebook", "EnFirstInvite", "EnSendLives",
};
// clang-format on
}  // namespace

// None is answered before the table is touched, since -1 is no index. PlayUI is 7 and reads the
// eighth name, "PlayUI"; a number outside the table gives "" and not a null pointer.
const char* EnumUITypeName(EnumUIType id) {
    const int i = static_cast<int>(id);
    if (i == -1) return "None";
    return i >= 0 && i < kEnumUITypeCount ? kNames[i] : "";
}

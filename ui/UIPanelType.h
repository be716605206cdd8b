#pragma once
// Panel ids of the panel stack, in their fixed order (the panel list names them by these names).
#include <optional>
#include <string>

// clang-format off
enum class UIPanelType : int {
    NONE, Play, yuyanPanel, zhencePanel, wanfaPanel, set1Panel, maplistPanel, okbuyPanel, ChinaShop, BuyDaoju,
    WinPanel /* 10 */, TipWin, Lose, TipFail, Play2, Play3, BuyLives, SaleAdUI /* 17 */, SaleAd2UI, SaleAd3UI,
    SkillTip /* 20 */, Reward24UI, SignReward7UI /* 22 */, SignRewardUI, LotteryUI, PackSkillIconUI,
    cdkeyUI /* 26 */, BuyLivesChinaUI /* 27 */, MapRewardUI, BuySkillUIChina, QuitUI /* 30 */,
    BuySkillUI /* 31 */, BuyGangUI, NowBuyBubbleUI, HuaHelp, ReadyGoUI, PayMaskPanel, RateUsUI,
    YunbuAdShowPanel, NewTask1UI, StartTipPanel /* 40 */, NoticePanel, GooglePlay2Panel, VideoRewardPanel,
    ExitUI /* 44 */, GooglePlay3Panel, Qiandao7Panel, GuideMinPanel /* 47 */, GuideMaxPanel /* 48 */,
};
// clang-format on

static_assert(static_cast<int>(UIPanelType::SaleAdUI) == 17);
static_assert(static_cast<int>(UIPanelType::ExitUI) == 44);
static_assert(static_cast<int>(UIPanelType::GuideMaxPanel) == 48);

constexpr int kUIPanelTypeCount = 49;
/// The enumeration name of a panel id ("ExitUI"); "" for a value outside 0..48.
const std::string& UIPanelTypeName(UIPanelType t);
/// The panel id of an enumeration name; empty when no id has that name.
std::optional<UIPanelType> UIPanelTypeFromName(const std::string& name);

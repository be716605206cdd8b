/*
 * Converts between panel ids and their names through one table indexed by the enum's integer
 * value, so its entries must keep the exact order of UIPanelType. An id reads its slot directly,
 * while a name is searched for from the front.
 */
#include "ui/UIPanelType.h"

namespace {
// clang-format off
const std::string kNames[kUIPanelTypeCount] = {
    "NONE", "Play", "yuyanPanel", "zhencePanel", "wanfaPanel", "set1Panel", "maplistPanel", "okbuyPanel",
    "ChinaShop", "BuyDaoju", "WinPanel", "TipWin", "Lose", "TipFail", "Play2", "Play3", "BuyLives",
    "SaleAdUI", "SaleAd2UI", "SaleAd3UI", "SkillTip", "Reward24UI", "SignReward7UI", "SignRewardUI",
    "LotteryUI", "PackSkillIconUI", "cdkeyUI", "BuyLivesChinaUI", "MapRewardUI", "BuySkillUIChina",
    "QuitUI", "BuySkillUI", "BuyGangUI", "NowBuyBubbleUI", "HuaHelp", "ReadyGoUI", "PayMaskPanel",
    "RateUsUI", "YunbuAdShowPanel", "NewTask1UI", "StartTipPanel", "NoticePanel", "GooglePlay2Panel",
    "VideoRewardPanel", "ExitUI", "GooglePlay3Panel", "Qiandao7Panel", "GuideMinPanel", "GuideMaxPanel",
};
// clang-format on
}  // namespace

const std::string& UIPanelTypeName(UIPanelType t) {
    // A static string, so the returned reference stays valid after the call.
    static const std::string none;
    const int i = static_cast<int>(t);
    return i >= 0 && i < kUIPanelTypeCount ? kNames[i] : none;
}

std::optional<UIPanelType> UIPanelTypeFromName(const std::string& name) {
    for (int i = 0; i < kUIPanelTypeCount; ++i)
        if (kNames[i] == name) return static_cast<UIPanelType>(i);
    // "NONE" is a real entry and yields UIPanelType::NONE; only an unmatched name gives an empty
    // result.
    return std::nullopt;
}

#pragma once
// Paths of the interface pictures the screens share (drawn by the art tool, see docs/art-catalogue.md).
#include <string>

namespace Sprites {
// The login and loading covers use the sunny level background: there is no separate login picture.
inline constexpr const char* LoginBackground = "Img/bg/game_img_1";
inline constexpr const char* Logo = "Img/UI/logo";
inline constexpr const char* ButtonGreen = "Img/UI/button_green";
inline constexpr const char* ButtonOrange = "Img/UI/button_orange";
inline constexpr const char* ButtonBlue = "Img/UI/button_blue";
inline constexpr const char* ButtonRound = "Img/UI/button_round";
inline constexpr const char* LoadingBarFrame = "Img/UI/loading_frame";
inline constexpr const char* LoadingBarFill = "Img/UI/loading_fill";
inline constexpr const char* PanelFrame = "Img/UI/panel";
inline constexpr const char* PanelInner = "Img/UI/panel_inner";
inline constexpr const char* Ribbon = "Img/UI/ribbon";
inline constexpr const char* Close = "Img/UI/close";
inline constexpr const char* CounterBar = "Img/UI/counter_bar";
inline constexpr const char* IconCoin = "Img/UI/icon_coin";
inline constexpr const char* IconDiamond = "Img/UI/icon_diamond";
inline constexpr const char* IconHeart = "Img/UI/icon_heart";
inline constexpr const char* Plus = "Img/UI/plus";
inline constexpr const char* StarFull = "Img/UI/star_full";
inline constexpr const char* StarEmpty = "Img/UI/star_empty";
inline constexpr const char* StarSmall = "Img/UI/star_small";
inline constexpr const char* StarSmallEmpty = "Img/UI/star_small_empty";
inline constexpr const char* Mask = "Img/UI/mask";
inline constexpr const char* RedDot = "Img/UI/red_dot";
inline constexpr const char* Check = "Img/UI/check";

// Nine-slice insets of the pictures above (left, top, right, bottom are equal unless noted).
inline constexpr float PanelBorder = 64;
inline constexpr float PanelInnerBorder = 28;
inline constexpr float ButtonBorder = 48;   ///< left and right; top 40, bottom 50
inline constexpr float RibbonBorder = 110;  ///< left and right only
inline constexpr float CounterBorder = 32;  ///< left and right only
inline constexpr float LoadingBarBorder = 28;

/// The picture of a reward item (ids 1..17).
inline std::string ItemIcon(int itemId) {
    return "Img/SigninUI/signin_icon_" + std::to_string(itemId);
}
}  // namespace Sprites

#pragma once
// Paths of the interface pictures the screens share (drawn by the art tool, see docs/art-catalogue.md).
namespace Sprites {
inline constexpr const char* LoginBackground = "Img/UI/login_bg";
inline constexpr const char* Logo = "Img/UI/logo";
inline constexpr const char* ButtonGreen = "Img/UI/button_green";
inline constexpr const char* ButtonOrange = "Img/UI/button_orange";
inline constexpr const char* ButtonBlue = "Img/UI/button_blue";
inline constexpr const char* LoadingBarFrame = "Img/UI/loading_bar_frame";
inline constexpr const char* LoadingBarFill = "Img/UI/loading_bar_fill";
inline constexpr const char* PanelFrame = "Img/UI/panel_frame";
inline constexpr const char* Mask = "Img/UI/mask";
}  // namespace Sprites

#pragma once
// The game's colours. The five bubble colours sit far apart in hue and differ in lightness, and
// each carries its own white symbol, so players who confuse red and green still tell them apart.
#include <array>

#include "Rgba.h"

namespace art {

enum class Symbol { Heart, Star, Drop, Leaf, Moon };

struct BubbleColour {
    const char* name;
    Rgba base;
    Symbol symbol;
    const char* symbolName;
};

/// Bubble types 1..5 (keys "A".."E") in order.
inline constexpr std::array<BubbleColour, 5> kBubbleColours{{
    {"red", Rgba::Hex(0xF0384A), Symbol::Heart, "heart"},
    {"yellow", Rgba::Hex(0xFFC21C), Symbol::Star, "star"},
    {"blue", Rgba::Hex(0x2E86F0), Symbol::Drop, "drop"},
    {"green", Rgba::Hex(0x38C449), Symbol::Leaf, "leaf"},
    {"purple", Rgba::Hex(0xA24BE6), Symbol::Moon, "moon"},
}};

namespace palette {
inline constexpr Rgba kInk = Rgba::Hex(0x3b1f4a);  ///< outline of interface shapes
inline constexpr Rgba kGold = Rgba::Hex(0xFFC629);
inline constexpr Rgba kGoldDeep = Rgba::Hex(0xE58A00);
inline constexpr Rgba kGoldInk = Rgba::Hex(0x8a4a00);
inline constexpr Rgba kCream = Rgba::Hex(0xFFF4DC);
inline constexpr Rgba kWood = Rgba::Hex(0xC27A3A);
inline constexpr Rgba kWoodDeep = Rgba::Hex(0x7a4419);
inline constexpr Rgba kSky = Rgba::Hex(0x7CCBFF);
inline constexpr Rgba kPanelTop = Rgba::Hex(0xFFF6E4);
inline constexpr Rgba kPanelBottom = Rgba::Hex(0xFFE2B8);
inline constexpr Rgba kGreen = Rgba::Hex(0x5BD43A);
inline constexpr Rgba kOrange = Rgba::Hex(0xFF9A1F);
inline constexpr Rgba kBlue = Rgba::Hex(0x3AA6F5);
inline constexpr Rgba kPink = Rgba::Hex(0xFF5E8E);
inline constexpr Rgba kSkin = Rgba::Hex(0xFFD9BC);
inline constexpr Rgba kFire = Rgba::Hex(0xFF6A1A);
inline constexpr Rgba kIce = Rgba::Hex(0x8EE6FF);
inline constexpr Rgba kBoltYellow = Rgba::Hex(0xFFE23A);
inline constexpr Rgba kLeafGreen = Rgba::Hex(0x4CC43A);
inline constexpr Rgba kMagic = Rgba::Hex(0xD06BFF);
}  // namespace palette

}  // namespace art

#pragma once
// The interface kit every window and panel is built from: the window skeleton, panel frames,
// titles, buttons with the click lock, counters, star rows, item pictures and the dimming mask.
// Sizes and positions are reference pixels of the 720 × 1280 screen, y up.
//
//   auto w = UiKit::WindowRoot("MessageUI");
//   UiKit::PanelFrame(w.panel, {600, 460});
//   UiKit::Title(w.panel, "ErrorUITitle", 200);
//   UiKit::BigButton(w.panel, UiKit::ButtonColour::Green, "CommonOK", {0, -150}, [ui] { ui->CloseUI(); });
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Render.h"

namespace UiKit {

inline constexpr int kWindowSortingOrder = 100;  ///< windows draw over the scene and its panels
inline const hx::Color kTextBrown = hx::Color::Rgb255(110, 60, 20);
inline const hx::Color kOutlineBrown = hx::Color::Rgb255(90, 45, 10);

struct Window {
    hx::GameObject* root = nullptr;
    hx::GameObject* mask = nullptr;   ///< "mask": dims the screen and takes the taps behind
    hx::GameObject* panel = nullptr;  ///< "Panel": what slides in, with its animation controller
};
/// A managed window's skeleton with its own canvas.
Window WindowRoot(const std::string& name, int sortingOrder = kWindowSortingOrder);
/// A panel's root under `parent` (the scene canvas): full screen, holding the panel's content.
hx::GameObject* PanelRoot(hx::GameObject* parent, const std::string& name);

/// The full-screen dimming mask; it takes the pointer so nothing behind it is tapped.
hx::Image* DimMask(hx::GameObject* parent, const std::string& name = "mask");
/// The gold-framed cream window body.
hx::Image* PanelFrame(hx::GameObject* parent, hx::Vec2 size, hx::Vec2 pos = {});
/// An inset box inside a panel (lists, reward rows).
hx::Image* InnerBox(hx::GameObject* parent, hx::Vec2 size, hx::Vec2 pos = {});

/// A text showing a language key, kept up to date when the language changes. With isMaxFont the
/// key's title style is applied (keys with a style row only).
hx::Text* Label(hx::GameObject* parent, const std::string& name, const std::string& key, int fontSize,
                hx::Vec2 size, hx::Vec2 pos = {}, hx::Color color = kTextBrown, bool isMaxFont = false,
                const std::string& levelid = "");
/// A text that is not looked up (numbers, language names).
hx::Text* PlainText(hx::GameObject* parent, const std::string& name, const std::string& text, int fontSize,
                    hx::Vec2 size, hx::Vec2 pos = {}, hx::Color color = hx::Color::White());
/// The red ribbon with the window's title; the title style when the key has one.
hx::Text* Title(hx::GameObject* parent, const std::string& key, float y, float width = 480);

/// A click handler that waits for the click lock, plays the click squash and then runs `f`.
std::function<void()> Locked(hx::GameObject* button, std::function<void()> f);

/// The round red close button.
hx::GameObject* CloseButton(hx::GameObject* parent, hx::Vec2 pos, std::function<void()> onClick);
enum class ButtonColour { Green, Orange, Blue };
/// A big breathing button with a looked-up label.
hx::GameObject* BigButton(hx::GameObject* parent, ButtonColour colour, const std::string& labelKey,
                          hx::Vec2 pos, std::function<void()> onClick, hx::Vec2 size = {260, 100},
                          const std::string& name = "");

struct Counter {
    hx::GameObject* root = nullptr;
    hx::Text* value = nullptr;
    hx::GameObject* plus = nullptr;  ///< null without onPlus
};
enum class CounterIcon { Coin, Diamond, Heart };
/// A balance pill: icon at the left, the number, and a green plus when onPlus is given.
Counter CounterBar(hx::GameObject* parent, CounterIcon icon, const std::string& value, hx::Vec2 pos,
                   std::function<void()> onPlus = nullptr);

/// `count` stars in a row centred on `pos`, the first `earned` of them gold.
std::vector<hx::Image*> StarRow(hx::GameObject* parent, int count, int earned, hx::Vec2 pos,
                                float starSize = 96, float spacing = 8, bool small = false);
/// A reward item's picture (ids 1..17) with its count below ("x3"); no count text for count <= 0.
hx::GameObject* ItemIcon(hx::GameObject* parent, int itemId, int count, hx::Vec2 pos, float scale = 1);

}  // namespace UiKit

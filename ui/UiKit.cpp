/*
 * Assembles windows and panels from shared pieces: pictures and texts come from UiBuild, stretched
 * frames from SlicedImage, and taps go through Click, which wraps the handler in Locked. Locked
 * reads the shared flag BaseUIAnimation::bClickButton, so the close, big and plus buttons made
 * here obey one lock. Looked-up texts go through Label, which attaches a LocalizedText. Several
 * builders choose a fill colour when their picture is missing, so the layout stays visible.
 */
#include "ui/UiKit.h"

#include "data/DataManager.h"
#include "engine/Resources.h"
#include "ui/BaseUIAnimation.h"
#include "ui/LocalizedText.h"
#include "ui/Sprites.h"
#include "ui/UIAnimator.h"
#include "ui/UiBuild.h"

namespace UiKit {

namespace {
// Takes a border for each side, in the order left, top, right, bottom. When the picture is missing
// the sprite stays null, which callers test to pick a fallback colour.
hx::Image* SlicedImage(hx::GameObject* parent, const std::string& name, const std::string& path,
                       hx::Vec2 size, hx::Vec2 pos, float l, float t, float r, float b) {
    auto* img = UiBuild::Image(parent, name, "", size, pos);
    if (auto sp = hx::Resources::LoadSprite(path)) {
        sp->borderLeft = l;
        sp->borderTop = t;
        sp->borderRight = r;
        sp->borderBottom = b;
        img->sprite = sp;
        img->type = hx::Image::Type::Sliced;
    }
    return img;
}

void Click(hx::GameObject* go, std::function<void()> f) {
    go->AddComponent<hx::Button>()->onClick = Locked(go, std::move(f));
}

const char* ButtonSprite(ButtonColour c) {
    switch (c) {
        case ButtonColour::Green:
            return Sprites::ButtonGreen;
        case ButtonColour::Orange:
            return Sprites::ButtonOrange;
        case ButtonColour::Blue:
            return Sprites::ButtonBlue;
    }
    // Reached only by a value outside the enumeration, since each colour returns above.
    return Sprites::ButtonGreen;
}

// Serves both as the edge of a button's label and as the button's fill when its picture is
// missing.
hx::Color ButtonOutline(ButtonColour c) {
    switch (c) {
        case ButtonColour::Green:
            return hx::Color::Rgb255(30, 110, 40);
        case ButtonColour::Orange:
            return hx::Color::Rgb255(150, 70, 10);
        case ButtonColour::Blue:
            return hx::Color::Rgb255(25, 70, 150);
    }
    return hx::Color::Black();
}
}  // namespace

Window WindowRoot(const std::string& name, int sortingOrder) {
    Window w;
    w.root = UiBuild::Canvas(name, sortingOrder);
    // The mask is a sibling of the panel, not its parent, so it stays in place while the panel
    // moves. Window content belongs under w.panel.
    w.mask = DimMask(w.root, "mask")->gameObject;
    w.panel = hx::Instantiate("Panel", w.root);
    w.panel->AddComponent<UIAnimator>();
    return w;
}

hx::GameObject* PanelRoot(hx::GameObject* parent, const std::string& name) {
    auto* root = hx::Instantiate(name, parent);
    return root;
}

hx::Image* DimMask(hx::GameObject* parent, const std::string& name) {
    // One and a half times the reference screen, 1080 × 1920, so the mask still reaches the edges
    // on screens of other proportions.
    auto* img = UiBuild::Image(parent, name, Sprites::Mask, {720 * 1.5f, 1280 * 1.5f});
    // Without the picture, black at 60% opacity does the dimming.
    if (!img->sprite) img->color = hx::Color{0, 0, 0, 0.6f};
    img->raycastTarget = true;
    return img;
}

hx::Image* PanelFrame(hx::GameObject* parent, hx::Vec2 size, hx::Vec2 pos) {
    const float b = Sprites::PanelBorder;
    auto* img = SlicedImage(parent, "Frame", Sprites::PanelFrame, size, pos, b, b, b, b);
    if (!img->sprite) img->color = hx::Color::Rgb255(255, 244, 220);
    return img;
}

hx::Image* InnerBox(hx::GameObject* parent, hx::Vec2 size, hx::Vec2 pos) {
    const float b = Sprites::PanelInnerBorder;
    auto* img = SlicedImage(parent, "Inner", Sprites::PanelInner, size, pos, b, b, b, b);
    if (!img->sprite) img->color = hx::Color::Rgb255(240, 220, 190);
    return img;
}

hx::Text* Label(hx::GameObject* parent, const std::string& name, const std::string& key, int fontSize,
                hx::Vec2 size, hx::Vec2 pos, hx::Color color, bool isMaxFont, const std::string& levelid) {
    auto* t = UiBuild::Text(parent, name, "", fontSize, size, pos, color);
    auto* loc = t->gameObject->AddComponent<LocalizedText>();
    // The title style needs both the caller's request and a style row for this key; otherwise the
    // text keeps the size and colour passed in.
    loc->isMaxFont = isMaxFont && DataManager::Instance()->dDataLanguageStyle.Has(key);
    loc->Set(key, levelid);
    return t;
}

hx::Text* PlainText(hx::GameObject* parent, const std::string& name, const std::string& text, int fontSize,
                    hx::Vec2 size, hx::Vec2 pos, hx::Color color) {
    return UiBuild::Text(parent, name, text, fontSize, size, pos, color);
}

hx::Text* Title(hx::GameObject* parent, const std::string& key, float y, float width) {
    const float b = Sprites::RibbonBorder;
    // Zero top and bottom borders mean the ribbon is cut only into left, middle and right, so its
    // ends keep their shape while the middle stretches to the width.
    auto* ribbon = SlicedImage(parent, "TitleRibbon", Sprites::Ribbon, {width, 130}, {0, y}, b, 0, b, 0);
    auto* t =
        Label(ribbon->gameObject, "Title", key, 44, {width - 120, 90}, {0, 8}, hx::Color::White(), true);
    // A gradient is taken as the sign that Label found and applied a title style, so this must
    // come after Label.
    if (!t->gradient) {
        // Keys without a title style still read as a title: white with a deep red edge.
        t->outline = true;
        t->outlineColor = hx::Color::Rgb255(120, 20, 30);
    }
    return t;
}

std::function<void()> Locked(hx::GameObject* button, std::function<void()> f) {
    hx::Ref<hx::GameObject> ref = button;
    // The handler outlives this call, so it captures the reference and the moved function by
    // value.
    return [ref, f = std::move(f)] {
        // A tap during the lock is dropped, not queued for later.
        if (!BaseUIAnimation::bClickButton) return;
        // The squash comes before f, because f may close the window that holds the button. An
        // empty f still gets the squash.
        BaseUIAnimation::ClickButton(ref.get());
        if (f) f();
    };
}

hx::GameObject* CloseButton(hx::GameObject* parent, hx::Vec2 pos, std::function<void()> onClick) {
    auto* img = UiBuild::Image(parent, "CloseBtn", Sprites::Close, {96, 96}, pos);
    if (!img->sprite) img->color = hx::Color::Rgb255(220, 50, 50);
    Click(img->gameObject, std::move(onClick));
    return img->gameObject;
}

hx::GameObject* BigButton(hx::GameObject* parent, ButtonColour colour, const std::string& labelKey,
                          hx::Vec2 pos, std::function<void()> onClick, hx::Vec2 size,
                          const std::string& name) {
    // Without a name the object is called after its key: "CommonOK" becomes "CommonOKBtn". The
    // fixed borders of 40 and 50 leave 10 pixels to stretch at the default height of 100.
    auto* img = SlicedImage(parent, name.empty() ? labelKey + "Btn" : name, ButtonSprite(colour), size, pos,
                            Sprites::ButtonBorder, 40, Sprites::ButtonBorder, 50);
    if (!img->sprite) img->color = ButtonOutline(colour);
    // The label is inset from the button: the default 260 × 100 leaves it 220 × 80.
    auto* label =
        Label(img->gameObject, "Label", labelKey, 38, {size.x - 40, size.y - 20}, {0, 5}, hx::Color::White());
    label->outline = true;
    label->outlineColor = ButtonOutline(colour);
    BaseUIAnimation::CreateButton(img->gameObject);
    Click(img->gameObject, std::move(onClick));
    return img->gameObject;
}

Counter CounterBar(hx::GameObject* parent, CounterIcon icon, const std::string& value, hx::Vec2 pos,
                   std::function<void()> onPlus) {
    Counter c;
    const float b = Sprites::CounterBorder;
    auto* bar = SlicedImage(parent, "Counter", Sprites::CounterBar, {200, 64}, pos, b, 0, b, 0);
    c.root = bar->gameObject;
    const char* iconPath = icon == CounterIcon::Coin      ? Sprites::IconCoin
                           : icon == CounterIcon::Diamond ? Sprites::IconDiamond
                                                          : Sprites::IconHeart;
    // Centred on the bar's left edge, the icon covers x from -140 to -60, just where the 120-wide
    // number begins.
    UiBuild::Image(c.root, "Icon", iconPath, {80, 80}, {-100, 0});
    c.value = UiBuild::Text(c.root, "Value", value, 32, {120, 56}, {0, 2});
    c.value->outline = true;
    c.value->outlineColor = kOutlineBrown;
    // Without a handler no plus is made and c.plus stays null, so callers must check it before
    // use.
    if (onPlus) {
        auto* plus = UiBuild::Image(c.root, "Plus", Sprites::Plus, {56, 56}, {98, 0});
        c.plus = plus->gameObject;
        Click(c.plus, std::move(onPlus));
    }
    return c;
}

std::vector<hx::Image*> StarRow(hx::GameObject* parent, int count, int earned, hx::Vec2 pos, float starSize,
                                float spacing, bool small) {
    std::vector<hx::Image*> stars;
    auto* row = hx::Instantiate("Stars", parent);
    row->transform.localPosition = {pos.x, pos.y, 0};
    const float step = starSize + spacing;
    for (int i = 0; i < count; ++i) {
        // An earned count above the total simply fills the row, and zero or less leaves it empty.
        const bool on = i < earned;
        const char* path = small ? (on ? Sprites::StarSmall : Sprites::StarSmallEmpty)
                                 : (on ? Sprites::StarFull : Sprites::StarEmpty);
        // Centres the row on its parent. Three stars of 96 with spacing 8 have a step of 104 and
        // sit at -104, 0 and 104; two sit at -52 and 52. Dividing by 2.f keeps the half step for
        // even counts.
        const float x = (i - (count - 1) / 2.f) * step;
        // The middle star of three sits a little higher, as on a podium.
        const float y = (count == 3 && i == 1) ? starSize * 0.15f : 0;
        stars.push_back(
            UiBuild::Image(row, "Star" + std::to_string(i + 1), path, {starSize, starSize}, {x, y}));
    }
    return stars;
}

hx::GameObject* ItemIcon(hx::GameObject* parent, int itemId, int count, hx::Vec2 pos, float scale) {
    auto* img =
        UiBuild::Image(parent, "Item" + std::to_string(itemId), Sprites::ItemIcon(itemId), {138, 114}, pos);
    // The count text is a child of the picture, so it is scaled along with it.
    img->gameObject->transform.localScale = {scale, scale, 1};
    if (count > 0) {
        auto* t =
            UiBuild::Text(img->gameObject, "Count", "x" + std::to_string(count), 30, {130, 40}, {0, -58});
        t->outline = true;
        t->outlineColor = kOutlineBrown;
    }
    return img->gameObject;
}

}  // namespace UiKit

#pragma once
// Drawing components. The world is drawn through the orthographic main Camera (the board is 7.2
// world units wide, 100 reference pixels per unit); the interface is drawn on Canvas objects in
// reference pixels of the 720 × 1280 screen with the origin at the screen centre, y up.
// Draw order: world first (sortingOrder, then farther z first, then creation order), then each
// canvas by its sortingOrder, inside a canvas in hierarchy order (later siblings on top).
#include <functional>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace hx {

/// A loaded picture. `native` belongs to the backend (an SDL texture in the window, none headless).
struct Texture {
    std::string path;
    int width = 0, height = 0;
    std::shared_ptr<void> native;
};

/// A part of a texture with a pivot (0..1) and, for sliced drawing, borders in pixels.
struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect rect;                   ///< pixels in the texture; x, y from the top-left corner
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    float borderLeft = 0, borderRight = 0, borderTop = 0, borderBottom = 0;
    std::string name;
    Vec2 Size() const { return {rect.w, rect.h}; }
};
using SpriteRef = std::shared_ptr<Sprite>;

class Camera : public Component {
public:
    static inline Camera* main = nullptr;  ///< set by the most recently awoken main camera
    float orthographicSize = 6.4f;         ///< half the visible height in world units
    Color backgroundColor{0.1f, 0.12f, 0.2f, 1};
    bool isMain = true;

    void Awake() override;
    void OnDestroy() override;
    Vec2 ScreenToWorldPoint(Vec2 screen) const;  ///< screen = reference pixels, lower-left origin
    Vec2 WorldToScreenPoint(Vec2 world) const;
    float PixelsPerUnit() const;
};

/// Everything the renderer draws derives from this.
class Graphic : public Component {
public:
    Color color = Color::White();
    int sortingOrder = 0;  ///< world sprites only
    bool visible = true;
};

/// A picture in the world. Placed under a Canvas it is drawn in canvas pixels instead, its world
/// size at 100 pixels per unit (so a figure can stand in a panel).
class SpriteRenderer : public Graphic {
public:
    SpriteRef sprite;
    bool flipX = false, flipY = false;
    /// World size to draw; zero means the sprite's natural size (pixels / pixelsPerUnit).
    Vec2 size{};
    Vec2 DrawSize() const;
};

/// Marks a root of the interface. Children are laid out in reference pixels.
class Canvas : public Component {
public:
    int sortingOrder = 0;
};

/// A rectangle of the interface: size in reference pixels around the pivot.
class Widget : public Graphic {
public:
    Vec2 size{100, 100};
    Vec2 pivot{0.5f, 0.5f};
    bool raycastTarget = true;
    /// The widget's rectangle in canvas pixels (scale applied, rotation ignored).
    Rect CanvasRect() const;
    Canvas* canvas() const { return gameObject->GetComponentInParent<Canvas>(); }
};

class Image : public Widget {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    SpriteRef sprite;  ///< none draws a plain rectangle of `color`
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;  ///< 0..1 for Filled images (a bar fills from the left / bottom)
    bool preserveAspect = false;
    /// Sets the size to the sprite's pixel size.
    void SetNativeSize();
};

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                       LowerLeft, LowerCenter, LowerRight };

class Text : public Widget {
public:
    Text() { raycastTarget = false; }
    std::string text;
    int fontSize = 32;  ///< reference pixels
    TextAlign alignment = TextAlign::MiddleCenter;
    bool wrap = true;  ///< wrap at the widget width; otherwise one line per line break
    float lineSpacing = 1;
    bool bold = false;
    bool outline = false;
    Color outlineColor = Color::Black();
    Vec2 outlineOffset{2, -2};
    bool gradient = false;
    Color gradientTop = Color::White(), gradientBottom = Color::White();
    /// Grow the widget to the text's preferred size (the "fit to content" sizer).
    bool fitToContent = false;
    Vec2 PreferredSize() const;
};

/// Clips its children to its own rectangle.
class Mask : public Widget {
public:
    Mask() { color = Color::Clear(); }
};

// ---------------------------------------------------------------------------------------------
// Pointer events of the interface. The event system raycasts widgets top-down; the first hit
// with raycastTarget receives the event, passed up to the nearest object with a handler.

struct PointerEvent {
    Vec2 position;       ///< reference pixels, lower-left origin
    Vec2 delta;          ///< since the last event (drags)
    GameObject* target = nullptr;
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
};

class Button : public Component, public PointerHandler {
public:
    std::function<void()> onClick;
    bool interactable = true;
    void OnPointerClick(const PointerEvent&) override;
};

/// A scrolling area: drags move the `content` child inside the object's Mask rectangle.
class ScrollView : public Component, public PointerHandler {
public:
    bool vertical = true, horizontal = false;
    GameObject* content = nullptr;
    float contentHeight = 0, contentWidth = 0;  ///< reference pixels
    float deceleration = 0.135f;
    void OnPointerDown(const PointerEvent&) override;
    void OnDrag(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void LateUpdate() override;
    void ScrollTo(float normalized);  ///< 0 = top, 1 = bottom (vertical)
private:
    Vec2 velocity_{};
    bool dragging_ = false;
    void Clamp();
};

class EventSystem {
public:
    /// Delivers this frame's pointer edges to the interface. Called by the loop after Input.
    static void Process();
    /// True when the pointer went down on an interface element this frame or is held on one.
    static bool PointerOnUI();
    /// Topmost raycast target under the point, or null.
    static GameObject* Raycast(Vec2 screen);
    static void Reset();
};

}  // namespace hx

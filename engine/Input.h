#pragma once
// Input: one pointer (mouse and touch are the same finger), the back key and keyboard keys.
// Positions are in reference pixels of the 720 × 1280 screen, origin at the lower-left corner.
// The backends and the tests feed events through the same queue; each frame applies queued events
// up to the first press or release, so a press and a release never fall into the same frame.
#include <deque>
#include <set>

#include "engine/Math.h"

namespace hx {

namespace Key {
constexpr int Escape = 27;  ///< also the Android back key
constexpr int Return = 13;
constexpr int Space = 32;
constexpr int F1 = 0x101;
constexpr int F2 = 0x102;
constexpr int F3 = 0x103;
constexpr int F4 = 0x104;
// Letters and digits use their lower-case ASCII codes: 'w', '1', ...
}  // namespace Key

class Input {
public:
    static constexpr float kScreenWidth = 720;
    static constexpr float kScreenHeight = 1280;

    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static Vec2 mousePosition();
    static bool GetKeyDown(int key);
    static bool GetKey(int key);
    static bool GetKeyUp(int key);
    static int touchCount() { return GetMouseButton() ? 1 : 0; }

    // ---- event injection (backends, tests, the headless runner) ----
    static void PushPointerDown(Vec2 screenPos);
    static void PushPointerMove(Vec2 screenPos);
    static void PushPointerUp(Vec2 screenPos);
    static void PushKey(int key, bool down);
    /// A tap: press and release at one point (two frames).
    static void PushTap(Vec2 screenPos) {
        PushPointerDown(screenPos);
        PushPointerUp(screenPos);
    }
    static bool HasQueuedEvents() { return !queue_.empty(); }

    // ---- driven by the application loop ----
    static void BeginFrame();
    static void Reset();

private:
    enum class Ev { Down, Move, Up, KeyDown, KeyUp };
    struct Event {
        Ev type;
        Vec2 pos;
        int key = 0;
    };
    static inline std::deque<Event> queue_;
    static inline Vec2 pos_{};
    static inline bool held_ = false, down_ = false, up_ = false;
    static inline std::set<int> keysHeld_, keysDown_, keysUp_;
};

}  // namespace hx

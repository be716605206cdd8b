/*
 * Queues pointer and key events and turns them into the state that the getters report for one
 * frame. The Push methods only append; BeginFrame must run once per frame to apply them, and
 * clears the last frame's edges first. Held state carries over between frames until a release or
 * Reset.
 */
#include "engine/Input.h"

namespace hx {

bool Input::GetMouseButtonDown(int b) { return b == 0 && down_; }
bool Input::GetMouseButton(int b) { return b == 0 && held_; }
bool Input::GetMouseButtonUp(int b) { return b == 0 && up_; }
Vec2 Input::mousePosition() { return pos_; }
bool Input::GetKeyDown(int key) { return keysDown_.count(key) != 0; }
bool Input::GetKey(int key) { return keysHeld_.count(key) != 0; }
bool Input::GetKeyUp(int key) { return keysUp_.count(key) != 0; }

void Input::PushPointerDown(Vec2 p) { queue_.push_back({Ev::Down, p}); }
void Input::PushPointerMove(Vec2 p) { queue_.push_back({Ev::Move, p}); }
void Input::PushPointerUp(Vec2 p) { queue_.push_back({Ev::Up, p}); }
void Input::PushKey(int key, bool down) { queue_.push_back({down ? Ev::KeyDown : Ev::KeyUp, {}, key}); }

void Input::BeginFrame() {
    down_ = up_ = false;
    keysDown_.clear();
    keysUp_.clear();
    bool pointerChanged = false;
    while (!queue_.empty()) {
        const Event e = queue_.front();
        const bool isPointerEdge = e.type == Ev::Down || e.type == Ev::Up;
        // After a press or release, further pointer events belong to the next frame.
        if (pointerChanged && (isPointerEdge || e.type == Ev::Move)) break;
        queue_.pop_front();
        switch (e.type) {
            case Ev::Down:
                pos_ = e.pos;
                // A repeated press while held only moves the pointer, without a new edge. A queued
                // press and release take two frames: the first stops at the release with down_
                // set, the second sets up_.
                if (!held_) {
                    held_ = true;
                    down_ = true;
                    pointerChanged = true;
                }
                break;
            case Ev::Move: pos_ = e.pos; break;
            case Ev::Up:
                pos_ = e.pos;
                if (held_) {
                    held_ = false;
                    up_ = true;
                    pointerChanged = true;
                }
                break;
            case Ev::KeyDown:
                // Keys do not end the frame: a key pushed down and up together shows in GetKeyDown
                // and GetKeyUp, while GetKey is false. Repeats while held give no new edge.
                if (!keysHeld_.count(e.key)) keysDown_.insert(e.key);
                keysHeld_.insert(e.key);
                break;
            case Ev::KeyUp:
                if (keysHeld_.erase(e.key)) keysUp_.insert(e.key);
                break;
        }
    }
}

void Input::Reset() {
    queue_.clear();
    pos_ = {};
    held_ = down_ = up_ = false;
    keysHeld_.clear();
    keysDown_.clear();
    keysUp_.clear();
}

}  // namespace hx

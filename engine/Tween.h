#pragma once
// Tweens: a value changed over time — windows sliding in, buttons breathing and squashing, bubbles
// flying along curves, bars filling.
//
//   Tweens::LocalMoveY(panel, -50, 0.2f).SetEase(Ease::OutSine);
//   Tweens::LocalMoveY(panel, 0, 0.1f).SetDelay(0.2f).SetEase(Ease::InSine);  // starts from -50
//   Tweens::Scale(btn, 1.1f, 0.5f).SetLoops(-1, LoopType::Yoyo);             // breathes until killed
//
// The rules every tween follows:
// - Start values are read when the tween starts, that is on the first update after its delay, so a
//   tween queued behind another one starts where the first one ended. Relative tweens add their
//   value to that start.
// - Loops: 1 plays once, -1 repeats until killed. Restart jumps back to the start each time, Yoyo
//   plays forward then backward, Incremental keeps going by the same change each time.
// - OnComplete fires exactly once, after the last loop, and the tween lands on its exact end value.
//   Kill(true) and Complete() jump to the end and fire it too (a tween that repeats forever ends at
//   the end of its current loop).
// - A tween whose target object (or graphic) is destroyed is dropped silently: no more writes, no
//   callbacks.
// - A tween made during the tween update (in a callback) first moves in the next update. A tween
//   whose delay and duration are both 0 completes on its first update.
// - Time is scaled game time unless SetUpdate(true).
// - The default ease is OutQuad (Linear for sequences and delayed calls).
//
// A Tween is a cheap handle: copy it freely; an empty handle, or one whose tween has ended, ignores
// every call. A tween placed in a Sequence is driven by the sequence: control the sequence instead.
#include <functional>
#include <memory>
#include <vector>

#include "engine/Ease.h"
#include "engine/Math.h"

namespace hx {

class GameObject;
class Graphic;
class Image;

namespace detail {
struct TweenCore;
}

enum class LoopType { Restart, Yoyo, Incremental };

class Tween {
  public:
    Tween() = default;
    /// Made by the Tweens functions and Sequence::AsTween.
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    // ---- settings: give them before the tween starts ----
    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease e);
    /// `loops` cycles in all; -1 repeats until killed (inside a sequence it plays once).
    Tween& SetLoops(int loops, LoopType t = LoopType::Restart);
    Tween& OnComplete(std::function<void()> f);
    /// Called after every change of the value.
    Tween& OnUpdate(std::function<void()> f);
    /// Called once, when the delay is over and the start values have been read.
    Tween& OnStart(std::function<void()> f);
    /// true: runs on unscaled time (keeps going while the game is paused by timeScale 0).
    Tween& SetUpdate(bool ignoreTimeScale);
    /// The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    Tween& SetId(int id);

    // ---- control ----
    /// Stops the tween where it is, or with `complete` jumps to the end and fires OnComplete.
    void Kill(bool complete = false);
    void Pause();
    void Play();
    /// Jumps to the end, fires OnComplete and ends the tween.
    void Complete();

    bool IsActive() const;   ///< not yet ended (paused tweens are active)
    bool IsPlaying() const;  ///< active and not paused
    /// Seconds of all loops together, without the delay; infinity for endless loops.
    float Duration() const;
    /// Seconds played since the delay ended, all loops together.
    float Elapsed() const;
    int Id() const;
    /// True for a handle that refers to a tween (which may have ended since).
    bool valid() const { return core_ != nullptr; }

  private:
    friend class Sequence;
    std::shared_ptr<detail::TweenCore> core_;
};

/// An ordered composition of tweens and callbacks on one timeline. Build it at once, in the frame it
/// is made: it starts with the next tween update and then cannot be changed any more. A tween's own
/// delay shifts it on the timeline; its loops play inside the sequence (-1 counts as 1). Each tween
/// reads its start values when the playhead reaches it. Restart loops put every tween back to its
/// start; Incremental is played as Restart (only single tweens increment).
class Sequence {
  public:
    Sequence();
    /// Places the tween at the current end of the sequence.
    Sequence& Append(Tween t);
    /// Places the tween at the start of the previously placed one, so both run together.
    Sequence& Join(Tween t);
    /// Places the tween at `at` seconds from the start of the sequence.
    Sequence& Insert(float at, Tween t);
    /// Lengthens the sequence by `s` seconds of waiting.
    Sequence& AppendInterval(float s);
    Sequence& AppendCallback(std::function<void()> f);
    Sequence& InsertCallback(float at, std::function<void()> f);
    Sequence& SetLoops(int n, LoopType t = LoopType::Restart);
    Sequence& OnComplete(std::function<void()> f);
    /// The object the sequence belongs to: Tweens::Kill / Pause / Play find it by this object, and
    /// the sequence ends silently when the object is destroyed.
    Sequence& SetTarget(GameObject* g);
    /// A handle to Kill / Pause / query the sequence like any tween.
    Tween AsTween();

  private:
    void Place(double at, Tween t);
    std::shared_ptr<detail::TweenCore> core_;
};

namespace Tweens {
// Positions are in the units of the object's space: world units for world objects, reference pixels
// under a canvas. Durations are seconds. A null target gives an empty handle.
Tween Move(GameObject* g, Vec3 world, float d);
Tween LocalMove(GameObject* g, Vec3 local, float d);
Tween LocalMoveX(GameObject* g, float x, float d);
Tween LocalMoveY(GameObject* g, float y, float d);
Tween MoveX(GameObject* g, float x, float d);
Tween MoveY(GameObject* g, float y, float d);
Tween Scale(GameObject* g, Vec3 s, float d);
Tween Scale(GameObject* g, float s, float d);
/// World rotation about z, degrees; 0 → 360 is one full turn (angles are not wrapped).
Tween Rotate(GameObject* g, float zDegrees, float d);
/// Scale swings out by `punch` and back, `vibrato` swings per second, dying away; ends at the start
/// scale. `elasticity` 0..1: how far the back swings go past the start.
Tween PunchScale(GameObject* g, Vec3 punch, float d, int vibrato = 10, float elasticity = 1);
/// Local position jitters in x and y by up to `strength`, dying away; ends where it started. The
/// directions come from hx::Random when the tween is made, so seeded runs repeat.
Tween ShakePosition(GameObject* g, float d, float strength, int vibrato = 10);
/// All four channels, alpha included.
Tween Color(Graphic* gr, hx::Color c, float d);
/// Alpha only.
Tween Fade(Graphic* gr, float alpha, float d);
/// Fill amount of a filled image; `to` is kept in 0..1.
Tween FillAmount(Image* img, float to, float d);
/// Calls `setter` with a value going from `from` to `to`. With a target, the tween belongs to that
/// object (kill / pause by it, ends when it is destroyed).
Tween Value(float from, float to, float d, std::function<void(float)> setter, GameObject* target = nullptr);
/// Catmull-Rom curve from the current position through the waypoints, at constant speed along the
/// curve; ends exactly on the last waypoint. `local` moves the local position instead of the world one.
Tween Path(GameObject* g, std::vector<Vec3> waypoints, float d, bool local = false);
/// Calls `f` after `seconds`. Kill(true) calls it at once.
Tween DelayedCall(float seconds, std::function<void()> f, GameObject* target = nullptr);

/// Ends every tween of the object; returns how many were killed.
int Kill(GameObject* target, bool complete = false);
/// Ends every tween that was given this id.
int KillById(int id, bool complete = false);
/// Returns how many tweens changed from playing to paused (Play: the other way).
int Pause(GameObject* target);
int Play(GameObject* target);
int KillAll(bool complete = false);
/// Tweens that have not ended (sequenced tweens count as part of their sequence).
int ActiveCount();
bool IsTweening(GameObject* target);
}  // namespace Tweens

class TweenSystem {
  public:
    /// Advances every tween; called by the frame loop once per frame, after the routines.
    static void Update(float deltaTime, float unscaledDeltaTime);
    /// Drops every tween without callbacks; handles read as ended.
    static void Reset();
};

}  // namespace hx

#pragma once
// Routines: C++20 coroutines for every timed sequence of the game.
//
//   Routine PassLevel::IECheckWin() {
//       co_await Wait(0.5f);          // scaled seconds
//       co_await NextFrame();
//       co_await WaitUntil([&] { return removeLayer->ChildCount() == 0; });
//       co_await OtherRoutine();      // runs the nested routine to its end
//   }
//
// A routine is started on a component (StartCoroutine) and stops when that object is destroyed or
// deactivated, or on the persistent runner (Routines::StartPersistent). Starting runs the body at
// once up to its first wait, as engines do. Waits resume after the frame's Update; EndOfFrame
// resumes after drawing.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/GameObject.h"

namespace hx {

class Routine {
public:
    enum class WaitKind { None, Seconds, Realtime, NextFrame, EndOfFrame, Until };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double resumeAt = 0;
        int64_t frame = 0;
        std::function<bool()> until;
        std::coroutine_handle<promise_type> child;
        std::coroutine_handle<promise_type> parent;
        bool done = false;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                p.done = true;
                if (p.parent) {
                    p.parent.promise().child = {};
                    return p.parent;  // the awaiting routine goes on at once
                }
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle Release() { return std::exchange(h_, {}); }
    bool valid() const { return static_cast<bool>(h_); }

    // Awaiting a routine runs it as a nested step of the caller.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle caller) noexcept {
        caller.promise().child = h_;
        h_.promise().parent = caller;
        return h_;
    }
    void await_resume() const noexcept {}

private:
    Handle h_;
};

namespace detail {
struct WaitAwaiter {
    Routine::WaitKind kind;
    double seconds = 0;
    std::function<bool()> pred;
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Resumes once `seconds` of scaled game time have passed (in the first frame at or after that).
detail::WaitAwaiter Wait(float seconds);
/// Same with unscaled time.
detail::WaitAwaiter WaitRealtime(float seconds);
/// Resumes in the next frame.
detail::WaitAwaiter NextFrame();
/// Resumes after this frame has been drawn.
detail::WaitAwaiter EndOfFrame();
/// Resumes in the first frame (checked after Update) in which pred() is true; at once if true now.
///
/// g++ 12 destroys a lambda temporary that sits inside a co_await expression twice (a closure that
/// captures a shared_ptr or a string by value is then freed early). A predicate that captures only
/// references or pointers is harmless; one that captures by value must be named first:
///     auto done = [pending] { return pending->done.load(); };
///     co_await WaitUntil(done);
/// The check below refuses the dangerous form at compile time.
template <class F>
detail::WaitAwaiter WaitUntil(F&& pred) {
    using D = std::decay_t<F>;
    static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<D> ||
                      std::is_same_v<D, std::function<bool()>>,
                  "name a predicate that captures by value before co_await WaitUntil(name) (g++ 12 bug)");
    return detail::WaitAwaiter{Routine::WaitKind::Until, 0, std::function<bool()>(std::forward<F>(pred))};
}

class Routines {
public:
    /// Starts on the persistent runner: lives until it ends or StopPersistent is called.
    static RoutineId StartPersistent(Routine r);
    static RoutineId Start(Component* owner, Routine r);
    static void Stop(RoutineId id);
    static void StopAllOf(const Component* owner);
    static bool IsRunning(RoutineId id);
    static size_t Count();

    // ---- driven by the application loop ----
    static void TickUpdate();
    static void TickEndOfFrame();
    static void Reset();
};

}  // namespace hx

/*
 * Checks when coroutine routines start, resume and end, using the engine fixture's fixed 20 ms
 * frames. A routine runs at once up to its first co_await and after that moves on only inside
 * Frames, so the tests count log entries or ticks after a known number of frames. Routines started
 * on a component end with its object, while persistent ones run until they finish or are stopped
 * by id. Log vectors and counters are passed by reference and must outlive the routine.
 */
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "support/EngineFixture.h"

using namespace hx;

namespace {
// Adds nothing of its own; a test needs some component to call StartCoroutine on, so that the
// routine has an owner.
struct Host : Component {};

Routine Sequence(std::vector<std::string>& log) {
    log.push_back("start");
    co_await Wait(0.1f);
    log.push_back("after 0.1 s @" + std::to_string(Time::frameCount));
    co_await NextFrame();
    log.push_back("next frame @" + std::to_string(Time::frameCount));
}

Routine Inner(std::vector<std::string>& log) {
    log.push_back("inner begins");
    co_await Wait(0.05f);
    log.push_back("inner ends");
}
Routine Outer(std::vector<std::string>& log) {
    log.push_back("outer begins");
    co_await Inner(log);
    log.push_back("outer resumes");
}

// Counts before it waits, so the count is one for the start plus one for each frame resumed.
Routine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame();
    }
}

Routine SelfDestroying(GameObject* self, int& after) {
    co_await NextFrame();
    Destroy(self);
    ++after;  // the body may finish its step after destroying its own object
    co_await NextFrame();
    ++after;  // never reached: the owner is gone
}
}  // namespace

using RoutineTest = EngineTest;  // 20 ms frames

TEST_F(RoutineTest, StartRunsToFirstWaitThenResumesOnTime) {
    std::vector<std::string> log;
    auto* host = Instantiate("h")->AddComponent<Host>();
    host->StartCoroutine(Sequence(log));
    ASSERT_EQ(log, std::vector<std::string>{"start"});
    Frames(4);  // 0.08 s
    EXPECT_EQ(log.size(), 1u);
    Frames(1);  // 0.10 s
    ASSERT_EQ(log.size(), 2u);
    // Five frames of 20 ms make the 0.1 s, and the frame counter in the text fixes the exact
    // frame.
    EXPECT_EQ(log[1], "after 0.1 s @5");
    Frames(1);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[2], "next frame @6");
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheCallerGoesOn) {
    std::vector<std::string> log;
    Routines::StartPersistent(Outer(log));
    EXPECT_EQ(log, (std::vector<std::string>{"outer begins", "inner begins"}));
    // The inner wait of 0.05 s is over in the third frame, at 0.06 s, and the outer routine
    // resumes in that same frame.
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"outer begins", "inner begins", "inner ends", "outer resumes"}));
}

TEST_F(RoutineTest, StopsWithItsOwner) {
    int ticks = 0;
    auto* go = Instantiate("owner");
    go->AddComponent<Host>()->StartCoroutine(Forever(ticks));
    Frames(3);
    // One tick at the start plus three frames.
    EXPECT_EQ(ticks, 4);
    go->SetActive(false);  // deactivation ends the object's routines
    Frames(3);
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(Routines::Count(), 0u);

    int ticks2 = 0;
    auto* go2 = Instantiate("owner2");
    go2->AddComponent<Host>()->StartCoroutine(Forever(ticks2));
    Destroy(go2);
    Frames(3);
    // Only the tick from the start: the object was destroyed before the first frame could resume
    // the routine.
    EXPECT_EQ(ticks2, 1);
}

TEST_F(RoutineTest, RoutineMayDestroyItsOwnObject) {
    int after = 0;
    auto* go = Instantiate("self");
    go->AddComponent<Host>()->StartCoroutine(SelfDestroying(go, after));
    Frames(4);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(RoutineTest, WaitUntilChecksEachFrameAndStopCancels) {
    bool flag = false;
    int done = 0;
    // The captures live in the lambda object and not in the coroutine, so body has to be a named
    // local that outlives the routine.
    auto body = [&]() -> Routine {
        co_await WaitUntil([&] { return flag; });
        ++done;
    };
    Routines::StartPersistent(body());
    Frames(5);
    EXPECT_EQ(done, 0);
    flag = true;
    Frames(1);
    EXPECT_EQ(done, 1);

    int ticks = 0;
    RoutineId id = Routines::StartPersistent(Forever(ticks));
    Frames(2);
    Routines::Stop(id);
    Frames(2);
    // One tick at the start and two from frames; the two frames after Stop add none.
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(Routines::IsRunning(id));
}

TEST_F(RoutineTest, EndOfFrameResumesAfterUpdateRoutines) {
    std::vector<std::string> log;
    auto a = [&]() -> Routine {
        co_await EndOfFrame();
        log.push_back("end");
    };
    auto b = [&]() -> Routine {
        co_await NextFrame();
        log.push_back("next");
    };
    // The end-of-frame routine is started first yet logs last, so the order comes from the phase
    // of the frame and not from the starting order.
    Routines::StartPersistent(a());
    Routines::StartPersistent(b());
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"next", "end"}));
}

TEST_F(RoutineTest, ANamedPredicateKeepsWhatItCapturesAlive) {
    // g++ 12 destroys a lambda temporary inside co_await twice; named predicates are safe.
    auto token = std::make_shared<int>(7);
    std::weak_ptr<int> watch = token;
    int seen = 0;
    auto body = [&seen](std::shared_ptr<int> held) -> Routine {
        auto ready = [held] { return *held == 7; };
        co_await WaitUntil(ready);
        co_await NextFrame();
        seen = *held;
    };
    // Moving the token leaves the test without a reference of its own, so watch expires only when
    // the routine and its predicate have let go.
    Routines::StartPersistent(body(std::move(token)));
    Frames(3);
    EXPECT_EQ(seen, 7);
    EXPECT_TRUE(watch.expired()) << "released exactly once, after the routine ended";
}

/*
 * Pins down the easing curves and the tween engine: timing, loops, killing, destroyed targets,
 * relative values, paths and sequences. A typical test creates tweens on fresh objects, runs a
 * number of 20 ms frames and compares the object with a value worked out by hand. Callbacks write
 * their name and frame number into a shared log, so one comparison checks both their order and the
 * frame they fired in. Tweens live in one static system, which the fixture empties before and
 * after each test; two tests bypass the frames and drive that system directly with their own time
 * step.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "support/EngineFixture.h"

using namespace hx;

namespace {

class TweenTest : public EngineTest {  // 20 ms frames
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        TweenSystem::Reset();
        Random::Seed(7);
    }
    // Notes capture the fixture, so the tweens holding them are dropped while it and the engine
    // still exist.
    void TearDown() override {
        TweenSystem::Reset();
        EngineTest::TearDown();
    }
    // Records "what@frame" lines.
    std::function<void()> Note(std::string what) {
        // The frame number is read when the callback fires, not when the note is made. Expected
        // numbers such as "start@5" rely on the counter being 0 when the test begins.
        return [this, what] { log.push_back(what + "@" + std::to_string(Time::frameCount)); };
    }
    std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

// ---------------------------------------------------------------------------------------------
// Easing

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so it relies on gapless values with InOutBounce last; a curve
    // added after that one would not be visited.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const Ease e = static_cast<Ease>(i);
        EXPECT_EQ(Evaluate(e, 0), 0.f) << "ease " << i;
        EXPECT_EQ(Evaluate(e, 1), 1.f) << "ease " << i;
        // Times outside 0..1 are clamped, so a late frame cannot push a curve past its end.
        EXPECT_EQ(Evaluate(e, -0.5f), 0.f) << "ease " << i;
        EXPECT_EQ(Evaluate(e, 1.5f), 1.f) << "ease " << i;
    }
}

TEST(EaseTest, KnownValues) {
    struct Case {
        Ease e;
        float t, expected;
    };
    // The values follow from the closed formulas: InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625,
    // InOutQuad at 0.75 is 1 - 2 * 0.25^2 = 0.875, and OutExpo at 0.5 is 1 - 2^-5 = 0.96875.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutSine, 0.5f, 0.70710678f}, {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::OutExpo, 0.5f, 0.96875f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Evaluate(c.e, c.t), c.expected, 1e-5f)
            << "ease " << static_cast<int>(c.e) << " at " << c.t;
}

TEST(EaseTest, BackOvershootsByAboutTenPercentAndBounceStaysInside) {
    float peak = 0, peakAt = 0, dip = 0;
    for (int i = 0; i <= 1000; ++i) {
        const float t = i / 1000.f;
        if (Evaluate(Ease::OutBack, t) > peak) peak = Evaluate(Ease::OutBack, t), peakAt = t;
        // InBack is OutBack mirrored, so its dip below 0 is as deep as the other's overshoot above
        // 1.
        dip = std::min(dip, Evaluate(Ease::InBack, t));
        for (Ease b : {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce}) {
            EXPECT_GE(Evaluate(b, t), -1e-6f);
            EXPECT_LE(Evaluate(b, t), 1 + 1e-6f);
        }
    }
    EXPECT_NEAR(peak, 1.1f, 1e-3f);
    EXPECT_NEAR(peakAt, 0.58f, 0.01f);
    EXPECT_NEAR(dip, -0.1f, 1e-3f);
}

// ---------------------------------------------------------------------------------------------
// Timing

TEST_F(TweenTest, DelayThenDurationInFramesWithStartReadAfterTheDelay) {
    GameObject* go = Instantiate("panel");
    // The delay takes 5 frames and the move 10, so the start falls on frame 5 and the end on frame
    // 15.
    Tween t = Tweens::LocalMoveX(go, 10, 0.2f)
                  .SetDelay(0.1f)
                  .SetEase(Ease::Linear)
                  .OnStart(Note("start"))
                  .OnComplete(Note("done"));
    Frames(2);
    go->transform.localPosition.x = 4;  // moved while the tween waits: it must start from here
    Frames(2);
    // Frame 4, 0.08 s: still waiting, so the value set by hand is left alone.
    EXPECT_EQ(go->transform.localPosition.x, 4);
    EXPECT_TRUE(log.empty());
    Frames(1);  // 0.1 s: the delay is over
    EXPECT_EQ(log, Lines{"start@5"});
    EXPECT_FLOAT_EQ(go->transform.localPosition.x, 4);
    Frames(5);  // half way
    // Half of the way from 4 to 10 is 7. Had the start been read at creation, it would be 5.
    EXPECT_NEAR(go->transform.localPosition.x, 7, 1e-4f);
    // 0.2 s have passed since creation, but the delay does not count as elapsed time.
    EXPECT_NEAR(t.Elapsed(), 0.1f, 1e-5f);
    Frames(4);
    EXPECT_TRUE(t.IsActive());
    Frames(1);                                     // 0.3 s
    EXPECT_EQ(go->transform.localPosition.x, 10);  // exactly the end value
    EXPECT_EQ(log, (Lines{"start@5", "done@15"}));
    EXPECT_FALSE(t.IsActive());
    Frames(10);
    // Ten more frames show that completion fires once and that the ended tween leaves the system.
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, InstantTweenCompletesOnFirstUpdateAndTweensMadeInCallbacksWaitAFrame) {
    GameObject* go = Instantiate("bubble");
    // The inner tween is created while the system is in the middle of an update. It is queued for
    // the next one, so a chain of zero-length tweens takes one frame per link and cannot loop
    // forever within a frame.
    Tweens::Scale(go, 2, 0).OnComplete([&] {
        log.push_back("first@" + std::to_string(Time::frameCount));
        Tweens::Scale(go, 3, 0).OnComplete(Note("second"));
    });
    Frames(1);
    EXPECT_EQ(go->transform.localScale, (Vec3{2, 2, 2}));
    EXPECT_EQ(log, Lines{"first@1"});
    EXPECT_EQ(Tweens::ActiveCount(), 1);  // queued, not yet moved
    Frames(1);
    EXPECT_EQ(go->transform.localScale, (Vec3{3, 3, 3}));
    EXPECT_EQ(log, (Lines{"first@1", "second@2"}));
}

TEST_F(TweenTest, IgnoreTimeScaleRunsOnRealTime) {
    GameObject* a = Instantiate("a");
    GameObject* b = Instantiate("b");
    Tween scaled = Tweens::LocalMoveX(a, 1, 0.1f).SetEase(Ease::Linear);
    // SetUpdate(true) is what puts this tween on real time; the other one follows timeScale.
    Tween real =
        Tweens::LocalMoveX(b, 1, 0.1f).SetEase(Ease::Linear).SetUpdate(true).OnComplete(Note("real"));
    Time::timeScale = 0;  // the game is paused
    Frames(5);
    EXPECT_EQ(a->transform.localPosition.x, 0);
    EXPECT_EQ(b->transform.localPosition.x, 1);
    EXPECT_EQ(log, Lines{"real@5"});
    Time::timeScale = 0.5f;
    Frames(5);
    // 5 frames x 20 ms x 0.5 is 0.05 s of scaled time, half of the 0.1 s move. The paused frames
    // added nothing.
    EXPECT_NEAR(a->transform.localPosition.x, 0.5f, 1e-4f);
    Frames(5);
    EXPECT_EQ(a->transform.localPosition.x, 1);
    EXPECT_FALSE(scaled.IsActive());
}

// ---------------------------------------------------------------------------------------------
// Loops

TEST_F(TweenTest, LoopTypes) {
    struct Case {
        LoopType type;
        int loops;
        float atFrame7;  // 0.14 s into cycles of 0.1 s
        float end;
    };
    // After 7 frames one cycle is done and the next is 0.04 s in, at 0.4 linearly. Restart shows
    // 0.4, Yoyo runs backward and shows 1 - 0.4 = 0.6, and Incremental adds the finished cycle: 1
    // + 0.4 = 1.4. A Yoyo ends at the start after an even number of loops and at the target after
    // an odd one.
    const Case cases[] = {
        {LoopType::Restart, 2, 0.4f, 1},
        {LoopType::Yoyo, 2, 0.6f, 0},  // back at the start
        {LoopType::Yoyo, 3, 0.6f, 1},
        {LoopType::Incremental, 3, 1.4f, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loop type " << static_cast<int>(c.type) << " x" << c.loops);
        TweenSystem::Reset();
        log.clear();
        GameObject* go = Instantiate("bar");
        // Time is not reset between cases, so frames are counted from the start of each case.
        const int64_t first = Time::frameCount;
        Tweens::LocalMoveY(go, 1, 0.1f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
            log.push_back(std::to_string(Time::frameCount - first));
        });
        Frames(7);
        EXPECT_NEAR(go->transform.localPosition.y, c.atFrame7, 1e-4f);
        // A cycle is 5 frames and 7 have already run. This needs at least 2 loops, or the count
        // would be negative.
        Frames(5 * c.loops - 7);
        EXPECT_EQ(go->transform.localPosition.y, c.end);
        EXPECT_EQ(log, Lines{std::to_string(5 * c.loops)});
        Frames(10);
        EXPECT_EQ(log.size(), 1u);
    }
}

TEST_F(TweenTest, EndlessYoyoRunsUntilKilledAndKillCompleteEndsTheCurrentLoop) {
    GameObject* btn = Instantiate("btn");
    Tween breathe = Tweens::Scale(btn, 1.2f, 0.1f).SetLoops(-1, LoopType::Yoyo).OnComplete(Note("done"));
    EXPECT_TRUE(std::isinf(breathe.Duration()));
    // 57 frames are 1.14 s, or 11.4 cycles. Odd cycles counted from zero run backward, and this is
    // cycle 11.
    Frames(57);  // in the 12th loop, going back
    EXPECT_TRUE(breathe.IsPlaying());
    breathe.Kill(true);
    EXPECT_FLOAT_EQ(btn->transform.localScale.x, 1.0f);  // the backward loop ends at the start
    // An endless tween has no natural end, so completing it by Kill(true) is the way its
    // OnComplete gets to run.
    EXPECT_EQ(log, Lines{"done@57"});
    EXPECT_FALSE(breathe.IsActive());
    Frames(3);
    EXPECT_EQ(log.size(), 1u);
}

// ---------------------------------------------------------------------------------------------
// Killing, pausing, destroyed targets

TEST_F(TweenTest, KillPauseAndPlayByTarget) {
    GameObject* a = Instantiate("a");
    GameObject* b = Instantiate("b");
    Tweens::LocalMoveX(a, 1, 0.2f).OnComplete(Note("a-move"));
    Tweens::Scale(a, 2, 0.2f).OnComplete(Note("a-scale"));
    // This sequence moves b but is filed under a. Calls by target go by the sequence's own target,
    // so it counts for a and not for b.
    Sequence().Append(Tweens::LocalMoveY(b, 1, 0.2f)).SetTarget(a).OnComplete(Note("a-seq"));
    Tween onB = Tweens::LocalMoveX(b, 1, 0.2f).SetEase(Ease::Linear).OnComplete(Note("b"));
    Frames(2);

    // Just onB: the other move on b sits inside the sequence, which keeps running.
    EXPECT_EQ(Tweens::Pause(b), 1);
    EXPECT_EQ(Tweens::Pause(b), 0);  // already paused
    EXPECT_FALSE(onB.IsPlaying());
    EXPECT_TRUE(onB.IsActive());
    const float frozen = b->transform.localPosition.x;
    Frames(3);
    EXPECT_EQ(b->transform.localPosition.x, frozen);
    EXPECT_EQ(Tweens::Play(b), 1);

    const float ax = a->transform.localPosition.x;
    EXPECT_TRUE(Tweens::IsTweening(a));
    // The move, the scale and the sequence. A plain Kill runs no OnComplete, hence no "a-" lines
    // in the log.
    EXPECT_EQ(Tweens::Kill(a), 3);
    EXPECT_FALSE(Tweens::IsTweening(a));
    Frames(20);
    EXPECT_EQ(a->transform.localPosition.x, ax);  // left where it was, silently
    EXPECT_EQ(log, Lines{"b@13"});                // 10 frames of play, 3 of them paused
    EXPECT_EQ(b->transform.localPosition.x, 1);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndEvenBeforeTheStart) {
    GameObject* a = Instantiate("a");
    a->transform.localPosition = {1, 1, 0};
    // One second of delay has barely begun when the kill comes. Completing must still do the
    // start-up work first, that is read the position and add the offset: (1, 1) + (5, 5) = (6, 6).
    Tweens::LocalMove(a, {5, 5, 0}, 1).SetDelay(1).SetRelative().OnComplete(Note("move"));
    // The last argument ties the call to a, so killing by target finds it as well.
    Tweens::DelayedCall(3, Note("call"), a);
    Tweens::Value(0, 1, 1, [](float) {}).OnComplete(Note("untargeted"));
    Frames(1);
    EXPECT_EQ(Tweens::Kill(a, true), 2);
    EXPECT_EQ(a->transform.localPosition, (Vec3{6, 6, 0}));  // read at start-up, then offset
    EXPECT_EQ(log, (Lines{"move@1", "call@1"}));
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    // Without completion, so "untargeted" never reaches the log.
    EXPECT_EQ(Tweens::KillAll(), 1);
    Frames(60);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TweenTest, CallbackKillingALaterTweenStopsItThisFrame) {
    GameObject* a = Instantiate("a");
    GameObject* b = Instantiate("b");
    // Declared ahead because the first callback refers to it. It is filled in before any frame
    // runs, so the callback finds the real handle.
    Tween later;
    // Both tweens last exactly one frame and would end in the same update. The earlier one goes
    // first, and its callback must stop the other before its turn: no movement, no OnComplete.
    Tweens::LocalMoveX(a, 1, 0.02f).OnComplete([&] { later.Kill(); });
    later = Tweens::LocalMoveX(b, 1, 0.02f).OnComplete(Note("later"));
    Frames(3);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(b->transform.localPosition.x, 0);
}

TEST_F(TweenTest, DestroyedTargetEndsSilently) {
    GameObject* go = Instantiate("bubble");
    auto* img = go->AddComponent<Image>();
    int updates = 0;
    Tween move = Tweens::Move(go, {3, 0, 0}, 0.2f).OnUpdate([&] { ++updates; }).OnComplete(Note("move"));
    // The target here is the component, not its object. It has to end too when the object that
    // carries it is destroyed.
    Tweens::Fade(img, 0, 0.2f).OnComplete(Note("fade"));
    GameObject* other = Instantiate("other");
    auto* otherImg = other->AddComponent<Image>();
    Tweens::Color(otherImg, hx::Color::Black(), 0.2f).OnComplete(Note("color"));
    // 3 of 10 frames, so all three tweens are in mid-course when their targets go.
    Frames(3);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(Tweens::ActiveCount(), 3);

    Destroy(go);        // handles read empty at once, the memory goes at the end of the frame
    Destroy(otherImg);  // only the graphic, its object stays
    Frames(20);
    EXPECT_EQ(updates, 3);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    move.Kill(true);  // harmless on an ended tween
    EXPECT_TRUE(log.empty());
}

TEST_F(TweenTest, EmptyHandlesIgnoreEverything) {
    // A null target yields an empty handle instead of a tween, so call chains need no null check.
    Tween none = Tweens::Move(nullptr, {1, 1, 0}, 1);
    EXPECT_FALSE(none.valid());
    none.SetDelay(1).SetEase(Ease::OutBack).SetLoops(3).OnComplete(Note("x")).SetRelative();
    none.Pause();
    none.Play();
    none.Kill(true);
    EXPECT_FALSE(none.IsActive());
    EXPECT_EQ(none.Duration(), 0);
    EXPECT_FALSE(Tweens::Fade(nullptr, 0, 1).valid());
    // With nothing in it the sequence has zero length and completes on its first update, as a
    // zero-length tween does.
    Sequence().Append(none).Join(Tween{}).OnComplete(Note("seq"));  // empty handles add nothing
    Frames(1);
    EXPECT_EQ(log, Lines{"seq@1"});
    EXPECT_EQ(Tweens::Kill(nullptr), 0);
}

// ---------------------------------------------------------------------------------------------
// Relative values and the properties

TEST_F(TweenTest, RelativeMovesStartFromWhereTheObjectIsWhenTheyStart) {
    GameObject* parent = Instantiate("board");
    parent->transform.localPosition = {10, 0, 0};
    GameObject* go = Instantiate("bubble", parent);
    go->transform.localPosition = {1, 2, 0};
    // Two relative moves on separate axes at once: each writes only its own axis.
    Tweens::LocalMoveX(go, 2, 0.1f).SetRelative();
    Tweens::LocalMoveY(go, -1, 0.1f).SetRelative();
    // The scale starts at 1, so an offset of 0 leaves z at 1 rather than flattening it.
    Tweens::Scale(go, Vec3{0.5f, 0.5f, 0}, 0.1f).SetRelative();
    Frames(5);
    EXPECT_EQ(go->transform.localPosition, (Vec3{3, 1, 0}));
    EXPECT_EQ(go->transform.localScale, (Vec3{1.5f, 1.5f, 1}));

    // Move works in world space: 5 frames of delay, then 5 of movement.
    Tweens::Move(go, {0, 5, 0}, 0.1f).SetRelative().SetDelay(0.1f);
    Frames(2);
    parent->transform.localPosition.x = 20;  // the world start is read after the delay
    Frames(8);
    // The world start is 20 + 3 = 23. Read at creation it would have been 13, which would leave
    // the object at local x -7.
    EXPECT_EQ(go->transform.position(), (Vec3{23, 6, 0}));
    EXPECT_EQ(go->transform.localPosition, (Vec3{3, 6, 0}));
}

TEST_F(TweenTest, GraphicsRotationAndValues) {
    GameObject* go = Instantiate("bar");
    auto* img = go->AddComponent<Image>();
    img->fillAmount = 0;
    Tweens::FillAmount(img, 1.5f, 0.1f);  // a fill never goes past full
    Tweens::Color(img, hx::Color{1, 0, 0, 0.5f}, 0.1f).SetEase(Ease::Linear);
    Tweens::Rotate(go, 360, 0.1f).SetEase(Ease::Linear);
    float value = -1;
    Tweens::Value(10, 20, 0.1f, [&](float v) { value = v; }).SetEase(Ease::Linear);
    Frames(1);
    // One frame is a fifth of the duration: 10 + 10 * 0.2 = 12.
    EXPECT_NEAR(value, 12, 1e-4f);
    Frames(1);
    // After two frames 40% is done: 360 * 0.4 = 144 degrees, and green has gone from 1 to 0.6 on
    // its way to 0.
    EXPECT_NEAR(go->transform.rotation(), 144, 1e-3f);  // angles are not wrapped: a full turn
    EXPECT_NEAR(img->color.g, 0.6f, 1e-5f);
    Frames(3);
    EXPECT_EQ(img->fillAmount, 1);
    EXPECT_EQ(img->color, (hx::Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(go->transform.rotation(), 360);
    EXPECT_EQ(value, 20);
}

TEST_F(TweenTest, PunchAndShakeSwingAndSettleBackRepeatablyUnderASeed) {
    // Records one shake frame by frame. 25 frames cover the 0.5 s exactly, so the last entry must
    // be the resting position again.
    auto run = [&](uint64_t seed) {
        // Seeded before the tween exists, so its random draws cannot come ahead of the seed. Each
        // run gets its own object and seed, which makes the runs independent of each other.
        Random::Seed(seed);
        GameObject* go = Instantiate("star");
        go->transform.localPosition = {1, 1, 0};
        Tweens::ShakePosition(go, 0.5f, 0.3f, 10);
        std::vector<Vec3> track;
        float farthest = 0;
        for (int i = 0; i < 25; ++i) {
            Frames(1);
            track.push_back(go->transform.localPosition);
            farthest = std::max(farthest, Vec3::Distance(track.back(), {1, 1, 0}));
            EXPECT_EQ(track.back().z, 0);
        }
        EXPECT_GT(farthest, 0.1f);
        // The strength of 0.3 bounds the distance from rest, not each axis separately; the margin
        // is for rounding.
        EXPECT_LE(farthest, 0.3f + 1e-5f);
        EXPECT_EQ(track.back(), (Vec3{1, 1, 0}));
        return track;
    };
    EXPECT_EQ(run(42), run(42));
    EXPECT_NE(run(42), run(43));

    GameObject* btn = Instantiate("btn");
    Tweens::PunchScale(btn, {0.3f, 0.3f, 0}, 0.5f, 8, 1);
    // Both begin at the resting scale, so they move only if the punch really goes above and below
    // it.
    float high = 1, low = 1;
    for (int i = 0; i < 25; ++i) {
        Frames(1);
        high = std::max(high, btn->transform.localScale.x);
        low = std::min(low, btn->transform.localScale.x);
        EXPECT_EQ(btn->transform.localScale.z, 1);
    }
    EXPECT_NEAR(high, 1.3f, 0.02f);  // the first swing goes the full punch
    EXPECT_LT(low, 0.9f);            // elastic: the back swing passes the start
    EXPECT_EQ(btn->transform.localScale, (Vec3{1, 1, 1}));
}

// ---------------------------------------------------------------------------------------------
// Paths

TEST_F(TweenTest, PathPassesThroughEveryWaypointSmoothlyAtConstantSpeed) {
    GameObject* go = Instantiate("flyer");
    const std::vector<Vec3> wps = {{1, 1, 0}, {2, 0, 0}, {3, 1, 0}};
    // Linear, because another ease would change the speed and spoil the constant-speed check
    // below. The object starts at the origin, which is the first point of the curve though not in
    // the list.
    Tweens::Path(go, wps, 1, false).SetEase(Ease::Linear);
    std::vector<Vec3> track{go->transform.position()};
    for (int i = 0; i < 1000; ++i) {  // fine steps straight into the update
        // This does not go through Frames(), so the step can be far finer than 20 ms.
        TweenSystem::Update(0.001f, 0.001f);
        track.push_back(go->transform.position());
    }
    EXPECT_EQ(track.back(), wps.back());
    for (const Vec3& w : wps) {
        // Finds the sample nearest to the waypoint. Neighbouring samples lie a few thousandths
        // apart, hence the tolerance of 0.005.
        size_t best = 0;
        for (size_t i = 0; i < track.size(); ++i)
            if (Vec3::Distance(track[i], w) < Vec3::Distance(track[best], w)) best = i;
        EXPECT_LT(Vec3::Distance(track[best], w), 0.005f) << w.x << "," << w.y;
        if (w == wps[0]) {
            // A curve, not a polyline: it crosses the peak level, heading along the line from the
            // start to the next waypoint (horizontal here), not into a corner.
            const Vec3 v = track[best + 5] - track[best - 5];
            // Over ten samples around the peak the height may change by at most 5% of the sideways
            // travel.
            EXPECT_LT(std::fabs(v.y), 0.05f * std::fabs(v.x));
        }
    }
    float slow = 1e9f, fast = 0;
    for (size_t i = 1; i < track.size(); ++i) {
        const float step = Vec3::Distance(track[i], track[i - 1]);
        slow = std::min(slow, step);
        fast = std::max(fast, step);
    }
    // The fastest step may be 8% longer than the slowest. Equal time per segment would fail here,
    // since the segments differ in length.
    EXPECT_LT(fast / slow, 1.08f);
}

TEST_F(TweenTest, LocalPathUnderAMovedParent) {
    GameObject* parent = Instantiate("layer");
    parent->transform.localPosition = {100, 0, 0};
    GameObject* go = Instantiate("bubble", parent);
    // The points are read in the parent's space. Taken as world points, the end (2, 2) would be
    // local x 2 - 100 = -98.
    Tweens::Path(go, {{0, 2, 0}, {2, 2, 0}}, 0.1f, true);
    Frames(5);
    EXPECT_EQ(go->transform.localPosition, (Vec3{2, 2, 0}));
}

// ---------------------------------------------------------------------------------------------
// Sequences

TEST_F(TweenTest, SequencePlacesTweensAndCallbacksOnOneTimeline) {
    GameObject* a = Instantiate("a");
    Sequence s;
    // Append puts a tween at the end of the timeline, while Join lines it up with the last
    // appended one, after that one's delay. So the y move begins at 0.2 and not at 0.16, and the
    // whole lasts 0.4 s.
    s.Append(Tweens::LocalMoveX(a, 1, 0.1f).SetEase(Ease::Linear))  // 0 .. 0.1
        .AppendInterval(0.06f)                                      // .. 0.16
        .Append(
            Tweens::LocalMoveX(a, 2, 0.1f).SetRelative().SetDelay(0.04f).SetEase(Ease::Linear))  // 0.2 .. 0.3
        .Join(Tweens::LocalMoveY(a, 2, 0.2f).SetEase(Ease::Linear))                              // 0.2 .. 0.4
        .AppendCallback(Note("end"))                                                             // 0.4
        .InsertCallback(0.05f, Note("early"))
        .OnComplete(Note("done"));
    EXPECT_FLOAT_EQ(s.AsTween().Duration(), 0.4f);
    Frames(5);
    EXPECT_EQ(a->transform.localPosition.x, 1);
    // 0.05 s falls between frames 2 and 3, so the callback fires on frame 3, the first at or past
    // its time.
    EXPECT_EQ(log, Lines{"early@3"});
    Frames(7);  // 0.24 s: the relative move started from the first one's end
    // x is 0.04 s into its move, 1 + 2 * 0.4 = 1.8, and y is at 2 * 0.2 = 0.4. Had y started at
    // 0.16, it would show 0.8.
    EXPECT_NEAR(a->transform.localPosition.x, 1.8f, 1e-4f);
    EXPECT_NEAR(a->transform.localPosition.y, 0.4f, 1e-4f);
    Frames(3);
    EXPECT_EQ(a->transform.localPosition.x, 3);
    Frames(4);
    EXPECT_TRUE(s.AsTween().IsActive());
    Frames(1);
    EXPECT_EQ(a->transform.localPosition, (Vec3{3, 2, 0}));
    // A callback placed at the very end still runs before the sequence's own OnComplete.
    EXPECT_EQ(log, (Lines{"early@3", "end@20", "done@20"}));
    EXPECT_FALSE(s.AsTween().IsActive());
}

TEST_F(TweenTest, OneLongFrameStillPlaysASequenceInOrder) {
    GameObject* a = Instantiate("a");
    Tween first = Tweens::LocalMoveX(a, 1, 0.1f).OnComplete(Note("first"));
    Sequence s;
    s.Append(first)
        .AppendCallback(Note("between"))
        .Append(Tweens::LocalMoveX(a, 2, 0.1f).SetRelative().OnStart(Note("second")))
        .OnComplete(Note("done"));
    EXPECT_TRUE(first.IsActive());  // a sequenced tween lives as long as its sequence
    // A single update of 5 s covers the whole 0.2 s timeline. The frame counter does not move, so
    // the notes all read @0.
    TweenSystem::Update(5, 5);
    // The relative move must start from the finished first one: 1 + 2 = 3. Started before that it
    // would give 2.
    EXPECT_EQ(a->transform.localPosition.x, 3);
    EXPECT_EQ(log, (Lines{"first@0", "between@0", "second@0", "done@0"}));
    EXPECT_FALSE(first.IsActive());
}

TEST_F(TweenTest, SequenceLoopsRewindTheirTweens) {
    struct Case {
        LoopType type;
        float end;
        int passes;  // how often the callback in the middle fired
    };
    // One pass goes 0, 1, 2 in 10 frames. Restart plays it twice and ends at 2, while Yoyo plays
    // it back and ends at 0. The middle callback fires in the backward pass too, hence 2 for both.
    const Case cases[] = {{LoopType::Restart, 2, 2}, {LoopType::Yoyo, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        TweenSystem::Reset();
        GameObject* a = Instantiate("a");
        int middle = 0, completions = 0;
        Sequence()
            .Append(Tweens::LocalMoveX(a, 1, 0.1f))
            .AppendCallback([&] { ++middle; })
            .Append(Tweens::LocalMoveX(a, 2, 0.1f))
            .SetLoops(2, c.type)
            .OnComplete([&] { ++completions; });
        Frames(15);  // into the second pass
        // 0.3 s is the middle of the second pass, where x is near 1 in either direction.
        EXPECT_GT(a->transform.localPosition.x, 0.f);
        Frames(10);
        EXPECT_EQ(a->transform.localPosition.x, c.end);
        EXPECT_EQ(middle, c.passes);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, SequenceGoesOnWhenOneOfItsObjectsIsDestroyed) {
    GameObject* a = Instantiate("a");
    GameObject* b = Instantiate("b");
    Sequence()
        .Append(Tweens::LocalMoveX(a, 1, 0.1f))
        .Join(Tweens::LocalMoveX(b, 1, 0.1f).OnComplete(Note("b")))
        .Append(Tweens::LocalMoveY(b, 1, 0.1f))
        .OnComplete(Note("done"));
    Frames(2);
    Destroy(b);
    Frames(10);
    EXPECT_EQ(a->transform.localPosition.x, 1);
    // The lost tweens keep their place on the timeline, so the sequence still takes 0.2 s, or 10
    // frames. The note "b" is missing because its tween ended without completing.
    EXPECT_EQ(log, Lines{"done@10"});

    GameObject* owner = Instantiate("owner");
    // The tween moves a, which stays alive; the sequence's target alone decides when it ends.
    Sequence().Append(Tweens::LocalMoveX(a, 5, 0.1f)).SetTarget(owner).OnComplete(Note("owned"));
    Frames(2);
    Destroy(owner);  // the sequence belongs to it: it ends, and its tween with it
    const float x = a->transform.localPosition.x;
    Frames(10);
    EXPECT_EQ(a->transform.localPosition.x, x);
    EXPECT_EQ(log, Lines{"done@10"});
}

TEST_F(TweenTest, KillCompleteOnASequenceFinishesItsTweensAndCallbacks) {
    GameObject* a = Instantiate("a");
    Sequence s;
    s.Append(Tweens::Scale(a, 0.7f, 0.1f))
        .Append(Tweens::Scale(a, 1, 0.3f))
        .InsertCallback(0.5f, Note("unlock"))
        .OnComplete(Note("done"));
    Frames(2);
    s.AsTween().Kill(true);
    // Both tweens are finished in order: the result is the second one's 1, not the first one's
    // 0.7.
    EXPECT_EQ(a->transform.localScale, (Vec3{1, 1, 1}));
    EXPECT_EQ(log, (Lines{"unlock@2", "done@2"}));
    Frames(30);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TweenTest, TweensAlreadyPlayingCannotJoinASequence) {
    GameObject* a = Instantiate("a");
    Tween playing = Tweens::LocalMoveX(a, 1, 0.2f);
    // One frame sets the tween going on its own. A tween fresh from creation could still be
    // appended.
    Frames(1);
    std::vector<std::string> errors;
    // The sink writes to a local vector, so it is removed before the test ends. Quiet mode does
    // not keep lines from sinks, and it is switched off again right after the one call expected to
    // log.
    const int sink = Log::AddSink([&](bool isError, const std::string& line) {
        if (isError) errors.push_back(line);
    });
    Log::SetQuiet(true);
    Sequence s;
    s.Append(playing);
    Log::SetQuiet(false);
    Log::RemoveSink(sink);
    EXPECT_EQ(errors.size(), 1u);
    // The refused tween adds no time to the sequence.
    EXPECT_EQ(s.AsTween().Duration(), 0);
    Frames(10);
    EXPECT_EQ(a->transform.localPosition.x, 1);  // it went on by itself
}

}  // namespace

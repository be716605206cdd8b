/*
 * Checks the fixed-step clock, the seeded random generator and the input queue that feeds pointer
 * events to widgets. Time and Random are static state, so the tests reset or seed them before use.
 * The input tests push their events first and then run frames, which hand the events out one after
 * another.
 */
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

using namespace hx;

TEST(TimeTest, FixedStepsCountWholeTicksAndCapTheBacklog) {
    Time::Reset();
    int steps = 0;
    // 60 x 16667 us is 1000020 us, which holds 50 steps of 20000 us. A frame is shorter than a
    // step, so it yields 0 or 1 and the remainder carries over.
    for (int i = 0; i < 60; ++i) steps += Time::BeginFrame(16667);  // one second at 60 fps
    EXPECT_EQ(steps, 50);
    EXPECT_EQ(Time::BeginFrame(1000000), Time::kMaxFixedStepsPerFrame) << "a stalled frame never spirals";
    // No new time must mean no step: what the stalled frame had above the cap is dropped, not kept
    // for later frames.
    EXPECT_EQ(Time::BeginFrame(0), 0);
    Time::timeScale = 0.5f;
    int slow = 0;
    for (int i = 0; i < 50; ++i) slow += Time::BeginFrame(20000);
    EXPECT_EQ(slow, 25);
    Time::Reset();
}

TEST(RandomTest, RangeIncludesBothEndsAndSeedsRepeat) {
    Random::Seed(7);
    bool sawLo = false, sawHi = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 3);
        sawLo |= v == 0;
        sawHi |= v == 3;
    }
    EXPECT_TRUE(sawLo && sawHi);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // With the ends the wrong way round the first argument comes back.
    EXPECT_EQ(Random::Range(5, 2), 5);
    Random::Seed(42);
    const int a = Random::Range(0, 1000000), b = Random::Range(0, 1000000);
    Random::Seed(42);
    EXPECT_EQ(Random::Range(0, 1000000), a);
    EXPECT_EQ(Random::Range(0, 1000000), b);
}

using InputTest = EngineTest;

TEST_F(InputTest, PressAndReleaseNeverShareAFrame) {
    Input::PushTap({100, 200});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_TRUE(Input::GetMouseButton());
    EXPECT_FALSE(Input::GetMouseButtonUp());
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown());
    EXPECT_TRUE(Input::GetMouseButtonUp());
    EXPECT_EQ(Input::mousePosition(), (Vec2{100, 200}));
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonUp());
    // No release is pushed, so the key stays held after its single down frame.
    Input::PushKey(Key::Escape, true);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKey(Key::Escape));
}

namespace {
struct Clicks : Component, PointerHandler {
    int down = 0, up = 0, click = 0, exit = 0;
    void OnPointerDown(const PointerEvent&) override { ++down; }
    void OnPointerUp(const PointerEvent&) override { ++up; }
    void OnPointerClick(const PointerEvent&) override { ++click; }
    void OnPointerExit(const PointerEvent&) override { ++exit; }
};
}  // namespace

TEST_F(InputTest, InterfaceEventsGoToTheTopmostWidget) {
    auto* canvas = Instantiate("Canvas");
    canvas->AddComponent<Canvas>();
    auto* back = Instantiate("back", canvas);
    back->AddComponent<Image>()->size = {720, 1280};
    auto* backClicks = back->AddComponent<Clicks>();
    auto* btn = Instantiate("btn", canvas);
    btn->transform.localPosition = {0, -400, 0};
    btn->AddComponent<Image>()->size = {200, 100};
    auto* btnClicks = btn->AddComponent<Clicks>();

    Input::PushTap({360, 240});  // screen centre is canvas (0, 0): this is canvas (0, -400)
    Frames(2);
    EXPECT_EQ(btnClicks->click, 1);
    EXPECT_EQ(backClicks->down, 0);
    EXPECT_EQ(EventSystem::Raycast({10, 10}), back);

    // Pressing on the button and sliding off: exit, release, no click.
    Input::PushPointerDown({360, 240});
    // The button covers y 190 to 290 on the screen, so 900 is well outside it.
    Input::PushPointerMove({360, 900});
    Input::PushPointerUp({360, 900});
    Frames(3);
    EXPECT_EQ(btnClicks->exit, 1);
    // One release is from the tap, the other from the slide: it still reaches the widget that was
    // pressed.
    EXPECT_EQ(btnClicks->up, 2);
    EXPECT_EQ(btnClicks->click, 1);
}

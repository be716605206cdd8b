/*
 * Drives buttons with simulated pointer input and checks their animation, their callbacks and the
 * lock between clicks. Every pushed pointer event is followed by frames before its effect is read,
 * since the tweens and delayed actions need time to run. The click lock and the current press are
 * reached through statics of BaseUIAnimation, so one button's state affects the others.
 */
#include "engine/Tween.h"
#include "ui/BtnAnimationBase.h"
#include "ui/EventTriggerListener.h"
#include "ui/UiBuild.h"
#include "ui/UiFixture.h"

namespace {
// The size is fixed at 200 by 100, so points such as {0, 400} are well outside a button at the
// origin.
hx::GameObject* MakeButton(hx::GameObject* parent, const std::string& name, hx::Vec2 pos) {
    return UiBuild::Image(parent, name, "", {200, 100}, pos)->gameObject;
}
// Canvas coordinates to screen pixels (origin at the lower-left corner).
hx::Vec2 Screen(hx::Vec2 p) {
    // The canvas has its origin in the middle, so half the screen is added: {0, 0} becomes the
    // screen centre.
    return {p.x + hx::Input::kScreenWidth / 2, p.y + hx::Input::kScreenHeight / 2};
}
}  // namespace

using ButtonTest = UiTest;

TEST_F(ButtonTest, AClickLocksEveryClickOfTheGameForHalfASecond) {
    // The buttons lie 400 apart and are 100 high, so each tap can hit only one of them.
    auto* a = MakeButton(canvas, "A", {0, 200});
    auto* b = MakeButton(canvas, "B", {0, -200});
    int clicksA = 0, clicksB = 0;
    a->AddComponent<hx::Button>()->onClick = UiKit::Locked(a, [&] { ++clicksA; });
    b->AddComponent<hx::Button>()->onClick = UiKit::Locked(b, [&] { ++clicksB; });

    TapCanvas({0, 200});
    EXPECT_EQ(clicksA, 1);
    // The flag reads the other way round from a lock: false means clicks are blocked, true means
    // they are accepted.
    EXPECT_FALSE(BaseUIAnimation::bClickButton);
    EXPECT_LT(a->transform.localScale.x, 0.95f) << "the squash runs";
    TapCanvas({0, -200});
    EXPECT_EQ(clicksB, 0) << "another button waits for the lock";
    Seconds(0.5);
    EXPECT_TRUE(BaseUIAnimation::bClickButton);
    EXPECT_FLOAT_EQ(a->transform.localScale.x, 1) << "back to its size";
    TapCanvas({0, -200});
    EXPECT_EQ(clicksB, 1);

    // The lock runs on real time: a paused game still gets its buttons back.
    Seconds(0.6);
    // The wait just before lets the lock from the tap on B run out. Otherwise the tap during the
    // pause would be ignored, and the check at the end would prove nothing.
    hx::Time::timeScale = 0;
    TapCanvas({0, 200});
    Seconds(0.6);
    hx::Time::timeScale = 1;
    EXPECT_TRUE(BaseUIAnimation::bClickButton);
}

TEST_F(ButtonTest, CreatedButtonsBreatheSquashWhenPressedAndSpringBack) {
    auto* btn = MakeButton(canvas, "Big", {0, 0});
    BaseUIAnimation::CreateButton(btn);
    Seconds(0.5);
    const hx::Vec3 s = btn->transform.localScale;
    EXPECT_LT(s.x, 1);
    EXPECT_GT(s.y, 1) << "breathing: narrower and taller first";
    Seconds(1.0);
    EXPECT_GT(btn->transform.localScale.x, 0.99f) << "then the other way";

    // The pointer stays down while time passes, so the press animation can run to its end.
    hx::Input::PushPointerDown(Screen({0, 0}));
    Seconds(0.8);
    EXPECT_TRUE(BaseUIAnimation::action->bbtnDown);
    EXPECT_NEAR(btn->transform.localScale.x, 0.884f, 1e-3) << "the press wobble settles squashed";
    // Sliding off the button releases it with a bounce back to full size.
    hx::Input::PushPointerMove(Screen({0, 400}));
    Frames(2);
    EXPECT_FALSE(BaseUIAnimation::action->bbtnDown);
    Seconds(0.3);
    hx::Input::PushPointerUp(Screen({0, 400}));
    Frames(2);
    // The tolerance is wide because the breathing has already started again and keeps moving the
    // scale around 1.
    EXPECT_NEAR(btn->transform.localScale.x, 1, 0.03f);
    EXPECT_TRUE(hx::Tweens::IsTweening(btn)) << "breathing again";
}

TEST_F(ButtonTest, SelfAnimatingButtonRunsItsActionAfterTheRelease) {
    auto* go = MakeButton(canvas, "Btn", {0, 0});
    auto* btn = go->AddComponent<BtnAnimationBase>();
    int actions = 0, longPresses = 0;
    btn->SetAction([&] { ++actions; });
    btn->m_OnLongpress = [&] { ++longPresses; };
    // The type sets how long the action waits after the release: 0.2 s here, 0.01 s for STATIC
    // below.
    btn->SetType(NewBtnType::NONE);
    EXPECT_FLOAT_EQ(btn->UpBtnTime, 0.2f);

    hx::Input::PushPointerDown(Screen({0, 0}));
    Frames(1);
    EXPECT_TRUE(btn->isPointDown);
    EXPECT_TRUE(btn->isPointDownCheck);
    // The long-press callback has already run within the first frame of the press, without any
    // holding time.
    EXPECT_EQ(longPresses, 1);
    Seconds(0.12);
    EXPECT_LT(go->transform.localScale.x, 0.9f);
    hx::Input::PushPointerUp(Screen({0, 0}));
    Frames(1);
    EXPECT_FALSE(btn->isPointDown);
    EXPECT_FALSE(btn->isPointDownCheck);
    EXPECT_EQ(actions, 0) << "the action waits for the spring back";
    EXPECT_EQ(Played("ButtonClick"), 1);
    // 0.25 s is just over the 0.2 s wait, so the action has run by now.
    Seconds(0.25);
    EXPECT_EQ(actions, 1);

    // A press that slides off clears the press and never clicks.
    hx::Input::PushPointerDown(Screen({0, 0}));
    Frames(1);
    hx::Input::PushPointerMove(Screen({300, 500}));
    Frames(1);
    EXPECT_TRUE(btn->isPointExit);
    // Sliding off clears this flag before the pointer is lifted, and the later release then starts
    // no action.
    EXPECT_FALSE(btn->isPointDownCheck);
    hx::Input::PushPointerUp(Screen({300, 500}));
    Seconds(0.3);
    // The 0.3 s before this exceed the 0.2 s wait, so a delayed action would have shown up.
    EXPECT_EQ(actions, 1);

    btn->SetType(NewBtnType::STATIC);
    EXPECT_FLOAT_EQ(btn->UpBtnTime, 0.01f);
    Seconds(0.5);
    EXPECT_FALSE(hx::Tweens::IsTweening(go)) << "a static button stands still";
}

TEST_F(ButtonTest, ListenerIsAddedOnceAndGetsThePointerEvents) {
    auto* go = MakeButton(canvas, "Listener", {0, 0});
    auto* l = EventTriggerListener::Get(go);
    // Asking through the transform must return the same listener; a second one would not carry the
    // handlers set below.
    EXPECT_EQ(EventTriggerListener::Get(&go->transform), l);
    std::vector<std::string> seen;
    l->onDown = [&](hx::GameObject* g) { seen.push_back("down:" + g->name); };
    l->onUp = [&](hx::GameObject*) { seen.push_back("up"); };
    l->onClick = [&](hx::GameObject*) { seen.push_back("click"); };
    TapCanvas({0, 0});
    // Comparing the whole list checks the order as well as the number: down, up, then click, once
    // each.
    EXPECT_EQ(seen, (std::vector<std::string>{"down:Listener", "up", "click"}));
}

// The figure player: keyframe curves, loops and completions, the queue, picture switches and skins,
// events, bad files, and the game's own figure files.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Skeleton.h"
#include "support/EngineFixture.h"

using namespace hx;

namespace {

// Gives failure messages something to print even when no error was logged, where calling front
// directly would be undefined.
std::string First(const std::vector<std::string>& lines) {
    return lines.empty() ? "" : lines.front();
}

// Loads figures from text on a fresh object and collects the error lines, so that tests can check
// the number and wording of complaints as well as poses.
class SkeletonTest : public EngineTest {  // 20 ms frames
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Many tests provoke errors on purpose. Quiet mode does not keep lines from the sink,
        // which the checks on errors rely on.
        Log::SetQuiet(true);
        sink_ = Log::AddSink([this](bool isError, const std::string& line) {
            if (isError) errors.push_back(line);
        });
    }
    void TearDown() override {
        // The sink captures this and has to go before the fixture does. Whatever the base class
        // logs while tearing down is no longer collected.
        Log::RemoveSink(sink_);
        Log::SetQuiet(false);
        EngineTest::TearDown();
    }
    // Uses EXPECT because an ASSERT cannot leave a function that returns a value. The component is
    // returned even if loading failed.
    SkeletonAnimation* Figure(const std::string& text, const std::string& name = "test figure") {
        GameObject* go = Instantiate("Figure");
        auto* fig = go->AddComponent<SkeletonAnimation>();
        EXPECT_TRUE(fig->LoadFromText(text, name)) << First(errors);
        return fig;
    }
    // Dereferences the bone without a check, so the name must exist in the loaded figure.
    static float Rot(SkeletonAnimation* f, const std::string& bone) {
        return f->FindBone(bone)->transform.localRotation;
    }
    // An unknown slot, a hidden one and one without a sprite all read as "(none)", so a test can
    // compare names without null checks.
    static std::string Picture(SkeletonAnimation* f, const std::string& slot) {
        SpriteRenderer* sr = f->FindSlot(slot);
        return sr && sr->visible && sr->sprite ? sr->sprite->name : "(none)";
    }

    std::vector<std::string> errors;

  private:
    int sink_ = 0;
};

// Four bones that turn from 0 to 100 degrees over one second, each with another curve, and one
// that moves and grows relative to its setup pose.
const char* kCurves = R"({
  "bones": [
    {"name": "root"},
    {"name": "linear", "parent": "root"},
    {"name": "stepped", "parent": "root"},
    {"name": "smooth", "parent": "root"},
    {"name": "easeIn", "parent": "root"},
    {"name": "mover", "parent": "root", "x": 1, "y": 2, "rotation": 10, "scale": [2, 3]}
  ],
  "animations": {
    "turn": {"duration": 1, "bones": {
      "linear":  {"rotate": [[0, 0], [1, 100]]},
      "stepped": {"rotate": [[0, 0, "stepped"], [0.5, 50, "stepped"], [1, 100]]},
      "smooth":  {"rotate": [[0, 0, "smooth"], [1, 100]]},
      "easeIn":  {"rotate": [[0, 0, [0.42, 0, 1, 1]], [1, 100]]},
      "mover":   {"translate": [[0, 0, 0], [1, 0.5, -1]], "rotate": [[0, 0], [1, 20]],
                  "scale": [[0, 1, 1], [1, 2, 0.5]]}
    }}
  }
})";

TEST_F(SkeletonTest, CurvesGiveTheirValuesBetweenKeys) {
    SkeletonAnimation* f = Figure(kCurves);
    // Played as a one-shot, so that t = 1 shows the last key instead of wrapping round to the
    // start of a new lap.
    ASSERT_TRUE(f->Play("turn", false));
    struct Case {
        float t, linear, stepped, smooth, easeIn;
    };
    // Smooth is 3p² − 2p³; the ease-in handles (0.42, 0, 1, 1) give 31.5 % at half time.
    const Case cases[] = {
        {0, 0, 0, 0, 0},
        {0.25f, 25, 0, 15.625f, 9.3465f},
        {0.5f, 50, 50, 50, 31.5357f},
        {0.75f, 75, 50, 84.375f, 62.1862f},
        {1, 100, 100, 100, 100},
    };
    // Advance takes a step and not a point in time, so the last time is remembered: the steps are
    // 0 and then four times 0.25. The first step of 0 checks the pose right at the start.
    float at = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("t = " + std::to_string(c.t));
        f->Advance(c.t - at);
        at = c.t;
        EXPECT_NEAR(Rot(f, "linear"), c.linear, 1e-3f);
        // A stepped key holds until the next one and jumps exactly at its time: 0 at 0.25 s, 50
        // from 0.5 s on, and 100 only at 1 s.
        EXPECT_NEAR(Rot(f, "stepped"), c.stepped, 1e-3f);
        EXPECT_NEAR(Rot(f, "smooth"), c.smooth, 1e-3f);
        // The tolerance is ten times wider here: the expected numbers are rounded, and a Bézier
        // curve must first be solved for the parameter that belongs to the time.
        EXPECT_NEAR(Rot(f, "easeIn"), c.easeIn, 0.01f);
    }
    // Keys add to the setup pose: position and rotation offset it, scale multiplies it.
    const Transform& m = f->FindBone("mover")->transform;
    // Setup pose and last key combine as 1 + 0.5 and 2 - 1 for the position, 10 + 20 for the
    // rotation, and 2 × 2 and 3 × 0.5 for the scale.
    EXPECT_FLOAT_EQ(m.localPosition.x, 1.5f);
    EXPECT_FLOAT_EQ(m.localPosition.y, 1);
    EXPECT_FLOAT_EQ(m.localRotation, 30);
    EXPECT_FLOAT_EQ(m.localScale.x, 4);
    EXPECT_FLOAT_EQ(m.localScale.y, 1.5f);
    // Past the end a one-shot holds its last pose.
    f->Advance(0.5f);
    EXPECT_NEAR(Rot(f, "smooth"), 100, 1e-3f);
    EXPECT_FALSE(f->isPlaying());
    // A finished animation keeps its name as current, although nothing is playing any more. Stop,
    // in contrast, clears the name.
    EXPECT_EQ(f->current(), "turn");
}

TEST_F(SkeletonTest, FramesAdvanceByScaledTimeAndTheFigureTimeScale) {
    SkeletonAnimation* f = Figure(kCurves);
    f->Play("turn", false);
    Frames(10);  // 0.2 s
    // Ten frames of 20 ms are 0.2 s, and the linear bone turns 100 degrees per second.
    EXPECT_NEAR(Rot(f, "linear"), 20, 1e-3f);
    f->timeScale = 0;  // the game pauses a figure this way
    Frames(10);
    EXPECT_NEAR(Rot(f, "linear"), 20, 1e-3f);
    f->timeScale = 3;
    Time::timeScale = 0.5f;  // the game's slow motion and the figure's own speed multiply
    Frames(10);
    // 0.2 s × 0.5 × 3 gives 0.3 s of figure time, so 30 degrees are added to the 20 reached before
    // the pause.
    EXPECT_NEAR(Rot(f, "linear"), 50, 1e-3f);
    // The time scale is global, so it is put back for whatever runs next in this process.
    Time::timeScale = 1;
}

TEST_F(SkeletonTest, FlippedFigureMirrorsPositionsAndRotations) {
    SkeletonAnimation* f = Figure(kCurves);
    f->SetFlipX(true);
    // No animation plays, so the bone stands in its setup pose at x = 1 with 10 degrees. World
    // values are read because the flip has to show in the final placement on screen.
    const Vec3 p = f->FindBone("mover")->transform.position();
    EXPECT_FLOAT_EQ(p.x, -1);
    EXPECT_FLOAT_EQ(f->FindBone("mover")->transform.rotation(), -10);
    f->SetFlipX(false);
    // Flipping back must give the original position, which rules out a mirror that accumulates.
    EXPECT_FLOAT_EQ(f->FindBone("mover")->transform.position().x, 1);
}

// ---------------------------------------------------------------------------------------------
// Loops, completions, the queue

const char* kTimed = R"({
  "bones": [{"name": "b"}],
  "animations": {
    "shot":  {"duration": 0.5, "bones": {"b": {"rotate": [[0, 0], [0.5, 50]]}}},
    "cycle": {"duration": 0.5, "loop": true, "bones": {"b": {"rotate": [[0, 100], [0.5, 150]]}},
              "events": [[0, "start"], [0.25, "middle"], [0.5, "end"]]},
    "rest":  {"duration": 1, "bones": {"b": {"rotate": [[0, 200], [1, 300]]}}}
  }
})";

TEST_F(SkeletonTest, OneShotCompletesExactlyOnceAndLoopsAtEveryEnd) {
    SkeletonAnimation* f = Figure(kTimed);
    std::vector<std::string> done;
    f->onComplete = [&](const std::string& name) { done.push_back(name); };
    f->Play("shot", false);
    // Four times the length of the animation, so a completion repeated in later frames would be
    // noticed.
    Frames(100);  // 2 s
    EXPECT_EQ(done, std::vector<std::string>{"shot"});
    EXPECT_FALSE(f->isPlaying());
    // The figure still holds the last key long after the end.
    EXPECT_FLOAT_EQ(Rot(f, "b"), 50);

    done.clear();
    f->Play("cycle", true);
    EXPECT_TRUE(f->isPlaying());
    // The extra 0.01 s keeps rounding in the summed frame times from leaving the second lap just
    // short of its end.
    Seconds(1.01);
    EXPECT_EQ(done, (std::vector<std::string>{"cycle", "cycle"}));
    // One huge step still reports every lap it covers.
    const float before = f->time();
    // 1.5 s is exactly three laps of 0.5 s: three more completions on top of the two, and the
    // position within the lap comes back to where it was.
    f->Advance(1.5f);
    EXPECT_EQ(done.size(), 5u);
    EXPECT_NEAR(f->time(), before, 1e-4f);
}

TEST_F(SkeletonTest, QueuedAnimationStartsWhenTheCurrentOneEnds) {
    SkeletonAnimation* f = Figure(kTimed);
    std::vector<std::string> done;
    f->onComplete = [&](const std::string& name) { done.push_back(name); };

    // With nothing playing, Queue starts at once.
    ASSERT_TRUE(f->Queue("shot", false));
    EXPECT_EQ(f->current(), "shot");
    f->Queue("rest", false);
    // "shot" ends after 0.5 s, and the remaining 0.1 s moves "rest" from 200 to 210 degrees within
    // the same call.
    f->Advance(0.6f);
    EXPECT_EQ(done, std::vector<std::string>{"shot"});
    EXPECT_EQ(f->current(), "rest");
    EXPECT_NEAR(f->time(), 0.1f, 1e-4f);  // the spare time carries over
    EXPECT_NEAR(Rot(f, "b"), 210, 1e-3f);

    // A looping animation hands over at the end of its current lap.
    done.clear();
    f->Play("cycle", true);
    f->Advance(0.2f);
    f->Queue("shot", false);
    EXPECT_EQ(f->current(), "cycle");
    // The lap started 0.2 s ago and has 0.3 s left, so of this 0.35 s step 0.05 s goes to "shot".
    // The loop completes once and is not started again.
    f->Advance(0.35f);
    EXPECT_EQ(done, std::vector<std::string>{"cycle"});
    EXPECT_EQ(f->current(), "shot");
    EXPECT_NEAR(f->time(), 0.05f, 1e-4f);

    // Play drops the queue; Stop drops it too and fires nothing.
    f->Queue("rest", false);
    f->Play("cycle", true);
    // Passes the end of a lap, where a surviving queue entry would have handed over to "rest".
    f->Advance(0.6f);
    EXPECT_EQ(f->current(), "cycle");
    f->Queue("rest", false);
    // The pose is remembered before stopping; advancing and redrawing afterwards must not pull the
    // bone back to its setup pose.
    const float stoppedAt = Rot(f, "b");
    f->Stop();
    done.clear();
    f->Advance(2);
    f->SetColor(Color{1, 1, 1, 0.5f});  // redrawing a stopped figure keeps its pose
    EXPECT_FLOAT_EQ(Rot(f, "b"), stoppedAt);
    EXPECT_TRUE(done.empty());
    EXPECT_EQ(f->current(), "");
    EXPECT_FALSE(f->isPlaying());
}

TEST_F(SkeletonTest, EventsFireOnceEachInTimeOrderBeforeTheLapEnds) {
    SkeletonAnimation* f = Figure(kTimed);
    std::vector<std::string> seen;
    // Both callbacks append to one list, so the order between events and completions is recorded
    // too.
    f->onEvent = [&](const std::string& anim, const std::string& ev) { seen.push_back(anim + ":" + ev); };
    f->onComplete = [&](const std::string& name) { seen.push_back("done:" + name); };
    f->Play("cycle", true);
    Seconds(1.01);  // two laps and a bit, in 20 ms frames
    // The event at 0.5 s coincides with the end of the lap and has to arrive before the
    // completion. The event at 0 belongs to the start of a lap.
    const std::vector<std::string> lap = {"cycle:start", "cycle:middle", "cycle:end", "done:cycle"};
    std::vector<std::string> expected = lap;
    expected.insert(expected.end(), lap.begin(), lap.end());
    // The third lap has just begun, so its first event has fired and "middle" has not: nine
    // entries in all.
    expected.push_back("cycle:start");
    EXPECT_EQ(seen, expected);
}

TEST_F(SkeletonTest, CallbacksMayPlayAnotherAnimationOrDestroyTheFigure) {
    SkeletonAnimation* f = Figure(kTimed);
    int completions = 0;
    // Play is called here from inside Advance, while the figure is still working on its step.
    f->onComplete = [&](const std::string& name) {
        ++completions;
        if (name == "shot") f->Play("rest", false);
    };
    f->Play("shot", false);
    f->Advance(0.7f);  // the new animation starts from its beginning; the spare time is not owed
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(f->current(), "rest");
    // 200 is the first key of "rest". Had the spare 0.2 s been carried over as it is for queued
    // animations, the bone would stand at 220.
    EXPECT_FLOAT_EQ(Rot(f, "b"), 200);

    f->onEvent = [&](const std::string&, const std::string&) { Destroy(f->gameObject); };
    f->Play("cycle", true);
    f->Advance(0.3f);
    // Gives the deferred destruction frames in which to take effect before the object is looked
    // up.
    Frames(2);
    EXPECT_EQ(GameObject::FindAny("Figure"), nullptr);
}

TEST_F(SkeletonTest, NewAnimationBlendsInFromThePoseOnScreen) {
    SkeletonAnimation* f = Figure(kTimed);
    f->mixDuration = 0.2f;
    f->Play("shot", false);  // the first animation has nothing to blend from
    EXPECT_FLOAT_EQ(Rot(f, "b"), 0);
    f->Advance(0.5f);
    f->Play("rest", false);
    // At the start of a blend the new animation has no weight yet, so the bone stays at 50 instead
    // of jumping to 200.
    EXPECT_FLOAT_EQ(Rot(f, "b"), 50);
    f->Advance(0.1f);  // halfway through the blend from 50 to rest's 210
    // After 0.1 s of 0.2 s the weight is one half: 50 + (210 - 50) / 2 = 130.
    EXPECT_NEAR(Rot(f, "b"), 130, 1e-3f);
    f->Advance(0.1f);
    // The blend is over, and "rest" alone gives 200 + 0.2 × 100 = 220.
    EXPECT_NEAR(Rot(f, "b"), 220, 1e-3f);
}

// ---------------------------------------------------------------------------------------------
// Pictures, skins, draw order, colour

const char* kFace = R"({
  "bones": [
    {"name": "head", "order": 1, "slot": {"picture": "Img/Girl/head", "pivot": [100, 186]}},
    {"name": "face", "parent": "head", "order": 2,
     "slot": {"picture": "Img/Girl/face_neutral", "pivot": [100, 186], "color": "#ffffffcc",
              "skins": {"happy": "Img/Girl/face_happy", "sad": "Img/Girl/face_sad"}}},
    {"name": "body", "order": 0, "slot": {"picture": "Img/Girl/body"}}
  ],
  "animations": {
    "cheer": {"duration": 1, "bones": {
      "face": {"picture": [[0.3, "happy"], [0.6, "none"], [0.8, "default"], [0.9, ""]],
               "alpha": [[0, 1], [1, 0]]},
      "head": {"color": [[0, "#ffffff"], [1, "#ff000080"]]}
    }},
    "rest": {"duration": 1}
  }
})";

TEST_F(SkeletonTest, PictureKeysSwitchTheSlotAndSkinsChooseItsRestingPicture) {
    SkeletonAnimation* f = Figure(kFace);
    ASSERT_TRUE(errors.empty()) << First(errors);
    // Chosen before playing, so the first step, which comes before any picture key, already has to
    // show the skin.
    f->SetSkin("face", "sad");
    f->Play("cheer", false);
    // The steps add up to 0.1, 0.4, 0.7, 0.85 and 0.95 s, which puts one sample before the first
    // key and one after each of the four. "default" names the slot's own picture even though a
    // skin is chosen, while "" goes back to that skin.
    const std::pair<float, const char*> steps[] = {{0.1f, "Img/Girl/face_sad"},
                                                   {0.3f, "Img/Girl/face_happy"},
                                                   {0.3f, "(none)"},
                                                   {0.15f, "Img/Girl/face_neutral"},
                                                   {0.1f, "Img/Girl/face_sad"}};
    for (const auto& [dt, shown] : steps) {
        f->Advance(dt);
        EXPECT_EQ(Picture(f, "face"), shown) << "at " << f->time();
    }
    // "" in a key, and an animation without picture keys, show the chosen skin; SetSkin("") is the
    // slot's own picture.
    f->Play("rest", false);
    EXPECT_EQ(Picture(f, "face"), "Img/Girl/face_sad");
    // Takes effect at once, without another Advance.
    f->SetSkin("face", "");
    EXPECT_EQ(Picture(f, "face"), "Img/Girl/face_neutral");
    // Pivot from pixels: the neck joint (100, 186) of a 200 × 200 picture.
    const Vec2 pivot = f->FindSlot("face")->sprite->pivot;
    EXPECT_FLOAT_EQ(pivot.x, 0.5f);
    // Pivot pixels count from the top edge while the sprite's pivot counts from the bottom: (200 -
    // 186) / 200 = 0.07.
    EXPECT_FLOAT_EQ(pivot.y, 0.07f);
    EXPECT_FLOAT_EQ(f->FindSlot("face")->sprite->pixelsPerUnit, 200);
}

TEST_F(SkeletonTest, ColourAlphaDrawOrderAndSortingReachEveryPart) {
    SkeletonAnimation* f = Figure(kFace);
    f->Play("cheer", false);
    f->Advance(0.5f);
    const Color head = f->FindSlot("head")->color, face = f->FindSlot("face")->color;
    EXPECT_NEAR(head.g, 0.5f, 1e-3f);
    // The colour key ends at alpha 0x80 = 128, so halfway the alpha is (1 + 128 / 255) / 2, about
    // 0.751.
    EXPECT_NEAR(head.a, (1 + 128 / 255.f) / 2, 1e-3f);
    EXPECT_NEAR(face.a, 0.5f, 1e-3f);  // the alpha track replaces the slot's own 0xcc
    f->SetColor(Color{1, 1, 1, 0.5f});
    // The figure's colour multiplies the animated one, 0.5 × 0.5. It shows without a further
    // Advance.
    EXPECT_NEAR(f->FindSlot("face")->color.a, 0.25f, 1e-3f);

    // Draw order: body behind head behind face, whatever the listing order and the bone tree.
    const float zBody = f->FindBone("body")->transform.position().z;
    const float zHead = f->FindBone("head")->transform.position().z;
    const float zFace = f->FindBone("face")->transform.position().z;
    // A larger z lies further back. The file lists the body last and makes the face a child of the
    // head, so z has to follow the "order" numbers in world space.
    EXPECT_GT(zBody, zHead);
    EXPECT_GT(zHead, zFace);
    f->SetSortingOrder(7);
    // All parts share one sorting order, which moves the figure as a whole against other sprites;
    // z still sorts the parts among themselves.
    for (const char* slot : {"body", "head", "face"}) EXPECT_EQ(f->FindSlot(slot)->sortingOrder, 7) << slot;
}

// ---------------------------------------------------------------------------------------------
// Bad input: one error, nothing else happens

TEST_F(SkeletonTest, BrokenFileGivesOneErrorNamingItAndShowsNothing) {
    // problem is a piece of text the error has to contain, so the wording around it may change
    // without breaking the test.
    struct Case {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {"{\"bones\": [", "parse error"},
        {"[1, 2]", "one object"},
        {R"({"animations": {}})", "bones"},
        {R"({"bones": [{"name": "a", "parent": "b"}]})", "parent \"b\""},
        {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "twice"},
        {R"({"bones": [{"name": "a", "slot": {}}]})", "picture"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {}}}})", "duration"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"duration": 1, "bones": {"z": {}}}}})",
         "no such bone"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"duration": 1,
            "bones": {"a": {"rotate": [[0.5, 1], [0.2, 2]]}}}}})",
         "time order"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"duration": 1,
            "bones": {"a": {"rotate": [[0, 1, "bouncy"]]}}}}})",
         "curve \"bouncy\""},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"duration": 1,
            "bones": {"a": {"rotate": [[2, 1]]}}}}})",
         "outside"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"duration": 1,
            "bones": {"a": {"spin": [[0, 1]]}}}}})",
         "unknown member \"spin\""},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"duration": 1,
            "bones": {"a": {"picture": [[0, "happy"]]}}}}})",
         "no slot"},
        {R"({"bones": [{"name": "a", "slot": {"picture": "Img/Girl/head"}}], "animations": {"x":
            {"duration": 1, "bones": {"a": {"picture": [[0, "happy"]]}}}}})",
         "no skin \"happy\""},
        {R"({"bones": [{"name": "a", "slot": {"picture": "Img/Girl/head", "color": "red"}}]})", "colour"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        errors.clear();
        GameObject* go = Instantiate("Broken");
        auto* f = go->AddComponent<SkeletonAnimation>();
        EXPECT_FALSE(f->LoadFromText(c.text, "Data/Anim/broken"));
        // Has to be an ASSERT, because the following checks index the first entry.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("Data/Anim/broken"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.problem), std::string::npos) << errors[0];
        // No bone objects may be left behind, even when the error sits in the animations, which
        // refer to bones listed earlier in the file.
        EXPECT_EQ(go->ChildCount(), 0);
        EXPECT_FALSE(f->loaded());
        EXPECT_FALSE(f->Play("x", false));  // a figure that failed to load stays quiet
        f->Advance(1);
        // Playing and advancing an unloaded figure must not log again, or a broken file would fill
        // the log on every frame.
        EXPECT_EQ(errors.size(), 1u);
        Destroy(go);
    }
}

TEST_F(SkeletonTest, MissingFileOrPictureIsNamedOnce) {
    auto* f = Instantiate("Missing")->AddComponent<SkeletonAnimation>();
    // The path is given without extension, and the error must name it in that form.
    EXPECT_FALSE(f->Load("Data/Anim/no_such_figure"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Data/Anim/no_such_figure"), std::string::npos) << errors[0];

    // A missing picture leaves that part out; the rest of the figure works.
    errors.clear();
    // Figure expects loading to succeed, so a missing picture counts as an error in the log but
    // not as a failed load.
    SkeletonAnimation* g = Figure(R"({"bones": [
        {"name": "a", "slot": {"picture": "Img/Girl/no_such_part"}},
        {"name": "b", "slot": {"picture": "Img/Girl/body"}}],
        "animations": {"x": {"duration": 1}}})",
                                  "Data/Anim/gappy");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Img/Girl/no_such_part"), std::string::npos) << errors[0];
    // The figure is named along with the picture, since the picture path alone does not tell which
    // file refers to it.
    EXPECT_NE(errors[0].find("Data/Anim/gappy"), std::string::npos) << errors[0];
    EXPECT_EQ(Picture(g, "a"), "(none)");
    EXPECT_EQ(Picture(g, "b"), "Img/Girl/body");
    EXPECT_TRUE(g->Play("x", false));
}

TEST_F(SkeletonTest, UnknownAnimationSlotOrSkinIsNamedAndChangesNothing) {
    SkeletonAnimation* f = Figure(kFace, "Data/Anim/face");
    f->Play("cheer", false);
    // At 0.4 s the key at 0.3 s has switched the face to "happy", which gives the refused calls
    // below a visible state they could disturb.
    f->Advance(0.4f);
    EXPECT_FALSE(f->Play("dance", true));
    EXPECT_FALSE(f->Queue("dance", true));
    EXPECT_FALSE(f->SetSkin("face", "grumpy"));
    // Unlike the call before, this one names a slot that does not exist; the skin itself is known
    // to the face slot.
    EXPECT_FALSE(f->SetSkin("hat", "happy"));
    // One error for each refused call, in call order, so index 2 belongs to the unknown skin and
    // index 3 to the unknown slot.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_NE(errors[0].find("Data/Anim/face"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("\"dance\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[2].find("\"grumpy\""), std::string::npos) << errors[2];
    EXPECT_NE(errors[3].find("\"hat\""), std::string::npos) << errors[3];
    EXPECT_EQ(f->current(), "cheer");
    // A refused Play must not restart or stop the running animation: name, time and picture stay
    // as they were.
    EXPECT_NEAR(f->time(), 0.4f, 1e-5f);
    EXPECT_EQ(Picture(f, "face"), "Img/Girl/face_happy");
}

// ---------------------------------------------------------------------------------------------
// The game's figures

// Every animation name the game asks of each figure.
const std::map<std::string, std::vector<std::string>> kGameFigures = {
    {"Data/Anim/girl",
     {"ready", "ready_to_start", "fire", "change", "happy1", "happy2", "loser", "dahaqian", "dahu", "play",
      "see", "static", "worry"}},
    {"Data/Anim/elf_small", {"elf_shake", "idle", "free"}},
    {"Data/Anim/elf_big", {"elf_shake", "idle", "free"}},
    {"Data/Anim/elf_fly", {"fly", "idle", "happy", "elfin_ready", "elfin_Fly"}},
    {"Data/Anim/boss", {"idle", "hit", "skill", "die"}},
    {"Data/Anim/spider", {"static", "pose1", "pose2", "attack", "remove"}},
    {"Data/Anim/door", {"open_static", "close_static", "open", "close"}},
    {"Data/Anim/dust", {"anim1", "anim2", "anim3", "anim4"}},
    {"Data/Anim/colour_copy", {"idle", "add"}},
    {"Data/Anim/booster", {"idle", "hit"}},
};

TEST_F(SkeletonTest, EveryFigureFileLoadsCleanlyWithTheAnimationsTheGameAsksFor) {
    // A set gives a sorted order, so the figures are tested in the same order on every file
    // system.
    std::set<std::string> onDisk;
    const std::filesystem::path dir = std::filesystem::path(HEXPOP_TEST_DIR) / ".." / "assets/Data/Anim";
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".json") onDisk.insert("Data/Anim/" + e.path().stem().string());
    // Checks that the listed figures exist on disk. Files without an entry in the table are still
    // loaded and played below, just not checked for particular names.
    for (const auto& [path, names] : kGameFigures) EXPECT_TRUE(onDisk.count(path)) << path << " is missing";

    for (const std::string& path : onDisk) {
        SCOPED_TRACE(path);
        errors.clear();
        auto* f = Instantiate("Figure")->AddComponent<SkeletonAnimation>();
        // Without a loaded figure the remaining checks have nothing to work on, so the test ends
        // here.
        ASSERT_TRUE(f->Load(path)) << First(errors);
        if (auto it = kGameFigures.find(path); it != kGameFigures.end()) {
            for (const std::string& name : it->second) EXPECT_TRUE(f->HasAnimation(name)) << name;
        }
        // Every animation plays through, and no picture it uses is missing.
        int done = 0;
        f->onComplete = [&](const std::string&) { ++done; };
        for (const std::string& name : f->AnimationNames()) {
            // Played as a one-shot even where the file marks the animation as a loop, so each one
            // must come to an end.
            f->Play(name, false);
            // The extra 0.01 s makes sure that the end is passed despite rounding.
            f->Advance(f->Duration(name) + 0.01f);
            EXPECT_FALSE(f->isPlaying()) << name;
        }
        // Exactly one completion for each animation; a missing or doubled callback changes the
        // count.
        EXPECT_EQ(done, static_cast<int>(f->AnimationNames().size()));
        EXPECT_TRUE(errors.empty()) << First(errors);
        Destroy(f->gameObject);
    }
}

// ---------------------------------------------------------------------------------------------
// Contact sheets for looking the figures over, one PNG per figure: a row per animation, frames at
// even steps from its start to its end. Skipped unless asked for:
//   HEXPOP_FIGURE_SHEETS=/tmp/sheets xvfb-run -a -s "-screen 0 720x1280x24"
//       hexpop_tests --gtest_filter='FigureSheets.*'
// HEXPOP_FIGURE_ONLY=girl limits it to one figure, HEXPOP_FIGURE_ANIMS=fire,ready to some animations.

struct Box {
    // Starts inside out, so the first part measured replaces all four sides. A figure without a
    // visible part leaves x0 greater than x1.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

// Unites the world rectangles of the parts. Rotation is ignored, so a turned part can reach beyond
// the box.
Box Bounds(GameObject* figure) {
    Box b;
    std::vector<SpriteRenderer*> parts;
    figure->GetComponentsInChildren<SpriteRenderer>(parts);
    for (SpriteRenderer* sr : parts) {
        // Parts that are nearly transparent would enlarge the box without being seen.
        if (!sr->sprite || sr->color.a < 0.05f) continue;
        const Vec3 p = sr->transform->position(), s = sr->transform->lossyScale();
        const Vec2 size = sr->DrawSize();
        // Mirrored parts have a negative scale, and the absolute value keeps the width and height
        // positive.
        const float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
        const Vec2 pv = sr->sprite->pivot;
        // The pivot is a fraction of the size: at x = 1 with width 2 and pivot 0.25, the part
        // reaches from 0.5 to 2.5.
        b.x0 = std::min(b.x0, p.x - pv.x * w);
        b.x1 = std::max(b.x1, p.x + (1 - pv.x) * w);
        b.y0 = std::min(b.y0, p.y - pv.y * h);
        b.y1 = std::max(b.y1, p.y + (1 - pv.y) * h);
    }
    return b;
}

// A plain TEST without the fixture, because it starts the application itself with a real window
// and shuts it down at the end.
TEST(FigureSheets, DrawsEveryAnimationOfEveryFigure) {
    const char* out = std::getenv("HEXPOP_FIGURE_SHEETS");
    if (!out || !*out) GTEST_SKIP() << "set HEXPOP_FIGURE_SHEETS=<dir> and run under xvfb-run";
    const char* only = std::getenv("HEXPOP_FIGURE_ONLY");
    const char* anims = std::getenv("HEXPOP_FIGURE_ANIMS");
    // Commas around the list and around each name make the search match whole names: ",happy1," is
    // not found in ",happy,fire,".
    const std::string wanted = anims ? "," + std::string(anims) + "," : "";
    std::filesystem::create_directories(out);
    AppConfig cfg;
    cfg.headless = false;
    cfg.windowWidth = 720;
    cfg.windowHeight = 1280;
    cfg.renderDriver = "software";
    cfg.vsync = false;
    cfg.audio = false;
    ASSERT_TRUE(Application::Init(cfg));
    auto* cam = Instantiate("Camera")->AddComponent<Camera>();
    cam->backgroundColor = Color{0.55f, 0.62f, 0.72f, 1};

    constexpr int kCols = 7;
    constexpr float kLabel = 120, kW = 720, kH = 1280, kPpu = 100;  // screen pixels per world unit
    const std::filesystem::path dir = std::filesystem::path(HEXPOP_TEST_DIR) / ".." / "assets/Data/Anim";
    for (const auto& file : std::filesystem::directory_iterator(dir)) {
        const std::string figure = file.path().stem().string();
        // Compares with the bare file name, so the filter is "girl" and not the full asset path.
        if (only && *only && figure != only) continue;
        const std::string path = "Data/Anim/" + figure;
        GameObject* sheet = Instantiate("Sheet");
        GameObject* labels = Instantiate("Labels");
        labels->AddComponent<Canvas>();
        // A throwaway figure that supplies the size and the animation names for the layout before
        // any cell is created.
        auto* probe = Instantiate("Probe", sheet)->AddComponent<SkeletonAnimation>();
        ASSERT_TRUE(probe->Load(path));
        // Measured before anything plays, so this is the setup pose; all cells of a sheet share
        // its box and scale and stay comparable.
        const Box box = Bounds(probe->gameObject);
        std::vector<std::string> names;
        for (const std::string& n : probe->AnimationNames())
            if (wanted.empty() || wanted.find("," + n + ",") != std::string::npos) names.push_back(n);
        // If the filter matches nothing in this figure, all of its animations are drawn instead of
        // an empty sheet.
        if (names.empty()) names = probe->AnimationNames();
        Destroy(probe->gameObject);
        // A cell is (720 - 120) / 7, about 86 pixels wide. With 13 rows it is 1280 / 13, about 98
        // pixels high; with few rows the height stops at 320.
        const float cellW = (kW - kLabel) / kCols, cellH = std::min(320.f, kH / names.size());
        // The tighter direction decides, and the factor 0.7 leaves room for poses that reach
        // beyond the setup pose. A box of 1 × 2 units in an 86 × 98 cell gives 0.7 × min(0.86,
        // 0.49), about 0.34.
        const float scale =
            0.7f * std::min(cellW / ((box.x1 - box.x0) * kPpu), cellH / ((box.y1 - box.y0) * kPpu));
        for (size_t row = 0; row < names.size(); ++row) {
            // Rows run downwards from the top edge while y grows upwards: with 98-pixel rows, row
            // 0 is centred at 640 - 49 = 591.
            const float cy = kH / 2 - (row + 0.5f) * cellH;  // canvas pixels, origin at the centre
            auto* text = Instantiate("Label", labels)->AddComponent<Text>();
            // The first four characters of a number such as "0.500000" give "0.50".
            text->text = names[row] + "\n" + std::to_string(probe->Duration(names[row])).substr(0, 4) + " s";
            text->fontSize = 20;
            text->size = {kLabel - 8, cellH};
            text->alignment = TextAlign::MiddleLeft;
            // Positions refer to the centre of the text box, so half its width is added: -360 + 4
            // + 56 = -300.
            text->transform->localPosition = {-kW / 2 + 4 + (kLabel - 8) / 2, cy, 0};
            for (int col = 0; col < kCols; ++col) {
                GameObject* cell = Instantiate("Cell", sheet);
                auto* f = cell->AddComponent<SkeletonAnimation>();
                f->Load(path);
                // With a time scale of 0 the frames drawn below do not move the pose on.
                f->timeScale = 0;
                // Without blending, each cell shows the pure pose of its animation.
                f->mixDuration = 0;
                f->Play(names[row], false);
                // Columns 0 to 6 map to 0/6 up to 6/6 of the duration. As a one-shot the last
                // column holds the end pose, where a loop would have wrapped to the start.
                f->Advance(f->Duration(names[row]) * col / (kCols - 1));
                const float cx = -kW / 2 + kLabel + (col + 0.5f) * cellW;
                // Centre the setup pose's box in the cell.
                const Vec2 mid{(box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2};
                cell->transform.localScale = {scale, scale, 1};
                // Labels are placed in pixels but figures in world units, hence the division by
                // 100. The middle of the box is scaled as well, because the figure scales around
                // its own origin and not around that middle.
                cell->transform.localPosition = {cx / kPpu - mid.x * scale, cy / kPpu - mid.y * scale, 0};
            }
        }
        Application::Frame();
        Application::Frame();
        EXPECT_TRUE(Application::backend()->SaveScreenshot(std::string(out) + "/" + figure + ".png"))
            << figure;
        Destroy(sheet);
        Destroy(labels);
        // Runs a frame after the destruction so that this sheet is gone before the next one is
        // built and drawn.
        Application::Frame();
    }
    // With the filter set to "in_place", this scene can be drawn without the contact sheets.
    if (!only || !*only || std::string(only) == "in_place") {
        // The figures where the game puts them, at 4/3 of the game's scale: elves in their bubbles,
        // covers on bubbles, the spider and the boss, the girl beside the launcher.
        cam->orthographicSize = 4.8f;
        // A view 9.6 units high on 1280 pixels gives about 133 pixels per unit, against 100 on the
        // sheets.
        GameObject* scene = Instantiate("InPlace");
        auto picture = [&](const std::string& path, Vec2 at, int order = 0) {
            GameObject* go = Instantiate(path, scene);
            auto* sr = go->AddComponent<SpriteRenderer>();
            sr->sprite = Resources::LoadSprite(path);
            // A missing picture leaves an empty renderer instead of stopping the scene.
            if (sr->sprite) sr->sprite->pixelsPerUnit = 200;
            sr->sortingOrder = order;
            go->transform.localPosition = {at.x, at.y, 0};
        };
        auto figure = [&](const std::string& path, Vec2 at, const std::string& anim, float t) {
            auto* f = Instantiate(path, scene)->AddComponent<SkeletonAnimation>();
            f->Load(path);
            // Freezes the figure so that the frames below draw the chosen moment t.
            f->timeScale = 0;
            f->SetSortingOrder(1);
            f->Play(anim, false);
            f->Advance(t);
            // A higher sorting order and a smaller z place the figure in front of the picture it
            // stands on.
            f->transform->localPosition = {at.x, at.y, -1};
        };
        const float row1 = 3.6f, row2 = 1.4f;
        picture("Img/Bubble/bubble_56", {-2.4f, row1});
        figure("Data/Anim/elf_small", {-2.4f, row1}, "elf_shake", 0.1f);
        picture("Img/Bubble/bubble_57", {-1.6f, row1});
        figure("Data/Anim/elf_big", {-1.6f, row1 - 0.2f}, "elf_shake", 0.3f);
        picture("Img/Bubble/bubble_1", {-0.8f, row1});
        figure("Data/Anim/door", {-0.8f, row1}, "close_static", 0);
        picture("Img/Bubble/bubble_2", {0, row1});
        figure("Data/Anim/door", {0, row1}, "open", 0.3f);
        picture("Img/Bubble/bubble_3", {0.8f, row1});
        figure("Data/Anim/dust", {0.8f, row1}, "anim1", 0);
        picture("Img/Bubble/bubble_4", {1.6f, row1});
        figure("Data/Anim/spider", {1.6f, row1}, "static", 0);
        figure("Data/Anim/elf_small", {2.4f, row1}, "free", 0.2f);
        figure("Data/Anim/elf_fly", {-2.2f, row2}, "fly", 0.1f);
        figure("Data/Anim/boss", {0.8f, row2 - 0.2f}, "idle", 0.5f);
        picture("Img/Board/launcher", {0.9f, -2.9f});
        // The girl appears three times in different moods, so that her poses can be compared
        // beside the launcher.
        figure("Data/Anim/girl", {-0.5f, -4.0f}, "ready", 0.5f);
        figure("Data/Anim/girl", {-2.0f, -4.0f}, "happy2", 0.38f);
        figure("Data/Anim/girl", {2.2f, -4.0f}, "dahaqian", 1.0f);
        Application::Frame();
        Application::Frame();
        EXPECT_TRUE(Application::backend()->SaveScreenshot(std::string(out) + "/in_place.png"));
        Destroy(scene);
    }
    Application::Shutdown();
}

}  // namespace

/*
 * Checks the 2D physics layer against numbers worked out by hand: motion, mass, materials,
 * contacts, layer filtering, point queries, body lifetime and repeatability. Tests build objects
 * with the fixture's Ball and Box helpers, advance them with Frames or with bare Physics2D steps,
 * and read the result from the transform, the body or a ContactLog. Many bounds depend on the
 * fixed step and on one step per frame, so changing either shifts the expected values. Layer rules
 * and bodies are shared static state, which is why the fixture resets them before each test.
 */
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Scene.h"
#include "support/EngineFixture.h"

using namespace hx;

namespace {

// The expected values are built from the engine's own step. Fifty steps make one second, so the
// worked numbers in these comments use 0.02.
constexpr float kDt = Time::fixedDeltaTime;
constexpr float kG = 9.81f;

/// Writes down every contact callback its object receives.
struct ContactLog : Component {
    // One line per callback in order of arrival, naming the other object, as in
    // "trigger-enter:ball". Comparing the whole vector therefore checks order, count and partner
    // together.
    std::vector<std::string> lines;
    // Copies of the enter contacts, so a test can inspect them after the callback has returned.
    // Exits are logged as text alone.
    std::vector<Collision2D> hits;
    void OnTriggerEnter2D(Collider2D* o) override { lines.push_back("trigger-enter:" + o->gameObject->name); }
    void OnTriggerExit2D(Collider2D* o) override { lines.push_back("trigger-exit:" + o->gameObject->name); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        lines.push_back("collision-enter:" + c.gameObject->name);
        hits.push_back(c);
    }
    void OnCollisionExit2D(const Collision2D& c) override {
        lines.push_back("collision-exit:" + c.gameObject->name);
    }
    // Matches whole lines, so "trigger-enter:bubble1" does not count an object called "bubble10".
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
};

/// A caught bubble: removes its own object from inside the callback.
struct DestroySelfOnTrigger : Component {
    // Counted before the object is destroyed, while the component is certainly still there to
    // write to.
    int calls = 0;
    void OnTriggerEnter2D(Collider2D*) override {
        ++calls;
        Destroy(gameObject);
    }
};

class PhysicsTest : public EngineTest {
protected:
    // The reset follows the base setup and drops any layer pairs that an earlier test switched
    // off, since the matrix outlives a single test.
    void SetUp() override {
        EngineTest::SetUp();
        Physics2D::Reset();
    }

    // Places the object before adding the body, so the body starts where the transform stands. The
    // position is in world space even with a parent: under a parent at (3, 5) with scale 2, a ball
    // asked for at (4, 9) gets the local position (0.5, 2).
    static GameObject* Ball(const std::string& name, Vec2 pos, float radius = 0.3f, int layer = 0,
                            GameObject* parent = nullptr) {
        GameObject* go = Instantiate(name, parent);
        go->layer = layer;
        go->transform.SetPosition(Vec3{pos, 0});
        go->AddComponent<Rigidbody2D>();
        go->AddComponent<CircleCollider2D>()->radius = radius;
        return go;
    }
    // Adds no Rigidbody2D, so the box acts as a fixed obstacle or zone. It still counts as one
    // body in Physics2D::BodyCount. A test that wants it to move adds the body itself.
    static GameObject* Box(const std::string& name, Vec2 pos, Vec2 size, bool trigger = false,
                           int layer = 0) {
        GameObject* go = Instantiate(name);
        go->layer = layer;
        go->transform.SetPosition(Vec3{pos, 0});
        auto* box = go->AddComponent<BoxCollider2D>();
        box->size = size;
        box->isTrigger = trigger;
        return go;
    }
    static Rigidbody2D* Body(GameObject* go) { return go->GetComponent<Rigidbody2D>(); }
    // Reads the transform, not the body, so comparing it with the body's position tests that the
    // step wrote its result back.
    static Vec2 Pos(GameObject* go) { return go->transform.position().xy(); }
};

}  // namespace

// ---- motion ---------------------------------------------------------------------------------

TEST_F(PhysicsTest, DroppedBodyFallsAsGravityPredictsAndWritesItsTransform) {
    GameObject* ball = Ball("ball", {0, 10});
    // A parented, scaled body writes back through the hierarchy and keeps its depth.
    GameObject* fall = Instantiate("-Fall");
    fall->transform.localPosition = {3, 5, 0};
    fall->transform.localScale = {2, 2, 1};
    GameObject* child = Ball("child", {4, 9}, 0.3f, 0, fall);
    child->transform.localPosition.z = -8;

    Frames(50);  // one second

    // Box2D's semi-implicit Euler: y_n = y0 - g dt^2 n(n+1)/2, v_n = -g dt n.
    const float predicted = 10 - kG * kDt * kDt * 50 * 51 / 2;
    // With n = 50 the sum is 9.81 * 0.0004 * 1275 = 5.003, so the ball should be at about 4.997.
    // The exact free fall gives 5.095, and the gap of 0.098 comes from the stepping, hence the
    // wider tolerance on the next check.
    EXPECT_NEAR(Pos(ball).y, predicted, 1e-3);
    EXPECT_NEAR(Pos(ball).y, 10 - 0.5f * kG, 0.15) << "close to the free fall of one second";
    EXPECT_FLOAT_EQ(Pos(ball).x, 0);
    EXPECT_NEAR(Body(ball)->velocity().y, -kG, 1e-3);
    EXPECT_EQ(Body(ball)->position(), Pos(ball));

    // The child falls the same world distance as the free ball, from 9 to about 3.997. Halved by
    // the parent's scale, that is a local y of (3.997 - 5) / 2, or about -0.50.
    EXPECT_NEAR(Pos(child).x, 4, 1e-4);
    EXPECT_NEAR(Pos(child).y, 9 - (10 - predicted), 1e-3);
    EXPECT_NEAR(child->transform.localPosition.y, (Pos(child).y - 5) / 2, 1e-4)
        << "local = world through parent";
    EXPECT_FLOAT_EQ(child->transform.localPosition.z, -8);
}

TEST_F(PhysicsTest, GravityScaleAndDragShapeTheVelocity) {
    struct Case {
        float gravityScale, drag;
        Vec2 start;
    };
    // The cases separate the two effects before combining them. Drag alone leaves 2 / 1.006^10,
    // about 1.884, of the starting 2, while doubled gravity alone reaches -0.02 * 2 * 9.81 * 10 =
    // -3.924.
    const Case cases[] = {{0, 0, {2, 0}}, {0, 0.3f, {2, 0}}, {2, 0, {0, 0}}, {1, 0.3f, {1, 0}}};
    constexpr int kSteps = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE("gravityScale " + std::to_string(c.gravityScale) + " drag " + std::to_string(c.drag));
        GameObject* ball = Ball("ball", {0, 0});
        Rigidbody2D* rb = Body(ball);
        rb->gravityScale = c.gravityScale;
        rb->linearDrag = c.drag;
        rb->SetVelocity(c.start);
        // A second integrator runs beside the engine using the same order of operations. Moving
        // before damping, or damping before gravity, would drift past the tolerance of 1e-4.
        Vec2 v = c.start, p{};
        for (int i = 0; i < kSteps; ++i) {
            // Gravity first, then damping v *= 1 / (1 + dt * drag), then the move.
            v.y -= kDt * c.gravityScale * kG;
            v = v * (1.f / (1.f + kDt * c.drag));
            p += v * kDt;
        }
        Frames(kSteps);
        EXPECT_NEAR(rb->velocity().x, v.x, 1e-4);
        EXPECT_NEAR(rb->velocity().y, v.y, 1e-4);
        EXPECT_NEAR(Pos(ball).x, p.x, 1e-4);
        EXPECT_NEAR(Pos(ball).y, p.y, 1e-4);
        // Each case drops its ball from the origin, so the previous one has to be gone before the
        // next is created. The extra frame lets the destruction finish.
        Destroy(ball);
        Frames(1);
    }
}

TEST_F(PhysicsTest, MassIsExactAndInertiaFollowsTheShape) {
    for (float mass : {0.5f, 2.f}) {
        SCOPED_TRACE("mass " + std::to_string(mass));
        GameObject* ball = Ball("ball", {0, 0}, 0.3f);
        Rigidbody2D* rb = Body(ball);
        // Gravity and angular damping are switched off so that the impulse and the torque are the
        // sole causes of the velocities measured below.
        rb->gravityScale = 0;
        rb->angularDrag = 0;
        rb->mass = mass;
        rb->ApplySettings();
        rb->AddForce({1, 0}, Rigidbody2D::ForceMode::Impulse);
        EXPECT_NEAR(rb->velocity().x, 1 / mass, 1e-5);

        // A solid disc: I = m r^2 / 2, so one step of torque t spins it at t / I * dt.
        const float torque = 0.01f;
        rb->AddTorque(torque);
        Frames(1);
        // For mass 0.5 the inertia is 0.0225, so a torque of 0.01 over one step gives 0.00889
        // radians per second, about 0.509 degrees per second. For mass 2 it is a quarter of that.
        // The conversion is needed because angularVelocity reports degrees.
        const float inertia = 0.5f * mass * 0.3f * 0.3f;
        EXPECT_NEAR(rb->angularVelocity(), torque / inertia * kDt * Mathf::Rad2Deg, 1e-3);

        // Box2D recomputes mass from density when the shape or the type changes; ours must stay.
        ball->GetComponent<CircleCollider2D>()->radius = 0.8f;
        rb->bodyType = Rigidbody2D::BodyType::Kinematic;
        rb->ApplySettings();
        rb->bodyType = Rigidbody2D::BodyType::Dynamic;
        Frames(1);  // picks up the radius and the type at the step
        // Clears what the earlier impulse left, so the next one starts from rest and must give
        // exactly 3 / mass: 6 for the light ball and 1.5 for the heavy one. A mass recomputed from
        // the larger radius would show up here.
        rb->SetVelocity({});
        rb->AddForce({0, 3}, Rigidbody2D::ForceMode::Impulse);
        EXPECT_NEAR(rb->velocity().y, 3 / mass, 1e-5);
        Destroy(ball);
        Frames(1);
    }
}

TEST_F(PhysicsTest, KinematicAndStaticBodiesFollowTheirTransforms) {
    GameObject* platform = Box("platform", {0, 0}, {2, 0.2f});
    auto* rb = platform->AddComponent<Rigidbody2D>();
    rb->bodyType = Rigidbody2D::BodyType::Kinematic;
    rb->ApplySettings();
    GameObject* wall = Box("wall", {-5, 0}, {0.2f, 2});

    platform->transform.SetPosition(Vec2{3, 1});
    wall->transform.SetPosition(Vec2{-6, 0});
    // Queries see moved transforms at once, before any step.
    EXPECT_EQ(Physics2D::OverlapPoint({3, 1}), platform->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({-6, 0.9f}), wall->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({-5, 0}), nullptr);
    Frames(1);
    EXPECT_EQ(rb->position(), (Vec2{3, 1}));

    // MovePosition arrives after one step and leaves no velocity behind.
    rb->MovePosition({4, 1});
    Frames(1);
    EXPECT_NEAR(Pos(platform).x, 4, 1e-5);
    EXPECT_EQ(rb->velocity(), (Vec2{}));

    // A kinematic body given a velocity carries its transform along.
    rb->SetVelocity({1, 0});
    Frames(10);
    // Ten steps at speed 1 cover 0.2 on top of the 4 reached above. No gravity shows in y because
    // the body is kinematic.
    EXPECT_NEAR(Pos(platform).x, 4.2f, 1e-4);
    EXPECT_FLOAT_EQ(Pos(platform).y, 1);
}

TEST_F(PhysicsTest, MaterialsBounceAndRub) {
    GameObject* floor = Box("floor", {0, 0}, {20, 1});
    GameObject* bouncy = Ball("bouncy", {-3, 3});
    bouncy->GetComponent<Collider2D>()->material.bounciness = 0.8f;
    GameObject* dull = Ball("dull", {3, 3});
    dull->GetComponent<Collider2D>()->material.bounciness = 0;
    (void)floor;
    // Upward speed is recorded once the ball has come below y = 1, close to its contact height of
    // 0.8. The fall of 2.2 units ends at about 6.6 units per second, and 0.8 of that is about 5.3,
    // so the bound of 3 leaves room for stepping error.
    float bestRise = -1e9f;
    bool touched = false;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        if (Pos(bouncy).y < 1.f) touched = true;
        if (touched) bestRise = std::max(bestRise, Body(bouncy)->velocity().y);
    }
    EXPECT_GT(bestRise, 3.f) << "the bouncy ball comes back up";
    EXPECT_NEAR(Pos(dull).y, 0.5f + 0.3f, 0.02f) << "the dull ball rests on the floor";
    EXPECT_NEAR(Body(dull)->velocity().y, 0, 0.05f);

    // Friction mixes as sqrt(a * b): with the floor's 0.4, a frictionless block slides on, a
    // rough one stops within about half a second.
    auto block = [&](const std::string& name, float x, float friction) {
        GameObject* go = Instantiate(name);
        // The floor's top is at 0.5 and the block's half height is 0.25, so it starts resting on
        // the surface and friction acts from the first step. Rotation is frozen to keep the block
        // from tipping as it brakes.
        go->transform.SetPosition(Vec2{x, 0.75f});
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->freezeRotation = true;
        auto* box = go->AddComponent<BoxCollider2D>();
        box->size = {0.5f, 0.5f};
        box->material.friction = friction;
        rb->SetVelocity({3, 0});
        return rb;
    };
    // The spacing keeps the bodies apart. The slick block travels about 1.8 units, from -8 to
    // -6.2, while the rough one brakes at sqrt(0.4) * 9.81, about 6.2, and stops after roughly
    // 0.73 units, short of the bouncy ball at -3.
    Rigidbody2D* slick = block("slick", -8, 0);
    Rigidbody2D* rough = block("rough", -5, 1);
    Frames(30);
    EXPECT_NEAR(slick->velocity().x, 3, 1e-3);
    EXPECT_NEAR(rough->velocity().x, 0, 1e-3);
}

// ---- contacts -------------------------------------------------------------------------------

TEST_F(PhysicsTest, TriggerEnterAndExitReachEveryComponentOfBothObjects) {
    GameObject* bucket = Box("bucket", {0, 0}, {2, 0.5f}, true, 12);
    auto* bucketLog = bucket->AddComponent<ContactLog>();
    // Two logs on one object show that a callback goes to every matching component, not just to
    // the first one found.
    auto* bucketLog2 = bucket->AddComponent<ContactLog>();
    GameObject* ball = Ball("ball", {0, 2}, 0.3f, 9);
    auto* ballLog = ball->AddComponent<ContactLog>();

    Frames(60);

    const std::vector<std::string> seenByBucket{"trigger-enter:ball", "trigger-exit:ball"};
    EXPECT_EQ(bucketLog->lines, seenByBucket);
    EXPECT_EQ(bucketLog2->lines, seenByBucket);
    EXPECT_EQ(ballLog->lines, (std::vector<std::string>{"trigger-enter:bucket", "trigger-exit:bucket"}));
    EXPECT_LT(Pos(ball).y, -1) << "a trigger stops nothing";
}

TEST_F(PhysicsTest, SolidContactTellsEachSideAboutTheOther) {
    GameObject* floor = Box("floor", {0, 0}, {10, 1}, false, 17);
    auto* floorLog = floor->AddComponent<ContactLog>();
    GameObject* ball = Ball("ball", {0, 2}, 0.3f, 9);
    auto* ballLog = ball->AddComponent<ContactLog>();

    Frames(60);
    // These are ASSERTs because hits[0] is read straight afterwards. A single enter line after
    // sixty frames also shows that a ball at rest does not keep re-entering the contact.
    ASSERT_EQ(ballLog->lines, (std::vector<std::string>{"collision-enter:floor"}));
    ASSERT_EQ(floorLog->lines, (std::vector<std::string>{"collision-enter:ball"}));
    const Collision2D& seenByBall = ballLog->hits[0];
    EXPECT_EQ(seenByBall.collider, floor->GetComponent<Collider2D>());
    EXPECT_EQ(seenByBall.otherCollider, ball->GetComponent<Collider2D>());
    // The floor has a collider but no Rigidbody2D, so the ball is told of no body. The floor's own
    // record, checked below, names the ball's.
    EXPECT_EQ(seenByBall.rigidbody, nullptr);
    EXPECT_EQ(seenByBall.gameObject, floor);
    // The velocity is the other side's minus the receiver's. A ball falling 1.2 units lands at
    // about 4.9 downwards, so it sees the floor coming up at that speed, and the floor sees the
    // same value with the sign turned.
    EXPECT_GT(seenByBall.relativeVelocity.y, 3) << "the floor rises towards the falling ball";
    EXPECT_NEAR(seenByBall.point.y, 0.5f, 0.05f);
    const Collision2D& seenByFloor = floorLog->hits[0];
    EXPECT_EQ(seenByFloor.rigidbody, Body(ball));
    EXPECT_EQ(seenByFloor.gameObject, ball);
    EXPECT_FLOAT_EQ(seenByFloor.relativeVelocity.y, -seenByBall.relativeVelocity.y);
    EXPECT_NEAR(Pos(ball).y, 0.8f, 0.02f) << "resting on the floor";

    ball->transform.SetPosition(Vec2{0, 5});  // lifted away by game code
    Frames(1);
    EXPECT_EQ(ballLog->Count("collision-exit:floor"), 1);
    EXPECT_EQ(floorLog->Count("collision-exit:ball"), 1);
}

TEST_F(PhysicsTest, LayerMatrixStopsContacts) {
    struct Case {
        const char* name;
        bool trigger;
    };
    for (const Case& c : {Case{"rim", false}, Case{"bucket", true}}) {
        SCOPED_TRACE(c.name);
        const int layer = c.trigger ? 12 : 17;
        GameObject* target = Box(c.name, {0, 0}, {4, 0.5f}, c.trigger, layer);
        auto* targetLog = target->AddComponent<ContactLog>();
        GameObject* ball = Ball("ball", {0, 2}, 0.3f, 9);
        auto* ballLog = ball->AddComponent<ContactLog>();
        // Set before the first step, so no contact has begun yet. Ending a contact that already
        // exists is covered in the second half of the test.
        Physics2D::IgnoreLayerCollision(9, layer);
        EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(layer, 9)) << "the matrix is symmetric";
        Frames(60);
        EXPECT_TRUE(ballLog->lines.empty());
        EXPECT_TRUE(targetLog->lines.empty());
        EXPECT_LT(Pos(ball).y, -1) << "fell through";
        // Turned back on because the matrix is shared. The second half needs layers 9 and 17 to
        // collide, or its ball would drop straight through the floor.
        Physics2D::IgnoreLayerCollision(9, layer, false);
        Destroy(ball);
        Destroy(target);
        Frames(1);
    }

    // Switching a pair off while it touches ends the contact; so does moving an object to an
    // ignored layer.
    GameObject* floor = Box("floor", {0, 0}, {10, 1}, false, 17);
    GameObject* ball = Ball("ball", {0, 1}, 0.3f, 9);
    GameObject* other = Ball("other", {3, 1}, 0.3f, 4);
    auto* ballLog = ball->AddComponent<ContactLog>();
    auto* otherLog = other->AddComponent<ContactLog>();
    (void)floor;
    Frames(30);
    ASSERT_EQ(ballLog->Count("collision-enter:floor"), 1);
    ASSERT_EQ(otherLog->Count("collision-enter:floor"), 1);
    Physics2D::IgnoreLayerCollision(9, 17);
    // The pair 9 and 17 is already off here, so moving this ball from layer 4 to 9 is what
    // releases it. The two balls thus lose the same contact by different routes.
    other->layer = 9;
    Frames(30);
    EXPECT_EQ(ballLog->Count("collision-exit:floor"), 1);
    EXPECT_EQ(otherLog->Count("collision-exit:floor"), 1);
    EXPECT_LT(Pos(ball).y, 0);
    EXPECT_LT(Pos(other).y, 0);

    Physics2D::Reset();
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(9, 17)) << "Reset restores the default matrix";
}

TEST_F(PhysicsTest, BadLayerNumbersAreRefusedWithOneError) {
    std::vector<std::string> errors;
    const int sink = Log::AddSink([&](bool isError, const std::string& line) {
        if (isError) errors.push_back(line);
    });
    Physics2D::IgnoreLayerCollision(40, 1);
    Physics2D::IgnoreLayerCollision(-1, 3);
    // Removed ahead of the assertions, since the sink writes into a local vector and a failing
    // ASSERT leaves the function early.
    Log::RemoveSink(sink);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("40"), std::string::npos);
    // Scans the whole row of layer 1 to catch a bad number being wrapped into range. Taken modulo
    // 32, 40 would become 8 and switch off the pair of 8 and 1.
    for (int l = 0; l < 32; ++l) EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(1, l));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(40, 1));
}

TEST_F(PhysicsTest, DestroyingObjectsInsideContactCallbacksIsSafe) {
    // Three bubbles reach the bucket in the same step; each removes itself when it enters.
    GameObject* bucket = Box("bucket", {0, 0}, {6, 0.5f}, true, 12);
    auto* bucketLog = bucket->AddComponent<ContactLog>();
    std::vector<Ref<GameObject>> bubbles;
    for (int i = 0; i < 3; ++i) {
        GameObject* b = Ball("bubble" + std::to_string(i), {-2.f + 2.f * i, 1}, 0.3f, 9);
        b->AddComponent<DestroySelfOnTrigger>();
        bubbles.emplace_back(b);
    }
    // The count includes the bucket's own fixed body, so the test compares against a difference of
    // three, not against zero.
    const int before = Physics2D::BodyCount();
    // Stepped without frames: a destroyed body leaves the world at the next step, not only when
    // the end of the frame frees the object (the loop runs up to four steps a frame).
    for (int i = 0; i < 30 && bucketLog->lines.size() < 3; ++i) Physics2D::Step();
    for (auto& b : bubbles) EXPECT_FALSE(b) << "each bubble removed itself";
    Physics2D::Step();
    EXPECT_EQ(Physics2D::BodyCount(), before - 3);
    Frames(5);
    // The bucket still heard each arrival, and no exit follows from a destroyed bubble.
    EXPECT_EQ(bucketLog->lines.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(bucketLog->Count("trigger-enter:bubble" + std::to_string(i)), 1);
    EXPECT_EQ(Physics2D::BodyCount(), before - 3);

    // A trap that removes what it caught and itself, and drops a new ball, all from inside the
    // callback; a second ball arriving in the same step finds the trap already gone.
    struct Trap : Component {
        // The count lives outside the component because the trap destroys its own object, and the
        // test reads the number long after that.
        int* spawned = nullptr;
        void OnTriggerEnter2D(Collider2D* other) override {
            Destroy(other->gameObject);
            Destroy(gameObject);
            GameObject* fresh = Instantiate("fresh");
            fresh->transform.SetPosition(Vec2{10, 5});
            fresh->AddComponent<Rigidbody2D>();
            fresh->AddComponent<CircleCollider2D>();
            ++*spawned;
        }
    };
    int spawned = 0;
    Box("trap", {10, 0}, {3, 0.5f}, true)->AddComponent<Trap>()->spawned = &spawned;
    // Both balls start at the same height over the trap, which spans x from 8.5 to 11.5, so they
    // touch it in the same step. If the second contact were still delivered, spawned would be 2
    // and both handles would read empty.
    Ref<GameObject> left = Ball("left", {9.3f, 1});
    Ref<GameObject> right = Ball("right", {10.7f, 1});
    Frames(60);
    EXPECT_EQ(spawned, 1);
    EXPECT_NE(static_cast<bool>(left), static_cast<bool>(right)) << "one ball was taken, the other fell on";
    GameObject* fresh = GameObject::FindAny("fresh");
    ASSERT_NE(fresh, nullptr);
    EXPECT_LT(Pos(fresh).y, 4) << "a body added inside a callback simulates";
}

TEST_F(PhysicsTest, OverlapPointHonoursTheLayerMaskAndDepth) {
    GameObject* back = Ball("back", {1, 1}, 0.5f, 3);
    GameObject* front = Ball("front", {1, 1}, 0.5f, 5);
    // The lower z is in front, so the ball at -2 wins over the one at -1 when both cover the
    // point. No step runs in this test, so the queries themselves have to account for the changes
    // made here.
    back->transform.localPosition.z = -1;
    front->transform.localPosition.z = -2;
    for (GameObject* g : {back, front}) Body(g)->bodyType = Rigidbody2D::BodyType::Static;
    GameObject* trigger = Box("zone", {4, 0}, {2, 2}, true, 12);
    // Turned by 45 degrees, the square reaches sqrt(2), about 1.41, along the axes instead of 1.
    // That makes (5.3, 0) a hit, while (4.9, 0.9), which the unturned square would contain, is now
    // outside.
    trigger->transform.localRotation = 45;  // the corner direction now reaches farther on the axes
    Collider2D* backC = back->GetComponent<Collider2D>();
    Collider2D* frontC = front->GetComponent<Collider2D>();
    Collider2D* zoneC = trigger->GetComponent<Collider2D>();

    struct Case {
        Vec2 p;
        int mask;
        Collider2D* want;
    };
    const Case cases[] = {
        {{1, 1}, -1, frontC},        {{1, 1}, 1 << 3, backC},       {{1.45f, 1}, 1 << 5, frontC},
        {{1, 1}, 1 << 7, nullptr},   {{2, 2}, -1, nullptr},         {{4 + 1.3f, 0}, -1, zoneC},
        {{4.9f, 0.9f}, -1, nullptr}, {{4, 0}, ~(1 << 12), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("point " + std::to_string(c.p.x) + "," + std::to_string(c.p.y) + " mask " +
                     std::to_string(c.mask));
        EXPECT_EQ(Physics2D::OverlapPoint(c.p, c.mask), c.want);
        if (c.want) {
            EXPECT_TRUE(c.want->OverlapPoint(c.p));
        }
    }
    // The centres are 0.8 apart and the balls have radius 0.5, so a query radius of 0.4 overlaps
    // them and 0.2 does not. The expected order is again front to back.
    EXPECT_EQ(Physics2D::OverlapCircleAll({1.8f, 1}, 0.4f), (std::vector<Collider2D*>{frontC, backC}));
    EXPECT_EQ(Physics2D::OverlapCircleAll({1.8f, 1}, 0.4f, 1 << 3), (std::vector<Collider2D*>{backC}));
    EXPECT_TRUE(Physics2D::OverlapCircleAll({1.8f, 1}, 0.2f).empty());
}

// ---- lifecycle ------------------------------------------------------------------------------

TEST_F(PhysicsTest, DeactivatedObjectsLeaveTheWorldAndComeBackWhereTheyStand) {
    Box("floor", {0, 0}, {20, 1});
    GameObject* holder = Instantiate("holder");
    GameObject* ball = Ball("ball", {0, 3}, 0.3f, 0, holder);
    // One body for the ball and one for the floor, whose collider has no Rigidbody2D. Deactivating
    // the parent removes the ball's and leaves the floor's.
    EXPECT_EQ(Physics2D::BodyCount(), 2);

    holder->SetActive(false);
    EXPECT_EQ(Physics2D::BodyCount(), 1);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 3}), nullptr);
    Frames(10);
    EXPECT_FLOAT_EQ(Pos(ball).y, 3) << "nothing moves while inactive";

    // Moved while out of the world, so on return the body must be built from the current transform
    // and not from where it was when it left.
    ball->transform.SetPosition(Vec2{5, 4});
    holder->SetActive(true);
    EXPECT_EQ(Physics2D::BodyCount(), 2);
    EXPECT_EQ(Body(ball)->position(), (Vec2{5, 4}));
    EXPECT_EQ(Physics2D::OverlapPoint({5, 4}), ball->GetComponent<Collider2D>());
    Frames(10);
    EXPECT_LT(Pos(ball).y, 4);

    // A disabled collider alone leaves too; the body stays.
    auto* circle = ball->GetComponent<CircleCollider2D>();
    circle->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint(Pos(ball)), nullptr);
    circle->SetEnabled(true);
    EXPECT_EQ(Physics2D::OverlapPoint(Pos(ball)), circle);

    // Destroying the parent takes the ball with it, and the one body left is the floor's.
    Destroy(holder);
    Frames(1);
    EXPECT_EQ(Physics2D::BodyCount(), 1);
}

TEST_F(PhysicsTest, BoardBubbleBecomesAFallingBodyAndIsCaught) {
    // On the board the bubble is a fixed collider; when it drops it gets a body, a layer and a
    // smaller solid circle, then falls into the bucket.
    GameObject* board = Instantiate("-Ball");
    board->transform.localPosition = {0, 2, 0};
    GameObject* bubble = Instantiate("bubble", board);
    bubble->transform.localPosition = {0.5f, 1, 0};
    auto* circle = bubble->AddComponent<CircleCollider2D>();
    circle->isTrigger = true;
    GameObject* bucket = Box("bucket", {1.5f, -1}, {3, 0.5f}, true, 12);
    auto* bucketLog = bucket->AddComponent<ContactLog>();
    auto* bubbleLog = bubble->AddComponent<ContactLog>();
    EXPECT_EQ(Physics2D::BodyCount(), 2);
    // The bubble's local (0.5, 1) under a board at y = 3 puts it at (0.5, 4). The query has to
    // notice a move made by the parent, not by the bubble's own transform.
    board->transform.localPosition.y = 3;  // the board slides; its bubbles go with it
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 4}), circle);

    GameObject* fall = Instantiate("-Fall");
    // Keeping the world position matters here, because the new parent stands elsewhere and the
    // fall has to begin at (0.5, 4).
    bubble->SetParent(fall, true);
    bubble->layer = 9;
    circle->material = PhysicsMaterial2D{0.4f, 0.2f};
    auto* rb = bubble->AddComponent<Rigidbody2D>();
    rb->mass = 0.5f;
    rb->linearDrag = 0.3f;
    rb->SetVelocity({1, 0});
    circle->isTrigger = false;
    circle->radius = 0.3f;
    EXPECT_EQ(Physics2D::BodyCount(), 2) << "the bubble's fixed body made way for its own";
    EXPECT_EQ(circle->attachedRigidbody(), rb);
    EXPECT_FALSE(circle->OverlapPoint({0.5f + 0.4f, 4})) << "the new radius counts";

    Frames(70);
    EXPECT_EQ(bubbleLog->Count("trigger-enter:bucket"), 1);
    EXPECT_EQ(bucketLog->Count("trigger-enter:bubble"), 1);
    EXPECT_GT(Pos(bubble).x, 0.5f) << "the sideways push carried it";

    // Losing the body fixes the collider in the world again, where it stands.
    Destroy(rb);
    Frames(1);
    const Vec2 where = Pos(bubble);
    Frames(5);
    EXPECT_EQ(Pos(bubble), where);
    EXPECT_EQ(circle->attachedRigidbody(), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint(where), circle);
}

// ---- determinism ----------------------------------------------------------------------------

namespace {
// Returns three floats per circle, in the order x, y, rotation, so the caller finds each y at
// index 1 and then at every third place. It calls Step directly, which fixes the number of steps
// at 200 whatever the frame loop does.
std::vector<float> DropFiftyCircles() {
    // A walled pit; fifty bubbles from a fixed pattern with the falling push of -1, 0 or 1.
    auto wall = [](Vec2 pos, Vec2 size) {
        GameObject* go = Instantiate("wall");
        go->transform.SetPosition(Vec3{pos, 0});
        go->AddComponent<BoxCollider2D>()->size = size;
    };
    wall({0, -1}, {8, 1});
    wall({-4, 3}, {1, 8});
    wall({4, 3}, {1, 8});
    std::vector<GameObject*> circles;
    uint32_t seed = 12345;
    auto next = [&] {
        // Unsigned arithmetic wraps by definition, so the sequence is the same in each run. The
        // shift drops the low bits, which repeat quickly in a generator of this kind and would
        // make the remainder by 2 a plain alternation.
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int i = 0; i < 50; ++i) {
        GameObject* go = Instantiate("c" + std::to_string(i));
        go->layer = 9;
        // Ten columns and five rows, with i / 10 as an integer division. For i = 23 the base is
        // (-1.2, 3.4), and the jitter adds up to 0.099 to x. Columns lie one diameter apart, so
        // the jitter can start neighbours slightly overlapped.
        go->transform.SetPosition(
            Vec2{-3.f + 0.6f * (i % 10) + (next() % 100) * 0.001f, 2.f + 0.7f * (i / 10)});
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->mass = 0.5f;
        rb->linearDrag = 0.3f;
        // The casts come before the subtraction because 0 - 1 in unsigned arithmetic would wrap to
        // a huge number instead of giving -1.
        rb->SetVelocity({static_cast<float>(static_cast<int>(next() % 2) - static_cast<int>(next() % 2)), 0});
        auto* c = go->AddComponent<CircleCollider2D>();
        c->radius = 0.3f;
        c->material.bounciness = 0.3f;
        circles.push_back(go);
    }
    for (int i = 0; i < 200; ++i) Physics2D::Step();
    std::vector<float> out;
    for (GameObject* go : circles) {
        const Vec3 p = go->transform.position();
        out.insert(out.end(), {p.x, p.y, go->transform.rotation()});
    }
    return out;
}
}  // namespace

TEST_F(PhysicsTest, FiftyDroppedCirclesRepeatBitForBit) {
    const std::vector<float> first = DropFiftyCircles();
    // The second drop needs the starting state of the first, since leftover walls or circles would
    // take part in the collisions and change the outcome.
    Physics2D::Reset();
    SceneManager::Reset();
    const std::vector<float> second = DropFiftyCircles();
    ASSERT_EQ(first.size(), second.size());
    // Compares raw bytes, which is stricter than comparing floats: 0 and -0 would count as
    // different.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    // They piled up in the pit rather than passing through one another.
    float highest = -1e9f;
    for (size_t i = 1; i < first.size(); i += 3) highest = std::max(highest, first[i]);
    // The floor's top is at -0.5, so a circle lying on it has its centre at -0.2 and one stacked
    // straight on top at 0.4. A height above 0.5 therefore takes more than two layers.
    EXPECT_GT(highest, 0.5f);
    // A centre below -0.6 would lie under the floor's top, which means the circle had been pushed
    // through it.
    for (size_t i = 1; i < first.size(); i += 3) EXPECT_GT(first[i], -0.6f);
}

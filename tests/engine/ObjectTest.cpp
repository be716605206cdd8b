/*
 * Exercises the object lifecycle, hierarchy and scene loading through the engine's public calls.
 * Probe components append tagged lines to the fixture's call list, and a test compares that list
 * with the exact expected order, clearing it between phases. Frames drives the engine forward, so
 * each check says what must have happened at once and what has to wait for a frame. The scene
 * tests register small builder functions and then look objects up by name.
 */
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "support/EngineFixture.h"

using namespace hx;

namespace {
// Probe callbacks take no argument that leads to the fixture, so they reach the running test's
// list through this pointer. It has to be set before the first AddComponent<Probe>, which can call
// Awake immediately.
std::vector<std::string>* g_calls = nullptr;

struct Probe : Component {
    std::string tag;
    void Awake() override { g_calls->push_back(tag + ":Awake"); }
    void OnEnable() override { g_calls->push_back(tag + ":OnEnable"); }
    void Start() override { g_calls->push_back(tag + ":Start"); }
    void Update() override { g_calls->push_back(tag + ":Update"); }
    void OnDisable() override { g_calls->push_back(tag + ":OnDisable"); }
    void OnDestroy() override { g_calls->push_back(tag + ":OnDestroy"); }
};
struct Quiet : Component {};

class ObjectTest : public EngineTest {
protected:
    std::vector<std::string> calls;
    void SetUp() override {
        EngineTest::SetUp();
        g_calls = &calls;
    }
    // The base teardown runs first, so a probe callback fired while it works still finds a list to
    // write to.
    void TearDown() override {
        EngineTest::TearDown();
        g_calls = nullptr;
    }
    Probe* MakeProbe(const std::string& tag, GameObject* parent = nullptr) {
        auto* p = Instantiate(tag, parent)->AddComponent<Probe>();
        return p;
    }
};
}  // namespace

TEST_F(ObjectTest, LifecycleOrderAcrossFrames) {
    auto* go = Instantiate("a");
    auto* p = go->AddComponent<Probe>();
    p->tag = "a";
    // Awake and OnEnable ran inside AddComponent before the tag was set.
    ASSERT_EQ(calls.size(), 2u);
    calls.clear();
    Frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:Start", "a:Update", "a:Update"}));
    calls.clear();
    Destroy(go);
    EXPECT_TRUE(calls.empty()) << "OnDestroy waits for the end of the frame";
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:OnDisable", "a:OnDestroy"}));
}

TEST_F(ObjectTest, DestroyDetachesAtOnceAndRefsReadEmpty) {
    auto* parent = Instantiate("-Remove");
    auto* child = Instantiate("pop", parent);
    auto* comp = child->AddComponent<Quiet>();
    Ref<GameObject> refObj = child;
    Ref<Quiet> refComp = comp;
    ASSERT_EQ(parent->ChildCount(), 1);
    Destroy(child);
    EXPECT_EQ(parent->ChildCount(), 0);
    EXPECT_FALSE(refObj);
    EXPECT_FALSE(refComp);
    EXPECT_EQ(World::PendingDestroyCount(), 1u);
    Frames(1);
    EXPECT_EQ(World::PendingDestroyCount(), 0u);
    Destroy(refObj.get());  // through the handle a second Destroy of a freed object is harmless
}

TEST_F(ObjectTest, InactiveObjectsAwakeOnFirstActivationAndSkipUpdate) {
    // Deactivating before AddComponent holds Awake back, so the tag is already set when Awake
    // finally runs and the line reads "b:Awake". On an active object the same line would be
    // ":Awake".
    auto* go = Instantiate("b");
    go->SetActive(false);
    auto* p = go->AddComponent<Probe>();
    p->tag = "b";
    Frames(1);
    EXPECT_TRUE(calls.empty());
    go->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"b:Awake", "b:OnEnable"}));
    calls.clear();
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"b:Start", "b:Update"}));
}

TEST_F(ObjectTest, HierarchyFindAndWorldTransforms) {
    auto* root = Instantiate("Canvas");
    auto* panel = Instantiate("Panel", root);
    auto* btn = Instantiate("CloseBtn", panel);
    EXPECT_EQ(root->Find("Panel/CloseBtn"), btn);
    EXPECT_EQ(root->Find("Panel/Missing"), nullptr);
    EXPECT_EQ(root->FindDeep("CloseBtn"), btn);
    EXPECT_EQ(GameObject::FindAny("CloseBtn"), btn);

    // Worked from the inside out: the local point (1, 0) turned by 90 degrees is (0, 1), scaled by
    // 2 is (0, 2), and moved by (1, 2) is (1, 4). The depth of -1 passes through a z scale of 1
    // unchanged.
    root->transform.localPosition = {1, 2, 0};
    root->transform.localScale = {2, 2, 1};
    panel->transform.localRotation = 90;
    btn->transform.localPosition = {1, 0, -1};
    const Vec3 p = btn->transform.position();
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 4, 1e-5);
    EXPECT_FLOAT_EQ(p.z, -1);
    btn->transform.SetPosition(Vec3{5, 2, 0});
    EXPECT_NEAR(btn->transform.position().x, 5, 1e-5);
    EXPECT_NEAR(btn->transform.position().y, 2, 1e-5);

    btn->SetParent(nullptr, true);
    EXPECT_EQ(panel->ChildCount(), 0);
    EXPECT_NEAR(btn->transform.position().x, 5, 1e-5);
    // The button is a root by now, so taking the panel as its child is legal. That makes the next
    // call a loop, and the button must stay a root.
    panel->SetParent(btn);  // fine
    btn->SetParent(panel);  // a cycle is refused
    EXPECT_EQ(btn->parent(), nullptr);
}

TEST_F(ObjectTest, SceneLoadKeepsOnlySurvivingObjects) {
    SceneManager::Register("A", [] { Instantiate("inA"); });
    SceneManager::Register("B", [] { Instantiate("inB"); });
    SceneManager::LoadScene("A");
    Frames(1);
    auto* keeper = Instantiate("InitGame");
    DontDestroyOnLoad(keeper);
    // Held as a Ref because the object goes away with its scene, and the check after the second
    // load needs a handle that reads empty.
    Ref<GameObject> inA = GameObject::FindAny("inA");
    ASSERT_TRUE(inA);
    SceneManager::LoadScene("B");
    Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "B");
    EXPECT_FALSE(inA);
    EXPECT_EQ(GameObject::FindAny("InitGame"), keeper);
    EXPECT_NE(GameObject::FindAny("inB"), nullptr);
}

TEST_F(ObjectTest, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    std::vector<std::string> loaded;
    // The hook is static and captures a local by reference, so it is cleared before the test body
    // ends.
    SceneManager::preloadHook = [&](const std::string& p) { loaded.push_back(p); };
    SceneManager::Register("Map", [] { Instantiate("map"); }, {"a", "b", "c"});
    SceneManager::Register("Login", [] {});
    SceneManager::LoadScene("Login");
    Frames(1);
    auto op = SceneManager::LoadSceneAsync("Map");
    op->allowSceneActivation = false;
    // Starts below zero so that a first progress of 0 passes the check that progress does not go
    // backwards.
    float last = -1;
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        EXPECT_GE(op->progress, last);
        last = op->progress;
    }
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_EQ(loaded, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Login");
    op->allowSceneActivation = true;
    Frames(2);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Map");
    SceneManager::preloadHook = nullptr;
}

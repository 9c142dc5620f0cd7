/*
 * Checks when component hooks, destruction and event callbacks run by comparing logs of what
 * happened. A Probe writes each hook it gets into a vector owned by the fixture, so several probes
 * share one timeline and their relative order can be asserted. Frames are stepped by hand, so a
 * test can look at the state between a request and the end of the frame that carries it out. The
 * event test needs no world and logs its callbacks in the same way.
 */
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Records every hook it receives into a shared log as "name:Hook".
class Probe : public Component {
public:
    explicit Probe(std::vector<std::string>& log, std::string tag = "p") : _log(log), _tag(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy) onDestroy();
    }
    // Both actions are optional and run after the log entry, so the hook is on record before
    // anything the action causes.
    std::function<void()> onUpdate;
    std::function<void()> onDestroy;

private:
    void Note(const char* hook) { _log.push_back(_tag + ":" + hook); }
    std::vector<std::string>& _log;
    std::string _tag;
};

struct CoreFixture : ::testing::Test {
    std::vector<std::string> log; // outlives the world, whose teardown still logs hooks
    World world{42};
    void Frame(int n = 1) { world.RunFrames(n, 1.0f / 60.0f); }
};

} // namespace

TEST_F(CoreFixture, HooksRunInOrderFromCreationToDestruction) {
    auto& obj = world.CreateObject("a");
    obj.AddComponent<Probe>(log);
    Frame(2);
    obj.Destroy();
    EXPECT_EQ(log.size(), 7u); // nothing happens before the end of the frame
    Frame();
    // The third Update pair belongs to the frame that ends the object: 3 + 2 × 2 = 7 entries
    // before Destroy, then 2 updates and 2 teardown hooks make 11.
    const std::vector<std::string> expected = {"p:Awake",      "p:OnEnable",  "p:Start",      "p:Update",
                                               "p:LateUpdate", "p:Update",    "p:LateUpdate", "p:Update",
                                               "p:LateUpdate", "p:OnDisable", "p:OnDestroy"};
    EXPECT_EQ(log, expected);
}

TEST_F(CoreFixture, InactiveObjectAwakensOnFirstActivationAndTogglesEnableDisable) {
    auto& parent = world.CreateObject("parent");
    auto& child = world.CreateObject("child", &parent.GetTransform());
    // The child's own flag is never touched; it is inactive only through its parent.
    parent.SetActive(false);
    child.AddComponent<Probe>(log);
    Frame();
    EXPECT_TRUE(log.empty());
    parent.SetActive(true);
    // Awake and OnEnable run inside SetActive itself, while Start waits for the next frame.
    EXPECT_EQ(log, (std::vector<std::string>{"p:Awake", "p:OnEnable"}));
    Frame();
    parent.SetActive(false);
    parent.SetActive(true);
    const std::vector<std::string> expected = {"p:Awake",      "p:OnEnable",  "p:Start",   "p:Update",
                                               "p:LateUpdate", "p:OnDisable", "p:OnEnable"};
    EXPECT_EQ(log, expected);
}

TEST_F(CoreFixture, BuildScopeDelaysAwakeUntilTreeIsWired) {
    Template t{"thing", [this](SceneObject& root) {
                   auto& p = root.AddComponent<Probe>(log, "root");
                   EXPECT_FALSE(p.IsAwake());
                   auto& c = root.GetWorld().CreateObject("child", &root.GetTransform());
                   c.AddComponent<Probe>(log, "child");
               }};
    auto& obj = world.Instantiate(t, {1, 2, 3});
    EXPECT_EQ(obj.GetTransform().Position(), Vector3(1, 2, 3));
    // Hooks held back during the builder run parent first, each object finishing its OnEnable
    // before the next one wakes.
    EXPECT_EQ(log,
              (std::vector<std::string>{"root:Awake", "root:OnEnable", "child:Awake", "child:OnEnable"}));
}

TEST_F(CoreFixture, DestroyTakesChildrenAndEmptiesRefs) {
    auto& parent = world.CreateObject("parent");
    auto& child = world.CreateObject("child", &parent.GetTransform());
    Ref<Probe> ref = child.AddComponent<Probe>(log);
    Ref<SceneObject> objRef = child;
    parent.Destroy();
    EXPECT_TRUE(ref);
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objRef);
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(CoreFixture, DestroyDuringUpdateAndFromOnDestroyIsSafe) {
    auto& a = world.CreateObject("a");
    auto& b = world.CreateObject("b");
    auto& c = world.CreateObject("c");
    auto& pa = a.AddComponent<Probe>(log, "a");
    auto& pb = b.AddComponent<Probe>(log, "b");
    c.AddComponent<Probe>(log, "c");
    Ref<SceneObject> cref = c;
    Ref<SceneObject> bref = b;
    // a updates again in the second frame, when b is already gone, hence the test of the Ref.
    pa.onUpdate = [&] {
        if (bref) bref->Destroy();
    };
    pb.onDestroy = [&] {
        cref->Destroy();
        world.CreateObject("spawned");
    };
    Frame();
    Frame();
    EXPECT_FALSE(cref);
    // Three objects, less b and c, plus the spawned one.
    ASSERT_EQ(world.ObjectCount(), 2u); // a and the object spawned from OnDestroy
}

TEST(EventTest, UnsubscribeAndSubscribeDuringRaise) {
    Event<int> e;
    std::vector<std::string> calls;
    // Declared before the first handler, which captures it by reference and reads it only when
    // raised, after it has been assigned.
    EventToken second;
    EventToken first = e.Subscribe([&](int v) {
        calls.push_back("first" + std::to_string(v));
        e.Unsubscribe(second);
        e.Subscribe([&](int x) { calls.push_back("late" + std::to_string(x)); });
    });
    second = e.Subscribe([&](int) { calls.push_back("second"); });
    e.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first1"}));
    // Without this, the second raise would run the first handler again and log "first2".
    e.Unsubscribe(first);
    e.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "late2"}));
}

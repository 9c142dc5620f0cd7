// Hooks that change the scene while the engine walks it: each case once broke a lifetime rule.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

// Logs its hooks and runs an optional action in each; fails the test on a hook out of order.
class Hooked : public Component {
public:
    Hooked(std::vector<std::string>& log, std::string tag) : _log(log), _tag(std::move(tag)) {}
    void Awake() override {
        Check(!_awake && !_destroyed, "Awake twice or after OnDestroy");
        _awake = true;
        Note("Awake", onAwake);
    }
    void OnEnable() override {
        Check(_awake && !_enabled && !_destroyed, "OnEnable out of order");
        _enabled = true;
        Note("OnEnable", onEnable);
    }
    void Update() override {
        Check(_enabled && !_destroyed, "Update while disabled or destroyed");
        Note("Update", onUpdate);
    }
    void OnDisable() override {
        Check(_enabled && !_destroyed, "OnDisable out of order");
        _enabled = false;
        Note("OnDisable", onDisable);
    }
    void OnDestroy() override {
        Check(_awake && !_enabled && !_destroyed, "OnDestroy while enabled, twice or without Awake");
        _destroyed = true;
        Note("OnDestroy", onDestroy);
    }
    std::function<void()> onAwake, onEnable, onUpdate, onDisable, onDestroy;

private:
    void Check(bool ok, const char* what) { EXPECT_TRUE(ok) << _tag << ": " << what; }
    void Note(const char* hook, const std::function<void()>& action) {
        _log.push_back(_tag + ":" + hook);
        if (action) action();
    }
    std::vector<std::string>& _log;
    std::string _tag;
    bool _awake = false, _enabled = false, _destroyed = false;
};

struct ReentrancyFixture : ::testing::Test {
    std::vector<std::string> log;
    World world{7};
    void Frame(int n = 1) { world.RunFrames(n, 1.0f / 60.0f); }
};

Routine Forever(int& ticks) {
    for (;;) {
        co_await NextFrame{};
        ++ticks;
    }
}

} // namespace

TEST_F(ReentrancyFixture, ObjectsMadeWhileASceneUnloadsGoWithIt) {
    int lateTicks = 0;
    world.Scenes().Register("one", [&](Scene& s) {
        auto& h = s.CreateObject("doomed").AddComponent<Hooked>(log, "doomed");
        h.onDestroy = [&] {
            auto& late = world.CreateObject("late").AddComponent<Hooked>(log, "late");
            late.StartRoutine(Forever(lateTicks));
        };
        h.onDisable = [&] { world.CreateObject("late2").AddComponent<Hooked>(log, "late2"); };
    });
    world.Scenes().Register("two", [](Scene&) {});
    world.Scenes().LoadSceneNow("one");
    Frame();
    world.Scenes().LoadScene("two");
    Frame(3); // the late objects must not outlive the scene they were made in
    EXPECT_EQ(world.ObjectCount(), 0u);
    EXPECT_EQ(world.Routines().Count(), 0u);
    for (const char* tag : {"late", "late2"}) {
        const std::string destroyed = std::string(tag) + ":OnDestroy";
        EXPECT_NE(std::find(log.begin(), log.end(), destroyed), log.end()) << tag;
    }
}

TEST_F(ReentrancyFixture, DyingObjectsStayDownWhatTheirHooksDo) {
    // Each case: a hook of a component being destroyed tries to bring something back or add to the tree.
    struct Case {
        const char* name;
        std::function<void(Hooked&self, SceneObject&obj)> onDisable, onDestroy;
    };
    const std::vector<Case> cases = {
        {"re-enable in OnDisable", [](Hooked& self, SceneObject&) { self.SetEnabled(true); }, nullptr},
        {"reactivate in OnDisable",
         [](Hooked&, SceneObject& obj) { obj.SetActive(false), obj.SetActive(true); }, nullptr},
        {"re-enable in OnDestroy", nullptr, [](Hooked& self, SceneObject&) { self.SetEnabled(true); }},
        {"add a component in OnDestroy", nullptr,
         [this](Hooked&, SceneObject& obj) { obj.AddComponent<Hooked>(log, "added"); }},
        {"add a child in OnDestroy", nullptr,
         [this](Hooked&, SceneObject& obj) {
             world.CreateObject("kid", &obj.GetTransform()).AddComponent<Hooked>(log, "kid");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        auto& obj = world.CreateObject("obj");
        auto& h = obj.AddComponent<Hooked>(log, "h");
        Ref<Hooked> ref = h;
        if (c.onDisable) h.onDisable = [&h, &obj, f = c.onDisable] { f(h, obj); };
        if (c.onDestroy) h.onDestroy = [&h, &obj, f = c.onDestroy] { f(h, obj); };
        Frame();
        obj.Destroy();
        Frame();
        EXPECT_FALSE(ref);
        EXPECT_EQ(world.ObjectCount(), 0u);
        // Every component that was enabled got its OnDisable, every awake one its OnDestroy.
        int enables = 0, disables = 0, awakes = 0, destroys = 0;
        for (const auto& line : log) {
            enables += line.ends_with(":OnEnable");
            disables += line.ends_with(":OnDisable");
            awakes += line.ends_with(":Awake");
            destroys += line.ends_with(":OnDestroy");
        }
        EXPECT_EQ(enables, disables);
        EXPECT_EQ(awakes, destroys);
        Frame();
    }
}

TEST_F(ReentrancyFixture, ChildTakenOutOfADyingParentInOnDestroyIsNotLeftHalfDead) {
    auto& parent = world.CreateObject("parent");
    auto& keep = world.CreateObject("keep");
    auto& child = world.CreateObject("child", &parent.GetTransform());
    auto& h = child.AddComponent<Hooked>(log, "child");
    Ref<SceneObject> childRef = child;
    h.onDestroy = [&] { child.GetTransform().SetParent(&keep.GetTransform()); };
    Frame();
    parent.Destroy();
    Frame();
    // It had its OnDestroy, so it is gone, and its new parent does not point at it.
    EXPECT_FALSE(childRef);
    EXPECT_EQ(keep.GetTransform().ChildCount(), 0u);
    EXPECT_EQ(world.ObjectCount(), 1u);
    Frame();
}

TEST_F(ReentrancyFixture, ComponentsDestroyedFromOnDestroyGoTheSameFrame) {
    auto& a = world.CreateObject("a");
    auto& b = world.CreateObject("b");
    auto& ha = a.AddComponent<Hooked>(log, "a");
    Ref<Hooked> hb = b.AddComponent<Hooked>(log, "b");
    ha.onDestroy = [&] { world.Destroy(*hb); };
    Frame();
    a.Destroy();
    Frame();
    EXPECT_FALSE(hb);
    EXPECT_EQ(b.Components().size(), 1u);
}

TEST_F(ReentrancyFixture, ReactivationFromOnDisableLeavesSiblingsConsistent) {
    auto& obj = world.CreateObject("obj");
    auto& first = obj.AddComponent<Hooked>(log, "first");
    auto& second = obj.AddComponent<Hooked>(log, "second");
    bool once = true;
    first.onDisable = [&] {
        if (std::exchange(once, false)) obj.SetActive(true);
    };
    Frame();
    obj.SetActive(false);
    // The object ended active: every enabled component on it must be active and updating.
    EXPECT_TRUE(obj.ActiveInHierarchy());
    EXPECT_TRUE(first.IsActiveAndEnabled());
    EXPECT_TRUE(second.IsActiveAndEnabled());
    first.onDisable = nullptr; // it reads a local of this test

    // The other way round: deactivated from OnEnable, later components are neither woken nor enabled.
    auto& off = world.CreateObject("off");
    off.SetActive(false);
    auto& a = off.AddComponent<Hooked>(log, "x");
    auto& b = off.AddComponent<Hooked>(log, "y");
    a.onEnable = [&] { off.SetActive(false); };
    off.SetActive(true);
    EXPECT_FALSE(b.IsAwake());
    EXPECT_FALSE(b.IsActiveAndEnabled());
    Frame();
}

TEST_F(ReentrancyFixture, KeepingObjectsFromHooksOfAnUnloadingScene) {
    // While a scene unloads, a hook keeps what it finds at the top of the scene: the objects it names go
    // to the kept scene with their children; one that has already died there is not brought back.
    world.Scenes().Register("park", [&](Scene& s) {
        s.CreateObject("gone").AddComponent<Hooked>(log, "gone");
        auto& keeper = s.CreateObject("keeper").AddComponent<Hooked>(log, "keeper");
        auto& saved = s.CreateObject("saved");
        world.CreateObject("savedChild", &saved.GetTransform()).AddComponent<Hooked>(log, "child");
        keeper.onDestroy = [&] {
            for (SceneObject* root : world.Scenes().ActiveScene()->RootObjects())
                if (root->Name() != "keeper") world.Scenes().KeepAcrossLoads(*root);
        };
    });
    world.Scenes().Register("empty", [](Scene&) {});
    world.Scenes().LoadSceneNow("park");
    Frame();
    world.Scenes().LoadScene("empty");
    Frame(2);
    std::vector<std::string> kept;
    for (SceneObject* root : world.Scenes().KeptScene().RootObjects())
        kept.push_back(root->Name());
    EXPECT_EQ(kept, (std::vector<std::string>{"saved"}));
    ASSERT_EQ(world.Scenes().KeptScene().Objects().size(), 2u);
    EXPECT_TRUE(world.Scenes().KeptScene().Find("savedChild")->GetComponent<Hooked>()->IsActiveAndEnabled());
}

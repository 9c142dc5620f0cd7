#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <vector>

using namespace engine;

namespace {
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
class Marker : public Component {};
class Other : public Component {};
} // namespace

TEST(TransformTest, EulerRoundTripAndAxes) {
    const Vector3 cases[] = {{0, 0, 0}, {0, 90, 0}, {30, 45, 0}, {10, 200, 30}, {350, 10, 5}};
    for (const auto& e : cases) {
        const Quaternion q = EulerToQuaternion(e);
        EXPECT_LT(AngleBetween(EulerToQuaternion(QuaternionToEuler(q)), q), 1e-2f);
    }
    ExpectNear(EulerToQuaternion({0, 90, 0}) * Vec3::Forward, Vec3::Right);
    ExpectNear(EulerToQuaternion({90, 0, 0}) * Vec3::Forward, Vec3::Down);
}

TEST(TransformTest, ParentingWithAndWithoutKeepingWorldPose) {
    World world;
    auto& parent = world.CreateObject("parent").GetTransform();
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    auto& child = world.CreateObject("child").GetTransform();
    child.SetPosition({10, 0, 2});

    child.SetParent(&parent, true);
    ExpectNear(child.Position(), {10, 0, 2});
    ExpectNear(child.LocalPosition(), {-1, 0, 0});
    ExpectNear(child.LossyScale(), {1, 1, 1});

    child.SetParent(nullptr, true);
    child.SetParent(&parent, false);
    ExpectNear(child.LocalPosition(), {10, 0, 2}); // local values kept, so the world pose moves
    ExpectNear(child.Position(), parent.TransformPoint({10, 0, 2}));
    ExpectNear(parent.InverseTransformPoint(child.Position()), {10, 0, 2});
    EXPECT_EQ(parent.Find("child"), &child);
}

// What is computed from a pose is kept while nothing changes: setting a value again unchanged counts as no
// change, any other value (even -0 for 0) does, for the transform and everything below it, and the kept
// world-to-local matrix follows every move of the transform or its parents.
TEST(TransformTest, ChangesCountOnlyRealChangesAndKeptInversesFollowThem) {
    World w(1);
    auto& root = w.CreateObject("root");
    auto& mid = w.CreateObject("mid", &root.GetTransform());
    auto& leaf = w.CreateObject("leaf", &mid.GetTransform());
    Transform& r = root.GetTransform();
    Transform& m = mid.GetTransform();
    Transform& l = leaf.GetTransform();
    r.SetLocalPosition({1, 0, 2});
    m.SetLocalEulerAngles({0, 90, 0});
    m.SetLocalScale({2, 2, 2});
    l.SetLocalPosition({0, 1, 0});
    ExpectNear(l.InverseTransformPoint(l.Position()), Vector3(0));

    struct Case {
        const char* what;
        std::function<void()> set;
        bool changes;
    };
    const Case cases[] = {
        {"same position", [&] { m.SetLocalPosition(m.LocalPosition()); }, false},
        {"same rotation", [&] { m.SetLocalRotation(m.LocalRotation()); }, false},
        {"same scale", [&] { m.SetLocalScale(m.LocalScale()); }, false},
        {"-0 for 0",
         [&] {
             r.SetLocalPosition({1, -0.0f, 2});
         },
         true},
        {"root moved",
         [&] {
             r.SetLocalPosition({3, 0, -1});
         },
         true},
        {"middle turned",
         [&] {
             m.SetLocalEulerAngles({0, 30, 10});
         },
         true},
        {"middle scaled",
         [&] {
             m.SetLocalScale({1, 3, 1});
         },
         true},
    };
    for (const Case& c : cases) {
        const std::uint64_t before = l.Changes();
        const Vector3 probe{0.5f, -2, 4};
        c.set();
        EXPECT_EQ(l.Changes() != before, c.changes) << c.what;
        // The inverse is exact for the pose as it is now, whether kept or computed again.
        ExpectNear(l.InverseTransformPoint(l.TransformPoint(probe)), probe);
        ExpectNear(m.InverseTransformPoint(l.Position()), l.LocalPosition());
    }
}

// The matrices are made four floats at a time; they must be to the bit the plain product of translation,
// rotation and scale, times the parent's matrix, whatever the numbers.
TEST(TransformTest, MatricesAreToTheBitThePlainProductDownTheHierarchy) {
    RandomGenerator rng(8);
    World w(1);
    std::vector<Transform*> chain;
    for (int i = 0; i < 5; ++i)
        chain.push_back(&w.CreateObject("t" + std::to_string(i), i ? chain.back() : nullptr).GetTransform());
    auto local = [](const Transform& t) {
        return glm::translate(Matrix4(1), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()) *
               glm::scale(Matrix4(1), t.LocalScale());
    };
    for (int round = 0; round < 400; ++round) {
        // The matrices' many exact zeros take their signs from every term of their sums: quarter turns about
        // any axes, minus zeros and flips in positions and scales, zero scales.
        const std::vector<float> odd = {0.0f, -0.0f, 1.0f, -1.0f, 2.5f, -0.5f};
        auto any = [&](const std::vector<float>& from) {
            return from[static_cast<std::size_t>(rng.Range(0, static_cast<int>(from.size())))];
        };
        for (Transform* t : chain) {
            const float pick = rng.Range(0.0f, 1.0f);
            const Vector3 p = pick < 0.2f   ? Vector3(-0.0f, 0, -0.0f)
                              : pick < 0.5f ? Vector3(any(odd), any(odd), any(odd))
                                            : Vector3(rng.Range(-50.0f, 50.0f), rng.Range(-5.0f, 5.0f),
                                                      rng.Range(-50.0f, 50.0f));
            const auto quarter = [&] { return 90.0f * static_cast<float>(rng.Range(-2, 3)); };
            const Vector3 e = pick < 0.3f   ? Vector3(0, 90.0f * static_cast<float>(rng.Range(0, 4)), 0)
                              : pick < 0.6f ? Vector3(quarter(), quarter(), quarter())
                                            : Vector3(rng.Range(-180.0f, 180.0f), rng.Range(-180.0f, 180.0f),
                                                      rng.Range(-180.0f, 180.0f));
            const Vector3 sc = pick > 0.95f   ? Vector3(0, 1, 1)
                               : pick > 0.75f ? Vector3(any(odd), any(odd), any(odd))
                                              : Vector3(rng.Range(-3.0f, 3.0f), rng.Range(0.1f, 3.0f), 1);
            t->SetLocalPosition(p);
            t->SetLocalEulerAngles(e);
            t->SetLocalScale(sc);
        }
        Matrix4 expected(1);
        for (std::size_t i = 0; i < chain.size(); ++i) {
            expected = i ? expected * local(*chain[i]) : local(*chain[i]);
            const Matrix4& made = chain[i]->LocalToWorld();
            EXPECT_EQ(std::memcmp(&made, &expected, sizeof made), 0) << "round " << round << ", depth " << i;
        }
    }
}

// A transform asked for its position right after a change works out only that, not its whole matrix; it
// must be to the bit what the matrix gives, zeros' signs included, at the top and under moved parents.
TEST(TransformTest, PositionAfterAChangeIsToTheBitWhatTheMatrixGives) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        Vector3 parentPosition, parentEuler, parentScale, local;
    };
    const Case cases[] = {
        {"plain", {1, 2, 3}, {0, 0, 0}, {1, 1, 1}, {0.5f, -1, 2}},
        {"zeros and minus zeros", {0, -0.0f, 0}, {0, 0, 0}, {1, 1, 1}, {-0.0f, 0, -0.0f}},
        {"quarter turn: exact zeros in the matrix", {4, 0, -2}, {0, 90, 0}, {1, 1, 1}, {-0.0f, 1, 0}},
        {"half turn and a flip", {-3, 1, 0}, {180, 0, 0}, {-1, 2, 1}, {0, -0.0f, 5}},
        {"odd turn and scale", {10.25f, -7.5f, 3.1f}, {33, 71, -12}, {0.3f, 1.7f, 2.9f}, {0.1f, -0.2f, 0.3f}},
        {"far out", {1e7f, 0, -1e7f}, {0, 45, 0}, {1, 1, 1}, {1e-7f, 3, -1e-7f}},
        {"zero scale", {1, 1, 1}, {0, 30, 0}, {0, 0, 0}, {2, 2, 2}},
        {"not finite", {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {inf, 0, 1}},
    };
    auto bits = [](const Vector3& v) {
        std::uint32_t b[3];
        std::memcpy(b, &v, sizeof b);
        return std::vector<std::uint32_t>(b, b + 3);
    };
    for (const Case& c : cases) {
        World w(1);
        auto& parent = w.CreateObject("parent").GetTransform();
        auto& child = w.CreateObject("child", &parent).GetTransform();
        auto& top = w.CreateObject("top").GetTransform();
        parent.SetLocalPosition(c.parentPosition);
        parent.SetLocalEulerAngles(c.parentEuler);
        parent.SetLocalScale(c.parentScale);
        child.SetLocalPosition(c.local);
        child.SetLocalEulerAngles({10, 20, 30});
        top.SetLocalPosition(c.local);
        for (Transform* t : {&parent, &child, &top}) {
            const Vector3 quick = t->Position();
            const Vector3 full(t->LocalToWorld()[3]);
            EXPECT_EQ(bits(quick), bits(full)) << c.what << ": " << t->Owner().Name();
        }
        // Again after the parent moves, with the child's matrix made before.
        parent.SetLocalPosition(c.parentPosition * 0.5f);
        const Vector3 quick = child.Position();
        EXPECT_EQ(bits(quick), bits(Vector3(child.LocalToWorld()[3])))
            << c.what << ": after the parent moved";
        // And after the child is handed to another parent, keeping its pose or its local values.
        for (bool keep : {true, false}) {
            child.SetParent(keep ? &top : &parent, keep);
            const Vector3 handed = child.Position();
            EXPECT_EQ(bits(handed), bits(Vector3(child.LocalToWorld()[3])))
                << c.what << ": handed on, keep " << keep;
        }
    }
}

// The position can be read from a transform whose matrix is not made yet, which leaves it dirty; what was
// made from such a read (a camera's view, say) is kept by the change counter, so the next move of an
// ancestor must still count as a change of the transform, and the next read must follow it.
TEST(TransformTest, PoseReadWithoutItsMatrixStillCountsTheNextChangeAbove) {
    struct Reader {
        const char* what;
        std::function<void(const Transform&)> read;
    };
    const Reader readers[] = {
        {"position", [](const Transform& t) { (void)t.Position(); }},
        {"position and rotation, as a camera's view",
         [](const Transform& t) {
             (void)t.Position();
             (void)t.Rotation();
         }},
    };
    for (const Reader& r : readers) {
        World w(1);
        auto& root = w.CreateObject("root").GetTransform();
        auto& mid = w.CreateObject("mid", &root).GetTransform();
        auto& leaf = w.CreateObject("leaf", &mid).GetTransform();
        leaf.SetLocalPosition({0, 0, 2});
        for (int move = 0; move < 3; ++move) {
            // Twice in a row, so the second read meets a transform read before and still dirty.
            root.SetLocalEulerAngles({0, 30.0f * static_cast<float>(move + 1), 0});
            r.read(leaf);
            r.read(leaf);
            const std::uint64_t seen = leaf.Changes();
            root.SetLocalPosition({static_cast<float>(move), 0, 1});
            EXPECT_NE(leaf.Changes(), seen) << r.what << " " << move;
            ExpectNear(leaf.Position(),
                       root.TransformPoint(mid.LocalPosition() + mid.LocalRotation() * leaf.LocalPosition()));
        }
    }
}

// The world rotation is kept between calls; it must follow every change of the transform, of any
// ancestor and of the parent link, and be to the bit what walking up the hierarchy gives.
TEST(TransformTest, KeptWorldRotationFollowsAncestorsAndReparenting) {
    World w(1);
    auto& root = w.CreateObject("root").GetTransform();
    auto& mid = w.CreateObject("mid", &root).GetTransform();
    auto& leaf = w.CreateObject("leaf", &mid).GetTransform();
    auto& other = w.CreateObject("other").GetTransform();
    root.SetLocalEulerAngles({0, 40, 0});
    mid.SetLocalEulerAngles({10, 0, 0});
    leaf.SetLocalEulerAngles({0, 0, 25});
    other.SetLocalEulerAngles({0, -70, 5});
    auto walked = [](const Transform& t) {
        Quaternion q = t.LocalRotation();
        for (const Transform* p = t.Parent(); p; p = p->Parent())
            q = p->LocalRotation() * q;
        return glm::normalize(q);
    };
    auto same = [](const Quaternion& a, const Quaternion& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"root turned",
         [&] {
             root.SetLocalEulerAngles({0, 75, 0});
         }},
        {"middle turned through its world rotation",
         [&] {
             mid.SetRotation(EulerToQuaternion({0, 0, 60}));
         }},
        {"root moved only",
         [&] {
             root.SetLocalPosition({3, 0, 1});
         }},
        {"leaf turned",
         [&] {
             leaf.Rotate({0, 15, 0});
         }},
        {"middle moved under another parent, pose kept", [&] { mid.SetParent(&other, true); }},
        {"new parent turned",
         [&] {
             other.SetLocalEulerAngles({20, 0, 0});
         }},
        {"leaf moved to the top, local values kept", [&] { leaf.SetParent(nullptr, false); }},
        {"leaf put back under the root, local values kept", [&] { leaf.SetParent(&root, false); }},
        {"root turned again",
         [&] {
             root.SetLocalEulerAngles({0, -30, 0});
         }},
    };
    for (const Case& c : cases) {
        // Ask first, so each transform keeps its answer before the change.
        for (const Transform* t : {&root, &mid, &leaf, &other})
            (void)t->Rotation();
        c.change();
        for (const Transform* t : {&root, &mid, &leaf, &other}) {
            EXPECT_TRUE(same(t->Rotation(), walked(*t))) << c.what << ": " << t->Owner().Name();
            (void)t->Position(); // a clean matrix must not bring back an old rotation
            EXPECT_TRUE(same(t->Rotation(), walked(*t))) << c.what << ": " << t->Owner().Name();
        }
    }
}

// A watch is marked once at every change of its transform's world pose (its own, an ancestor's, a new
// parent) and put in its queue, and then not again until it is cleared; values set again unchanged and
// watches taken off mark nothing.
TEST(TransformTest, WatchesAreMarkedOnceForEveryChangeOfTheWorldPose) {
    World w(1);
    auto& root = w.CreateObject("root").GetTransform();
    auto& mid = w.CreateObject("mid", &root).GetTransform();
    auto& leaf = w.CreateObject("leaf", &mid).GetTransform();
    auto& other = w.CreateObject("other").GetTransform();
    std::vector<TransformWatch*> queue;
    TransformWatch a, b, top;
    for (TransformWatch* watch : {&a, &b, &top})
        watch->Queue = &queue;
    leaf.AddWatch(a);
    leaf.AddWatch(b);
    root.AddWatch(top);
    (void)leaf.Position();
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<TransformWatch*> marked;
    };
    const Case cases[] = {
        {"nothing", [] {}, {}},
        {"leaf set to where it is", [&] { leaf.SetLocalPosition(leaf.LocalPosition()); }, {}},
        {"leaf moved",
         [&] {
             leaf.SetLocalPosition({1, 0, 0});
         },
         {&b, &a}},
        {"root turned",
         [&] {
             root.SetLocalEulerAngles({0, 30, 0});
         },
         {&top, &b, &a}},
        {"middle scaled",
         [&] {
             mid.SetLocalScale({2, 2, 2});
         },
         {&b, &a}},
        {"middle moved under another parent", [&] { mid.SetParent(&other); }, {&b, &a}},
        {"the other parent moved",
         [&] {
             other.SetPosition({0, 0, 4});
         },
         {&b, &a}},
        {"leaf moved twice before anyone looked",
         [&] {
             leaf.SetLocalPosition({2, 0, 0});
             leaf.SetLocalPosition({3, 0, 0});
         },
         {&b, &a}},
        {"one watch taken off, root turned",
         [&] {
             leaf.RemoveWatch(b);
             mid.SetParent(&root);
             root.SetLocalEulerAngles({0, 60, 0});
         },
         {&a, &top}},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(queue, c.marked) << c.what;
        for (TransformWatch* watch : queue) {
            EXPECT_TRUE(watch->Marked) << c.what;
            watch->Marked = false;
        }
        queue.clear();
        (void)leaf.Position(); // looked at: the next change marks again
        (void)root.Position();
    }
    leaf.RemoveWatch(a);
    root.RemoveWatch(top);
}

TEST(TransformTest, ComponentLookupOnObjectChildrenAndParents) {
    World world;
    auto& root = world.CreateObject("root");
    auto& mid = world.CreateObject("mid", &root.GetTransform());
    auto& leaf = world.CreateObject("leaf", &mid.GetTransform());
    auto& m = leaf.AddComponent<Marker>();
    root.AddComponent<Other>();
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), &m);
    EXPECT_NE(leaf.GetComponentInParent<Other>(), nullptr);
    EXPECT_EQ(root.GetComponent<Marker>(), nullptr);
    mid.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &m);
    EXPECT_EQ(root.GetComponentsInChildren<Transform>(true).size(), 3u);
}

namespace {
// Looked up through an interface that is not a component, like the game's listeners.
class Tagged {
public:
    virtual ~Tagged() = default;
};
class Tag : public Component, public Tagged {};
} // namespace

// Lookups are answered from what was found before, so every change to an object's components must show
// at once: asked before a component exists, after it comes, after it goes (only at the end of the frame),
// by its own type, a base and an interface.
TEST(TransformTest, ComponentLookupFollowsComponentsComingAndGoing) {
    World world;
    auto& o = world.CreateObject("o");
    struct Step {
        const char* name;
        std::function<void()> change;
        bool marker, other, tag; // expected present afterwards
    };
    Marker* marker = nullptr;
    Tag* tag = nullptr;
    const std::vector<Step> steps = {
        {"nothing yet", [] {}, false, false, false},
        {"a marker comes", [&] { marker = &o.AddComponent<Marker>(); }, true, false, false},
        {"a tag comes", [&] { tag = &o.AddComponent<Tag>(); }, true, false, true},
        {"the marker is destroyed, still there this frame", [&] { world.Destroy(*marker); }, true, false,
         true},
        {"the frame ends", [&] { world.Step(0.016f); }, false, false, true},
        {"another comes and the tag goes",
         [&] {
             o.AddComponent<Other>();
             world.Destroy(*tag);
             world.Step(0.016f);
         },
         false, true, false},
        {"a second marker comes", [&] { marker = &o.AddComponent<Marker>(); }, true, true, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        EXPECT_EQ(o.GetComponent<Marker>() != nullptr, step.marker);
        if (step.marker) {
            EXPECT_EQ(o.GetComponent<Marker>(), marker);
        }
        EXPECT_EQ(o.GetComponent<Other>() != nullptr, step.other);
        EXPECT_EQ(o.GetComponent<Tagged>() != nullptr, step.tag);
        EXPECT_EQ(o.GetComponent<Tag>() != nullptr, step.tag);
        EXPECT_EQ(o.GetComponent<Component>(), &o.GetTransform()); // the first component of all
    }
}

// Systems are found by type in their own world only.
TEST(TransformTest, EachWorldFindsOnlyItsOwnSystems) {
    struct Counter : System {
        int frames = 0;
        void OnFrameEnd(World&) override { ++frames; }
    };
    struct Unused : System {};
    World first, second;
    Counter& counter = first.AddSystem<Counter>();
    EXPECT_EQ(first.GetSystem<Counter>(), &counter);
    EXPECT_EQ(second.GetSystem<Counter>(), nullptr);
    EXPECT_EQ(first.GetSystem<Unused>(), nullptr);
    Counter& other = second.GetOrAddSystem<Counter>();
    EXPECT_NE(&other, &counter);
    EXPECT_EQ(&second.GetOrAddSystem<Counter>(), &other);
    first.Step(0.016f);
    EXPECT_EQ(counter.frames, 1);
    EXPECT_EQ(other.frames, 0);
}

TEST(SceneTest, LoadKeepReloadAndFind) {
    World world;
    int builds = 0;
    world.Scenes().Register("Boot", [](Scene& s) { s.CreateObject("service").AddComponent<Marker>(); });
    world.Scenes().Register("Game", [&](Scene& s) {
        ++builds;
        s.CreateObject("level").AddComponent<Other>();
    });
    world.Scenes().LoadSceneNow("Boot");
    auto* service = world.Scenes().ActiveScene()->Find("service");
    Ref<SceneObject> kept = *service;
    world.Scenes().KeepAcrossLoads(*service);
    world.Scenes().LoadScene("Game");
    EXPECT_EQ(world.Scenes().ActiveScene()->Name(), "Boot"); // loads at the end of the frame
    world.Step(0.016f);
    EXPECT_EQ(world.Scenes().ActiveScene()->Name(), "Game");
    EXPECT_EQ(world.Scenes().ActiveScene()->BuildIndex(), 1);
    EXPECT_TRUE(kept);
    Ref<Other> level = world.Scenes().FindFirstActive<Other>();
    ASSERT_TRUE(level);
    EXPECT_NE(world.Scenes().FindFirstActive<Marker>(), nullptr);

    world.Scenes().ReloadCurrentScene();
    world.Step(0.016f);
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(level); // the old level went with the old scene
    EXPECT_TRUE(kept);
    EXPECT_EQ(world.Scenes().SceneCount(), 2);
}

TEST(TimeTest, FixedStepsFollowTheSettingAndScale) {
    struct Fixed : Component {
        int n = 0;
        void FixedUpdate() override { ++n; }
    };
    World world;
    auto& f = world.CreateObject("f").AddComponent<Fixed>();
    world.RunFrames(100, 0.01f); // 1 s of game time at 0.02 s per step
    EXPECT_NEAR(f.n, 50, 1);
    world.GetTime().SetTimeScale(0);
    world.RunFrames(100, 0.01f);
    EXPECT_NEAR(f.n, 50, 1);
    EXPECT_NEAR(world.GetTime().TimeSinceStart(), 1.0, 1e-6);
    EXPECT_NEAR(world.GetTime().UnscaledTime(), 2.0, 1e-6);
}

TEST(RandomTest, SeededRunsRepeatAndStayInRange) {
    RandomGenerator a(7), b(7);
    for (int i = 0; i < 1000; ++i) {
        const float x = a.Range(2.0f, 3.0f);
        EXPECT_EQ(x, b.Range(2.0f, 3.0f));
        EXPECT_GE(x, 2.0f);
        EXPECT_LE(x, 3.0f);
        const int k = a.Range(0, 3);
        b.Range(0, 3);
        EXPECT_GE(k, 0);
        EXPECT_LT(k, 3);
    }
    EXPECT_EQ(a.Range(5, 5), 5);
}

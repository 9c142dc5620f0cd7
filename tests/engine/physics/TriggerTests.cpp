/*
 * Moves colliders about, steps the physics and compares the enter and exit notices with an
 * expected list. TriggerLog components append lines such as "zone:enter:body" (who heard it, what
 * happened, which collider it met) to a shared vector, and TakeLog hands the lines over and
 * empties it, so each check covers only the steps since the last one. Comparing whole vectors
 * tests the order of the notices too. The broad phase tests replay one seeded scene with the grid
 * and again with every pair tested, and ask for identical logs.
 */
#include "PhysicsFixture.h"

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"

using namespace physics_test;

namespace {

// Beyond the three plain shapes, the last two are shaped and posed so that they do not line up
// with the defaults.
enum class Kind { Box, Sphere, Capsule, TurnedBox, LyingCapsule };

// Adds the collider for the kind and sets its trigger flag last, once for all kinds. The object
// keeps its position, but TurnedBox replaces its rotation.
Collider& AddShape(SceneObject& o, Kind kind, bool trigger) {
    Collider* c = nullptr;
    switch (kind) {
    case Kind::Box:
        c = &o.AddComponent<BoxCollider>();
        break;
    // Long on one side and turned about two axes, so the shape fills only part of its bounds and
    // the exact test has to decide.
    case Kind::TurnedBox: {
        auto& b = o.AddComponent<BoxCollider>();
        b.Size = {1, 1, 3};
        o.GetTransform().SetEulerAngles({0, 45, 30});
        c = &b;
        break;
    }
    case Kind::Sphere:
        c = &o.AddComponent<SphereCollider>();
        break;
    case Kind::Capsule:
        c = &o.AddComponent<CapsuleCollider>();
        break;
    // Lies along Z; the height of 3 includes the round ends.
    case Kind::LyingCapsule: {
        auto& cap = o.AddComponent<CapsuleCollider>();
        cap.Direction = CapsuleCollider::Axis::Z;
        cap.Height = 3;
        c = &cap;
        break;
    }
    }
    c->IsTrigger = trigger;
    return *c;
}

struct PairCase {
    // Becomes part of the test's name through the generator below, so it must be unique and use
    // only letters, digits and underscores.
    const char* name;
    Kind zone;
    Kind body;
    // The zone is always a trigger. This flag also covers pairs where both sides are triggers,
    // which must still give one notice to each object.
    bool bodyIsTrigger;
};

// Joins the fixture's world and log with GoogleTest's parameter, so each PairCase runs in a world
// of its own.
class TriggerPairs : public PhysicsFixture, public ::testing::WithParamInterface<PairCase> {};

} // namespace

// Enter once while overlapping for many steps, exit once on leaving, enter again on coming back; both
// objects hear of it, each getting the other's collider.
TEST_P(TriggerPairs, EnterOnceExitOnceAndEnterAgain) {
    const PairCase& p = GetParam();
    auto& zone = Object("zone", {0, 0, 0});
    AddShape(zone, p.zone, true);
    auto& body = Object("body", {10, 0, 0});
    AddShape(body, p.body, p.bodyIsTrigger);
    // The zone's line comes first in both lists; it is also the object that was made first.
    const std::vector<std::string> enter = {"zone:enter:body", "body:enter:zone"};
    const std::vector<std::string> exit = {"zone:exit:body", "body:exit:zone"};

    // Ten units apart, nothing may be reported, even after several steps.
    Step(3);
    EXPECT_TRUE(TakeLog().empty());
    // Slightly off the centre on all three axes, yet deep enough for every pair of kinds to
    // overlap.
    body.GetTransform().SetPosition({0.3f, 0.2f, 0.1f});
    Step();
    EXPECT_EQ(TakeLog(), enter);
    // Ten more steps inside must stay silent: a notice marks a change and not a state.
    Step(10);
    EXPECT_TRUE(TakeLog().empty());
    body.GetTransform().SetPosition({10, 0, 0});
    Step();
    EXPECT_EQ(TakeLog(), exit);
    Step(3);
    EXPECT_TRUE(TakeLog().empty());
    // A different spot from the first visit; the earlier exit must have cleared the pair, or this
    // enter would be missing.
    body.GetTransform().SetPosition({-0.2f, -0.3f, 0.4f});
    Step();
    EXPECT_EQ(TakeLog(), enter);
}

// The last argument builds each test's name from the case, in place of a bare index.
INSTANTIATE_TEST_SUITE_P(
    Shapes, TriggerPairs,
    ::testing::Values(PairCase{"BoxBox", Kind::Box, Kind::Box, false},
                      PairCase{"BoxSphere", Kind::Box, Kind::Sphere, false},
                      PairCase{"SphereCapsule", Kind::Sphere, Kind::Capsule, false},
                      PairCase{"CapsuleBox", Kind::Capsule, Kind::TurnedBox, false},
                      PairCase{"TurnedBoxLyingCapsule", Kind::TurnedBox, Kind::LyingCapsule, false},
                      PairCase{"SphereSphereBothTriggers", Kind::Sphere, Kind::Sphere, true},
                      PairCase{"CapsuleCapsuleBothTriggers", Kind::LyingCapsule, Kind::Capsule, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, BoundsThatMeetButShapesThatDoNotGiveNothing) {
    // Each body's box of bounds overlaps the zone's, the shapes themselves stay apart.
    auto& zone = Object("zone", {0, 0, 0});
    Box(zone, {2, 2, 2}, true);
    // Turned by 45 degrees, the box's bounds reach 1.41 along x and z while its faces stay 1 from
    // the centre. The ball at (1.2, 0, 1.2) is inside those bounds but 0.70 from the face, more
    // than its radius of 0.3.
    zone.GetTransform().SetEulerAngles({0, 45, 0});
    auto& ball = Object("ball", {1.2f, 0, 1.2f});
    Sphere(ball, 0.3f);
    auto& round = Object("round", {-1.2f, 0.5f, -1.25f});
    Sphere(round, 0.35f);
    Step(2);
    EXPECT_TRUE(log.empty());
    // Now 1.27 from the centre along the diagonal, so 0.27 from the face and within the radius.
    ball.GetTransform().SetPosition({0.9f, 0, 0.9f});
    Step();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"zone:enter:ball", "ball:enter:zone"}));
}

// Colliders that stand still keep their shapes and pairs from step to step; every way their world shape
// can change still counts at the next step: the collider's own numbers, a moved, turned or scaled parent,
// a new parent and no parent at all.
TEST_F(PhysicsFixture, StandingCollidersNoticeEveryChangeOfTheirShape) {
    auto& zone = Object("zone", {0, 0, 0});
    // The collider is kept by reference because the test changes its numbers directly later on.
    BoxCollider& zoneBox = Box(zone, {2, 2, 2}, true);
    auto& holder = Object("holder", {4, 0, 0}, false);
    auto& ball = Object("ball", {0, 0, 0});
    ball.GetTransform().SetParent(&holder.GetTransform(), false); // at (4, 0, 0)
    SphereCollider& sphere = Sphere(ball, 0.5f);
    Step(3);
    EXPECT_TRUE(log.empty());

    // The face lands exactly on the ball's near side, 4 - 0.5 = 3.5, so this also shows that
    // touching counts as being inside.
    zoneBox.Size = {7, 2, 2}; // reaches x = 3.5, the ball's near side
    Step(2);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"zone:enter:ball", "ball:enter:zone"}));
    // The near side moves back to 3.6, a gap of 0.1 from the zone. Only the collider changed; no
    // transform moved.
    sphere.Radius = 0.4f;
    Step();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"zone:exit:ball", "ball:exit:zone"}));
    // The ball itself is not touched: its world position follows from the parent's.
    holder.GetTransform().SetPosition({3.5f, 0, 0});
    Step();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"zone:enter:ball", "ball:enter:zone"}));
    // The ball sits at the parent's origin, so turning and scaling the parent leaves its centre
    // where it was and changes only its size.
    holder.GetTransform().SetEulerAngles({0, 0, 90});
    holder.GetTransform().SetLocalScale({1, 4, 1}); // the ball grows through the parent's turned scale
    Step();
    // The pair was already inside and stays so, which means that a larger shape gives no new
    // notice.
    EXPECT_TRUE(TakeLog().empty());
    // The silent log cannot show that the scale was noticed, so the radius is read directly: 0.4 *
    // 4 = 1.6.
    EXPECT_GT(sphere.WorldShape().Radius, 1.5f);

    auto& far = Object("far", {20, 0, 0}, false);
    // Passing false keeps the local pose, so the ball jumps to the new parent's place at x = 20.
    ball.GetTransform().SetParent(&far.GetTransform(), false);
    Step();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"zone:exit:ball", "ball:exit:zone"}));
    // Let go of its parent keeping its local pose, the ball stands at the zone's centre.
    ball.GetTransform().SetParent(nullptr, false);
    Step();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"zone:enter:ball", "ball:enter:zone"}));
}

TEST_F(PhysicsFixture, SolidsTouchingEachOtherGiveNothing) {
    auto& a = Object("a", {0, 0, 0});
    Box(a, {1, 1, 1});
    auto& b = Object("b", {0.5f, 0, 0});
    Sphere(b, 0.5f);
    Step(3);
    EXPECT_TRUE(log.empty());
    // An overlap between two solids is not even kept as a pair; the count covers only pairs with a
    // trigger in them.
    EXPECT_EQ(physics.TriggerPairCount(), 0u);
}

TEST_F(PhysicsFixture, ColliderDestroyedInsideSendsNoExit) {
    auto& zone = Object("zone", {0, 0, 0});
    auto& trigger = Box(zone, {2, 2, 2}, true);
    auto& body = Object("body", {0, 0, 0});
    auto& solid = Sphere(body, 0.5f);
    Step();
    // One line for each side. Without this check the silence after the destruction could come from
    // a pair that never formed.
    ASSERT_EQ(TakeLog().size(), 2u);
    EXPECT_TRUE(physics.AreTouching(trigger, solid));
    // The objects overlap completely at this point, so an exit would be logged if destruction
    // counted as leaving.
    body.Destroy();
    Step(3);
    EXPECT_TRUE(log.empty());
    // The pair must be dropped as well as kept quiet, or it would go on referring to a collider
    // that no longer exists.
    EXPECT_EQ(physics.TriggerPairCount(), 0u);
}

// Leaving the simulation while inside (however it happens) sends no exit; coming back while still inside
// enters afresh.
TEST_F(PhysicsFixture, DisabledOrDeactivatedInsideSendsNoExitAndEntersAgainWhenBack) {
    struct Way {
        const char* name;
        // Called with false to take the body out of the simulation and with true to bring it back,
        // by whichever route the case describes.
        std::function<void(SceneObject& body, Collider& c, bool on)> set;
    };
    const std::vector<Way> ways = {
        {"collider", [](SceneObject&, Collider& c, bool on) { c.SetEnabled(on); }},
        {"object", [](SceneObject& o, Collider&, bool on) { o.SetActive(on); }},
        {"parent",
         [](SceneObject& o, Collider&, bool on) { o.GetTransform().Parent()->Owner().SetActive(on); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        World w(1);
        std::vector<std::string> events;
        // Zone, holder and body are all left at the default position, so the shapes overlap from
        // the first step on.
        auto& zone = w.CreateObject("zone");
        zone.AddComponent<TriggerLog>(events);
        zone.AddComponent<BoxCollider>().IsTrigger = true;
        auto& holder = w.CreateObject("holder");
        auto& body = w.CreateObject("body", &holder.GetTransform());
        body.AddComponent<TriggerLog>(events);
        auto& c = body.AddComponent<SphereCollider>();
        // Frames as long as the fixed step, so that running a few frames also runs the physics.
        const float dt = w.GetTime().FixedDeltaTime();
        w.RunFrames(2, dt);
        EXPECT_EQ(events, (std::vector<std::string>{"zone:enter:body", "body:enter:zone"}));
        events.clear();
        way.set(body, c, false);
        // Nothing has moved, so a notice here could only come from the body being switched off.
        w.RunFrames(3, dt);
        EXPECT_TRUE(events.empty());
        way.set(body, c, true);
        w.RunFrames(2, dt);
        EXPECT_EQ(events, (std::vector<std::string>{"zone:enter:body", "body:enter:zone"}));
    }
}

TEST_F(PhysicsFixture, LayersThatDoNotMeetGetNothingAndChangesTakeEffectAtTheNextStep) {
    physics.Layers().SetLayerName(8, "Hero");
    physics.Layers().SetLayerName(9, "Zones");
    // Set before any collider exists, so the hero and the zone never get a chance to form a pair.
    physics.Layers().IgnoreLayerCollision(8, 9);
    auto& zone = Object("zone", {0, 0, 0});
    zone.SetLayer(9);
    Box(zone, {2, 2, 2}, true);
    auto& hero = Object("hero", {0, 0, 0});
    hero.SetLayer(8);
    Sphere(hero, 0.5f);
    auto& other = Object("other", {0, 0, 0}); // on Default, which meets everything
    Sphere(other, 0.5f);
    Step(2);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"zone:enter:other", "other:enter:zone"}));
    // The layers are given in the opposite order from the call above; the pair is the same either
    // way. The two objects have overlapped all along, so the enter comes from the matrix alone.
    physics.Layers().SetLayersCollide(9, 8, true);
    Step();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"zone:enter:hero", "hero:enter:zone"}));
    // Separating the layers while the two overlap does send an exit, unlike disabling or
    // destroying a collider, because both colliders are still in the simulation.
    physics.Layers().IgnoreLayerCollision(8, 9);
    Step();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"zone:exit:hero", "hero:exit:zone"}));
}

TEST_F(PhysicsFixture, ExitsComeBeforeEntersWithinAStep) {
    auto& left = Object("left", {-3, 0, 0});
    Box(left, {2, 2, 2}, true);
    auto& right = Object("right", {3, 0, 0});
    Box(right, {2, 2, 2}, true);
    // Made without a log, so only the zones' lines appear and the order is easy to read.
    auto& body = Object("body", {3, 0, 0}, false);
    Sphere(body, 0.5f);
    Step();
    // Throws away the enter from the right zone, which is only the set-up.
    TakeLog();
    // A jump from one zone to the other puts both changes in the same step. The left zone was made
    // first, so going by creation order would put its enter ahead of the exit.
    body.GetTransform().SetPosition({-3, 0, 0});
    Step();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"right:exit:body", "left:enter:body"}));
}

TEST_F(PhysicsFixture, ARigidbodyAboveTheColliderHearsToo) {
    auto& zone = Object("zone", {0, 0, 0});
    Box(zone, {2, 2, 2}, true);
    auto& animal = Object("animal", {10, 0, 0});
    // The rigidbody and the log sit on the parent while the collider sits on the child.
    animal.AddComponent<Rigidbody>().IsKinematic = true;
    auto& bodyPart = world.CreateObject("bodyPart", &animal.GetTransform());
    Sphere(bodyPart, 0.5f);
    auto& plain = Object("plain", {10, 0, 5}); // no rigidbody: its child's notices stay on the child
    // The child has no log of its own, so notices sent to it leave no line. A line from "plain"
    // would mean that they had climbed to a parent without a rigidbody.
    auto& plainPart = world.CreateObject("plainPart", &plain.GetTransform());
    Sphere(plainPart, 0.5f);
    Step();
    animal.GetTransform().SetPosition({0, 0, 0});
    plain.GetTransform().SetPosition({0, 0, 0.5f});
    Step();
    // The zone is told of the collider's own object, bodyPart, while the notice for that side is
    // heard by the animal.
    EXPECT_EQ(TakeLog(),
              (std::vector<std::string>{"zone:enter:bodyPart", "animal:enter:zone", "zone:enter:plainPart"}));
}

TEST_F(PhysicsFixture, PartsOfOneObjectOrOneBodyDoNotMeetEachOther) {
    auto& unit = Object("unit", {0, 0, 0});
    // The rigidbody makes the unit and everything below it one body, so the ring around the unit
    // does not react to the unit's own ball.
    unit.AddComponent<Rigidbody>().IsKinematic = true;
    Sphere(unit, 0.5f);
    auto& ring = Object("ring", {0, 0, 0});
    ring.GetTransform().SetParent(&unit.GetTransform());
    Sphere(ring, 2.0f, true);
    // The second case has no rigidbody: two colliders on the same object are left out as a pair
    // too.
    auto& both = Object("both", {5, 0, 0});
    Box(both, {1, 1, 1}, true);
    Sphere(both, 0.5f);
    Step(2);
    EXPECT_TRUE(log.empty());
}

TEST_F(PhysicsFixture, HandlersMayDisableOrDestroyWhatTheyMeet) {
    auto& zone = Object("zone", {0, 0, 0});
    Box(zone, {4, 2, 2}, true);
    auto& second = Object("second", {0, 0, 0});
    Box(second, {4, 2, 2}, true);
    auto& a = Object("a", {-1, 0, 0});
    auto& aCollider = Sphere(a, 0.5f);
    auto& b = Object("b", {1, 0, 0});
    Sphere(b, 0.5f);
    // Runs in the middle of handing out the step's notices. What it does to one collider must
    // affect the notices still waiting without upsetting the list being worked through.
    zone.GetComponent<TriggerLog>()->onEnter = [&](Collider& other) {
        if (&other == &aCollider) aCollider.SetEnabled(false); // its later notices are dropped
        if (other.Name() == "b") other.Owner().Destroy();      // deferred: b still hears this step
    };
    Step();
    // After "zone:enter:a" the ball a is disabled, so "a:enter:zone" and both lines between a and
    // the second zone are missing. b is only marked for destruction and still gets all of its
    // lines.
    const std::vector<std::string> expected = {"zone:enter:second", "second:enter:zone", "zone:enter:a",
                                               "zone:enter:b",      "b:enter:zone",      "second:enter:b",
                                               "b:enter:second"};
    EXPECT_EQ(TakeLog(), expected);
    // By now b is gone and a is out, both without an exit, and the two zones that still overlap
    // have nothing new to say.
    Step(2);
    EXPECT_TRUE(log.empty());
}

// The grid must find exactly what testing every pair finds, step after step, as things move.
TEST(PhysicsBroadPhase, GridMatchesAllPairs) {
    // Plays the whole scene with the given broad phase and returns its log. World seed, generator
    // seed and order of creation are the same on each call, so only the mode can make the logs
    // differ.
    auto run = [](PhysicsWorld::BroadPhase mode) {
        World w(3);
        PhysicsWorld::Get(w).SetBroadPhase(mode);
        std::vector<std::string> events;
        RandomGenerator rng(99);
        // Pointers stay valid because this scene never destroys an object.
        std::vector<Transform*> movers;
        for (int i = 0; i < 150; ++i) {
            auto& o = w.CreateObject("o" + std::to_string(i));
            o.AddComponent<TriggerLog>(events);
            o.GetTransform().SetPosition(
                {rng.Range(-15.0f, 15.0f), rng.Range(-2.0f, 2.0f), rng.Range(-15.0f, 15.0f)});
            o.GetTransform().SetEulerAngles({0, rng.Range(0.0f, 360.0f), 0});
            Collider* c;
            // Boxes, balls and capsules in turn. The trigger flag goes by i % 2, so each shape
            // occurs both as a trigger and as a solid.
            switch (i % 3) {
            case 0:
                c = &o.AddComponent<BoxCollider>();
                static_cast<BoxCollider*>(c)->Size = {rng.Range(0.5f, 3.0f), 1, rng.Range(0.5f, 3.0f)};
                break;
            case 1:
                c = &o.AddComponent<SphereCollider>();
                break;
            default:
                c = &o.AddComponent<CapsuleCollider>();
                break;
            }
            c->IsTrigger = i % 2 == 0;
            movers.push_back(&o.GetTransform());
        }
        for (int step = 0; step < 30; ++step) {
            // Every object moves by up to half a unit on x and z at each step, so no collider
            // stands still here; the test of still colliders is separate.
            for (Transform* t : movers)
                t->SetPosition(t->Position() + Vector3(rng.Range(-0.5f, 0.5f), 0, rng.Range(-0.5f, 0.5f)));
            w.Step(w.GetTime().FixedDeltaTime());
        }
        return events;
    };
    const auto grid = run(PhysicsWorld::BroadPhase::Grid);
    const auto all = run(PhysicsWorld::BroadPhase::AllPairs);
    // Two empty logs would be equal too, so the scene must be shown to produce plenty of notices.
    EXPECT_GT(grid.size(), 100u);
    // Equal as sequences: the grid must find the same pairs and also report them in the same
    // order.
    EXPECT_EQ(grid, all);
}

TEST_F(PhysicsFixture, DisabledComponentsOfActiveObjectsStillHearButInactiveObjectsDoNot) {
    auto& zone = Object("zone", {0, 0, 0});
    // Vector3(2) sets all three components to 2.
    Box(zone, Vector3(2), true);
    auto* listener = zone.GetComponent<TriggerLog>();
    auto& body = Object("body", {10, 0, 0}, false);
    Sphere(body, 0.3f);
    Step();
    // Disabled while the body comes and goes: it hears both, so whatever it keeps stays true.
    listener->SetEnabled(false);
    body.GetTransform().SetPosition({0, 0, 0});
    Step();
    // Ten units away again, so the disabled listener has one enter and one exit to hear.
    body.GetTransform().SetPosition({10, 0, 0});
    Step();
    listener->SetEnabled(true);
    body.GetTransform().SetPosition({0, 0, 0});
    Step();
    // Three lines, with the middle exit heard while disabled. Had it been lost, the listener would
    // have two enters in a row.
    EXPECT_EQ(log, (std::vector<std::string>{"zone:enter:body", "zone:exit:body", "zone:enter:body"}));
    log.clear();
    // An inactive object hears nothing (its collider has left the simulation too).
    zone.SetActive(false);
    // The body leaves while the zone is inactive, which would be an exit if the zone were still in
    // the simulation.
    body.GetTransform().SetPosition({10, 0, 0});
    Step();
    EXPECT_TRUE(log.empty());
}

// Most colliders stand still and keep their pairs between steps; every kind of change to a still one
// (moved, resized, disabled and enabled again, its object switched off and on, made a trigger or a solid,
// put on another layer, the layer matrix changed, destroyed, a new one added) must still give exactly what
// testing every pair finds.
TEST(PhysicsBroadPhase, StillCollidersThatChangeAreSeenLikeEveryOther) {
    // As in the test above, one seeded script is run for each mode. Its random draws depend on the
    // step and the object list, never on the notices, so both runs make the same changes.
    auto run = [](PhysicsWorld::BroadPhase mode) {
        World w(5);
        PhysicsWorld::Get(w).SetBroadPhase(mode);
        std::vector<std::string> events;
        RandomGenerator rng(17);
        // Holds only living objects: the destroying case removes its entry first.
        std::vector<SceneObject*> objects;
        // Draws position, layer and size from the shared generator, so the order of these calls is
        // part of the script. Even numbers become boxes and odd ones balls.
        auto spawn = [&](int i) {
            auto& o = w.CreateObject("o" + std::to_string(i));
            o.AddComponent<TriggerLog>(events);
            o.GetTransform().SetPosition({rng.Range(-8.0f, 8.0f), 0, rng.Range(-8.0f, 8.0f)});
            o.SetLayer(rng.Range(0, 3));
            Collider* c;
            if (i % 2 == 0) {
                auto& box = o.AddComponent<BoxCollider>();
                box.Size = {rng.Range(0.5f, 4.0f), 1, rng.Range(0.5f, 4.0f)};
                c = &box;
            } else {
                c = &o.AddComponent<SphereCollider>();
            }
            c->IsTrigger = i % 3 != 0;
            objects.push_back(&o);
        };
        for (int i = 0; i < 80; ++i)
            spawn(i);
        // Numbers go on from the first 80, so no name is used twice and each log line points to
        // one object.
        int next = 80;
        for (int step = 0; step < 120; ++step) {
            // A few walkers move every step; the rest stand still unless picked below.
            for (std::size_t k = 0; k < 6 && k < objects.size(); ++k) {
                // The first six entries are the walkers. The random pick below starts at index 6,
                // so the destroying case never takes one of them.
                Transform& t = objects[k]->GetTransform();
                t.SetPosition(t.Position() + Vector3(rng.Range(-0.6f, 0.6f), 0, rng.Range(-0.6f, 0.6f)));
            }
            SceneObject& o =
                *objects[static_cast<std::size_t>(rng.Range(6, static_cast<int>(objects.size()) - 1))];
            auto* c = o.GetComponent<Collider>();
            // One kind of change per step, in turn. Over 120 steps each kind comes up at least 13
            // times, on different objects.
            switch (step % 9) {
            case 0:
                o.GetTransform().SetPosition(o.GetTransform().Position() +
                                             Vector3(rng.Range(-2.0f, 2.0f), 0, 0));
                break;
            case 1:
                // A toggle, so a collider switched off earlier comes back if it is picked again.
                c->SetEnabled(!c->IsEnabled());
                break;
            case 2:
                o.SetActive(!o.ActiveSelf());
                break;
            case 3:
                c->IsTrigger = !c->IsTrigger;
                break;
            case 4:
                // Moves on to the next layer and wraps round at 3, which keeps objects on the
                // layers whose meeting the next case changes.
                o.SetLayer((o.Layer() + 1) % 3);
                break;
            case 5:
                // This runs at steps 5, 14, 23 and so on, which are odd and even by turns, so
                // layers 1 and 2 are alternately kept apart and allowed to meet.
                PhysicsWorld::Get(w).Layers().SetLayersCollide(1, 2, step % 2 == 0);
                break;
            case 6:
                // Spawn makes only boxes and balls, so whatever is not a box here can be cast to a
                // sphere without a check.
                if (auto* box = dynamic_cast<BoxCollider*>(c))
                    box->Size *= 1.5f;
                else
                    static_cast<SphereCollider*>(c)->Radius *= 1.5f;
                break;
            case 7:
                // Comes out of the list before it is destroyed, so no later step can pick or move
                // a dead object.
                std::erase(objects, &o);
                o.Destroy();
                break;
            default:
                spawn(next++);
                break;
            }
            w.Step(w.GetTime().FixedDeltaTime());
        }
        return events;
    };
    const auto grid = run(PhysicsWorld::BroadPhase::Grid);
    const auto all = run(PhysicsWorld::BroadPhase::AllPairs);
    // Makes sure that the comparison is not between two nearly empty logs.
    EXPECT_GT(grid.size(), 60u);
    EXPECT_EQ(grid, all);
}

// The grid holds small colliders in cells and the rest in a list of large ones; every way of crossing
// between the two, of leaving the cells' reach and of jumping across many cells in one step must still
// give exactly what testing every pair finds.
TEST(PhysicsBroadPhase, GridMatchesAllPairsAcrossCellsAndSizes) {
    struct Case {
        const char* name;
        // Changes the scene before step `step`; `objects` are the colliders' objects, made by the case.
        std::function<void(World&, std::vector<SceneObject*>&, int step, RandomGenerator&)> change;
    };
    const std::vector<Case> cases = {
        {"walkers cross a floor-sized trigger and a long fence",
         [](World& w, std::vector<SceneObject*>& objects, int step, RandomGenerator&) {
             // Makes the two large colliders on the first step and puts them at the front, so the
             // case finds them at indices 0 and 1. The walkers are taken from the back and stay
             // ordinary ones.
             if (step == 0) {
                 auto& floor = w.CreateObject("floor");
                 auto& box = floor.AddComponent<BoxCollider>();
                 box.Size = {200, 1, 200};
                 box.IsTrigger = true;
                 auto& fence = w.CreateObject("fence");
                 fence.GetTransform().SetPosition({0, 0, 3});
                 fence.AddComponent<BoxCollider>().Size = {300, 1, 0.5f};
                 objects.insert(objects.begin(), {&floor, &fence});
             }
             // The floor leaves and comes back; the fence swings round.
             if (step % 7 == 3) objects[0]->SetActive(!objects[0]->ActiveSelf());
             // Nine degrees a step: the 300-unit fence sweeps across most of the scene, and its
             // bounds change shape every time.
             objects[1]->GetTransform().SetEulerAngles({0, static_cast<float>(step) * 9.0f, 0});
         }},
        {"a walker grows past the cells' size and shrinks back",
         [](World&, std::vector<SceneObject*>& objects, int step, RandomGenerator&) {
             // Object 0 is a ball, since even numbers are made as spheres. Its radius is 40 for
             // five steps and 0.5 for the next five.
             auto* sphere = objects[0]->GetComponent<SphereCollider>();
             if (sphere) sphere->Radius = step % 10 < 5 ? 40.0f : 0.5f;
             // Object 1 grows through its transform instead of its own size: scale 60 at steps 0,
             // 8, 16 and scale 1 at steps 4, 12, 20.
             if (step % 4 == 0)
                 objects[1]->GetTransform().SetLocalScale(Vector3(step % 8 == 0 ? 60.0f : 1.0f));
         }},
        {"colliders jump far out, across many cells and back over cell borders",
         [](World&, std::vector<SceneObject*>& objects, int step, RandomGenerator& rng) {
             // Two places very far out, one just inside and one exactly on round coordinates, the
             // origin, and a random spot among the others.
             const std::vector<Vector3> places = {
                 {1e9f, 0, 0}, {-3e8f, 0, 5e8f},     {-4.0f, 0, -4.0f},
                 {0, 0, 0},    {3.999f, 0, -0.001f}, {rng.Range(-12.0f, 12.0f), 0, rng.Range(-12.0f, 12.0f)}};
             // Four colliders take four neighbouring places in the list and move on by one each
             // step, so each of them visits all six places in six steps.
             for (std::size_t k = 0; k < 4; ++k)
                 objects[k]->GetTransform().SetPosition(
                     places[(static_cast<std::size_t>(step) + k) % places.size()]);
         }},
        {"colliders wander out of the window of cells, past its largest size and back",
         [](World&, std::vector<SceneObject*>& objects, int step, RandomGenerator& rng) {
             // The window grows a little, then a lot, then would grow past its largest size; two colliders
             // overlap wherever they go, two more follow a place behind.
             const std::vector<Vector3> places = {{30, 0, -30},   {300, 0, 250},
                                                  {-2000, 0, 40}, {6000, 0, -6000},
                                                  {0, 0, 0},      {rng.Range(-12.0f, 12.0f), 0, 5}};
             const std::size_t n = places.size();
             const auto at = static_cast<std::size_t>(step);
             // Objects 0 and 1 stay 0.3 apart wherever they go, so the pair must survive each jump
             // without an exit and a new enter.
             objects[0]->GetTransform().SetPosition(places[at % n]);
             objects[1]->GetTransform().SetPosition(places[at % n] + Vector3(0.3f, 0, 0));
             // The place visited one step earlier. Adding n before taking 1 away keeps the
             // unsigned sum from wrapping at step 0, where the index becomes 5.
             objects[2]->GetTransform().SetPosition(places[(at + n - 1) % n] + Vector3(0, 0, 0.4f));
             objects[3]->GetTransform().SetPosition(places[(at + n - 1) % n]);
         }},
        {"a still collider is moved, disabled, enabled, destroyed and made anew",
         [](World& w, std::vector<SceneObject*>& objects, int step, RandomGenerator& rng) {
             // Indices 0 and 1 are never picked, but the two walkers at the back can be.
             SceneObject& o =
                 *objects[static_cast<std::size_t>(rng.Range(2, static_cast<int>(objects.size()) - 1))];
             auto* c = o.GetComponent<Collider>();
             switch (step % 5) {
             case 0:
                 o.GetTransform().SetPosition({rng.Range(-12.0f, 12.0f), 0, rng.Range(-12.0f, 12.0f)});
                 break;
             case 1:
                 c->SetEnabled(!c->IsEnabled());
                 break;
             case 2:
                 o.SetActive(!o.ActiveSelf());
                 break;
             case 3: {
                 // Taken off the list before the destruction, because the loop around this case
                 // goes through every listed object right afterwards.
                 std::erase(objects, &o);
                 o.Destroy();
                 break;
             }
             default: {
                 // The step number keeps the name unique. Being added at the back, the new box
                 // becomes one of the two walkers from this step on.
                 auto& fresh = w.CreateObject("new" + std::to_string(step));
                 fresh.GetTransform().SetPosition({rng.Range(-12.0f, 12.0f), 0, rng.Range(-12.0f, 12.0f)});
                 fresh.AddComponent<BoxCollider>().Size = {rng.Range(0.5f, 9.0f), 1, rng.Range(0.5f, 9.0f)};
                 objects.push_back(&fresh);
                 break;
             }
             }
         }},
        {"parents carry colliders: they move, turn, grow and hand them on",
         [](World& w, std::vector<SceneObject*>& objects, int step, RandomGenerator& rng) {
             // Three empty objects go to the front of the list, so the colliders start at index 3.
             // Twelve of them are shared out among the carriers by k % 3.
             if (step == 0) {
                 std::vector<SceneObject*> carriers;
                 for (int k = 0; k < 3; ++k)
                     carriers.push_back(&w.CreateObject("carrier" + std::to_string(k)));
                 // A chain: the third carrier rides on the second.
                 carriers[2]->GetTransform().SetParent(&carriers[1]->GetTransform(), false);
                 objects.insert(objects.begin(), carriers.begin(), carriers.end());
                 for (std::size_t k = 3; k < 15; ++k)
                     objects[k]->GetTransform().SetParent(&objects[k % 3]->GetTransform());
             }
             // Reads the list anew on each call and gives the transform of carrier k, the first
             // three entries.
             auto carrier = [&objects](std::size_t k) -> Transform& { return objects[k]->GetTransform(); };
             carrier(0).SetPosition({rng.Range(-6.0f, 6.0f), 0, rng.Range(-6.0f, 6.0f)});
             // Turns the second carrier, and with it the third one and everything the two carry,
             // although none of those transforms is set.
             carrier(1).SetEulerAngles({0, static_cast<float>(step) * 23.0f, 0});
             // Scale 2.5 at steps 2, 14, 26 and scale 1 at steps 8, 20, 32, so the carried
             // colliders grow and shrink by turns.
             if (step % 6 == 2) carrier(2).SetLocalScale(Vector3(step % 12 == 2 ? 2.5f : 1.0f));
             // Now and then a collider changes carrier (keeping its pose, or its local values) or is let go.
             Transform& t = objects[static_cast<std::size_t>(rng.Range(3, 14))]->GetTransform();
             // At steps 1, 9, 17 the world pose is kept; at steps 5, 13, 21 the local values are
             // kept and the collider jumps to the new carrier.
             if (step % 4 == 1) t.SetParent(&carrier(static_cast<std::size_t>(step) % 3), step % 8 == 1);
             if (step % 9 == 5) t.SetParent(nullptr);
         }},
        {"still colliders change trigger and size right after their bounds were read",
         [](World&, std::vector<SceneObject*>& objects, int step, RandomGenerator& rng) {
             // The upper limit leaves out the two walkers at the back, so the collider picked has
             // not moved by itself.
             SceneObject& o =
                 *objects[static_cast<std::size_t>(rng.Range(2, static_cast<int>(objects.size()) - 3))];
             // Reading the bounds first makes sure that a worked-out shape exists before the
             // change, so an outdated one would show up in the comparison.
             auto* c = o.GetComponent<Collider>();
             (void)c->Bounds();
             if (step % 2 == 0) {
                 if (auto* sphere = dynamic_cast<SphereCollider*>(c))
                     sphere->Radius = rng.Range(0.2f, 3.0f);
                 else {
                     BoxCollider& box = *static_cast<BoxCollider*>(c);
                     // Changes the length along x only, and assigns the whole vector back in one
                     // go.
                     Vector3 size = box.Size;
                     size.x = rng.Range(0.5f, 6.0f);
                     box.Size = size;
                 }
                 (void)c->Bounds(); // the new shape is made before the step looks
             } else {
                 c->IsTrigger = !c->IsTrigger;
             }
             // Every fifth step the picked object moves to layer 3 or back to 0. The matrix is
             // untouched, so both layers still meet everything and the move must not add or lose a
             // pair.
             if (step % 5 == 0) o.SetLayer(step % 10 == 0 ? 3 : 0);
         }},
        {"a kinematic rigidbody comes and goes above still colliders",
         [](World& w, std::vector<SceneObject*>& objects, int step, RandomGenerator&) {
             // The holder goes to the front, which shifts every collider by one. Six of them
             // become its children and so parts of one body.
             if (step == 0) {
                 auto& holder = w.CreateObject("holder");
                 holder.AddComponent<Rigidbody>().IsKinematic = true;
                 objects.insert(objects.begin(), &holder);
                 for (std::size_t k = 3; k < 9; ++k)
                     objects[k]->GetTransform().SetParent(&holder.GetTransform());
             }
             // Parts of one body do not meet each other: their pairs come and go with it.
             auto* body = objects[0]->GetComponent<Rigidbody>();
             // Toggles at steps 1, 4, 7 and so on. With the body off, the six children can meet
             // one another; with it on, their pairs have to go again.
             if (step % 3 == 1) body->SetEnabled(!body->IsEnabled());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Builds a new world for each mode and plays the same case in it. The case keeps no state
        // of its own between calls, so the second run starts like the first.
        auto run = [&c](PhysicsWorld::BroadPhase mode) {
            World w(11);
            PhysicsWorld::Get(w).SetBroadPhase(mode);
            std::vector<std::string> events;
            RandomGenerator rng(23);
            std::vector<SceneObject*> objects;
            for (int i = 0; i < 40; ++i) {
                auto& o = w.CreateObject("o" + std::to_string(i));
                o.GetTransform().SetPosition({rng.Range(-12.0f, 12.0f), 0, rng.Range(-12.0f, 12.0f)});
                Collider* collider;
                if (i % 2 == 0) {
                    collider = &o.AddComponent<SphereCollider>();
                } else {
                    auto& box = o.AddComponent<BoxCollider>();
                    box.Size = {rng.Range(0.5f, 6.0f), 1, rng.Range(0.5f, 6.0f)};
                    collider = &box;
                }
                collider->IsTrigger = i % 3 != 0;
                objects.push_back(&o);
            }
            for (int step = 0; step < 60; ++step) {
                // The change comes before the logs are attached and before the step, so an object
                // made now is heard from its very first step.
                c.change(w, objects, step, rng);
                // Everything made by the case logs too.
                for (SceneObject* o : objects)
                    if (!o->GetComponent<TriggerLog>()) o->AddComponent<TriggerLog>(events);
                // Two walkers move every step.
                for (std::size_t k = 0; k < 2; ++k) {
                    // Counted from the back, because the cases insert their own objects at the
                    // front and rely on those indices.
                    Transform& t = objects[objects.size() - 1 - k]->GetTransform();
                    t.SetPosition(t.Position() + Vector3(rng.Range(-1.5f, 1.5f), 0, rng.Range(-1.5f, 1.5f)));
                }
                w.Step(w.GetTime().FixedDeltaTime());
            }
            return events;
        };
        const auto grid = run(PhysicsWorld::BroadPhase::Grid);
        const auto all = run(PhysicsWorld::BroadPhase::AllPairs);
        // A lower bar than in the tests above, as it has to hold for every case; it only rules out
        // a comparison of logs with almost nothing in them.
        EXPECT_GT(grid.size(), 20u);
        EXPECT_EQ(grid, all);
    }
}

/*
 * Runs small scenes frame by frame and checks where rigidbodies and character controllers come to
 * rest. Rigidbodies are dropped onto boxes or the ground plane, while a controller is driven by a
 * Walker, which passes its velocity to SimpleMove on each Update and records where it got to. A
 * test builds the scene, sets a velocity, runs a number of frames and then reads transforms and
 * grounded flags. The tests that loop over controller cases build a new World for each case, so
 * colliders from one case cannot block the next.
 */
#include "PhysicsFixture.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"

#include <cmath>

using namespace physics_test;

namespace {

// Walks its controller at a fixed velocity every frame, like the keeper's movement does.
class Walker : public Component {
public:
    // World units per second, read again on each Update, so a test may change it between two runs
    // of frames.
    Vector3 velocity{0};
    // One position per Update, taken right after the move. It lets a test check the frames in
    // between, where a hero might pass through a wall and come back.
    std::vector<Vector3> path;
    void Update() override {
        // The controller must sit on the same object, since the lookup is used directly; Hero adds
        // it before the Walker for that reason.
        GetComponent<CharacterController>()->SimpleMove(velocity);
        path.push_back(GetTransform().Position());
    }
};

struct BodyFixture : PhysicsFixture {
    // Returns the collider, not the object; a test that needs the object, to set a layer for
    // instance, goes through Owner().
    BoxCollider& Block(const std::string& name, const Vector3& center, const Vector3& size) {
        auto& o = Object(name, center, false);
        return Box(o, size);
    }
    // Makes the object without a trigger log. A test that wants the hero's own enter and exit
    // lines has to add a TriggerLog itself.
    Walker& Hero(const Vector3& at) {
        auto& o = Object("hero", at, false);
        o.AddComponent<CharacterController>();
        return o.AddComponent<Walker>();
    }
    // Simulated time is n * dt, so Frames(120, 0.02f) covers 2.4 s and the default covers one
    // second in 60 frames.
    void Frames(int n, float dt = 1.0f / 60.0f) { world.RunFrames(n, dt); }
};

} // namespace

TEST_F(BodyFixture, RigidbodiesFallOntoABoxAndRestThere) {
    Block("table", {0, 0.5f, 0}, {6, 1, 6}); // top at y = 1
    struct Case {
        const char* name;
        std::function<void(SceneObject&)> shape;
        // Height of the object's centre at rest: the table's top at 1 plus half the shape's
        // height. The default box adds 0.5, the ball its radius of 0.25, and the capsule of height
        // 2 adds 1.
        float restY;
    };
    const std::vector<Case> cases = {
        {"box", [](SceneObject& o) { o.AddComponent<BoxCollider>(); }, 1.5f},
        {"ball", [](SceneObject& o) { o.AddComponent<SphereCollider>().Radius = 0.25f; }, 1.25f},
        {"capsule", [](SceneObject& o) { o.AddComponent<CapsuleCollider>(); }, 2.0f},
    };
    std::vector<Rigidbody*> bodies;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The bodies start at x = -2, 0 and 2, inside the table's half width of 3 and far enough
        // apart not to touch one another.
        auto& o = Object(cases[i].name, {-2.0f + 2.0f * static_cast<float>(i), 6, 0}, false);
        cases[i].shape(o);
        bodies.push_back(&o.AddComponent<Rigidbody>());
    }
    // 2.4 s in all. The longest drop, under 5 units, takes about one second, so the rest of the
    // time is for settling.
    Frames(120, 0.02f);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const Vector3 p = bodies[i]->GetTransform().Position();
        EXPECT_NEAR(p.y, cases[i].restY, 0.02f);
        EXPECT_NEAR(p.x, -2.0f + 2.0f * static_cast<float>(i), 1e-3f);
        // Looser than the position checks: a single 0.02 s step of gravity already adds about 0.2
        // to the speed.
        EXPECT_NEAR(glm::length(bodies[i]->Velocity()), 0.0f, 0.3f);
        EXPECT_TRUE(bodies[i]->IsGrounded());
    }
    Frames(100, 0.02f); // and stays
    EXPECT_NEAR(bodies[0]->GetTransform().Position().y, 1.5f, 0.02f);
}

TEST_F(BodyFixture, FastBodiesDoNotFallThroughAThinFloorAndTheGroundPlaneCatchesTheRest) {
    // The top is at 2 + 0.025 = 2.025, which the ball's expected height below builds on.
    Block("plank", {0, 2, 0}, {4, 0.05f, 4});
    auto& fast = Object("fast", {0, 40, 0}, false);
    fast.AddComponent<SphereCollider>().Radius = 0.2f;
    auto& body = fast.AddComponent<Rigidbody>();
    // At 60 units a second the ball covers 1.2 units in each 0.02 s frame, 24 times the plank's
    // thickness. Looking only at where each step ends could miss the plank altogether.
    body.SetVelocity({0, -60, 0});
    // At x = 10 this box is well clear of the plank, which ends at x = 2, so only the ground plane
    // can stop it.
    auto& beside = Object("beside", {10, 5, 0}, false);
    beside.AddComponent<BoxCollider>();
    beside.AddComponent<Rigidbody>();
    Frames(150, 0.02f);
    EXPECT_NEAR(fast.GetTransform().Position().y, 2.025f + 0.2f, 0.02f);
    EXPECT_NEAR(beside.GetTransform().Position().y, 0.5f, 0.02f); // on the plane at y = 0
}

TEST_F(BodyFixture, KinematicForcesAndGravitySettings) {
    // With no plane and no blocks, nothing can hold a body up except its own settings and the
    // forces given to it.
    physics.SetGroundPlane(std::nullopt);
    // The balls stand 3 apart with a radius of 0.5, so no contact disturbs the four results.
    auto make = [&](const char* name, float x) -> Rigidbody& {
        auto& o = Object(name, {x, 10, 0}, false);
        o.AddComponent<SphereCollider>();
        return o.AddComponent<Rigidbody>();
    };
    auto& kinematic = make("kinematic", 0);
    kinematic.IsKinematic = true;
    auto& floating = make("floating", 3);
    auto& noGravity = make("noGravity", 6);
    noGravity.UseGravity = false;
    // A velocity change of 2 over 50 frames of 0.02 s, one second in all, carries the body from x
    // = 6 to x = 8.
    noGravity.AddForce({2, 0, 0}, ForceMode::VelocityChange);
    auto& falling = make("falling", 9);
    for (int i = 0; i < 50; ++i) {
        // The force is mass times the opposite of gravity, so the two cancel. It is added before
        // every single frame because a force is spent by the step that uses it.
        floating.AddForce(-physics.Gravity() * floating.Mass); // held up, step by step
        Frames(1, 0.02f);
    }
    EXPECT_NEAR(kinematic.GetTransform().Position().y, 10.0f, 1e-5f);
    EXPECT_NEAR(floating.GetTransform().Position().y, 10.0f, 1e-3f);
    EXPECT_NEAR(noGravity.GetTransform().Position().x, 8.0f, 1e-3f);
    EXPECT_NEAR(noGravity.GetTransform().Position().y, 10.0f, 1e-5f);
    EXPECT_LT(falling.GetTransform().Position().y, 6.0f); // 1 s of free fall: about 4.9 down
    EXPECT_GT(falling.GetTransform().Position().y, 4.5f);
}

TEST_F(BodyFixture, ControllerStaysGroundedOnAFloorAtTheRightHeight) {
    Block("floor", {0, 0.5f, 0}, {20, 1, 20}); // top at y = 1
    auto& onFloor = Hero({0, 3, 0});
    // 1.5 s, while the drop of 2 units takes about 0.64 s.
    Frames(90);
    auto* cc = onFloor.GetComponent<CharacterController>();
    EXPECT_NEAR(onFloor.GetTransform().Position().y, 1.0f, 0.01f); // the capsule's foot is its position
    EXPECT_TRUE(cc->IsGrounded());
    onFloor.velocity = {3, 0, 0};
    // Half a second at speed 3 moves the hero 1.5 units, still far from the floor's edge at x =
    // 10.
    Frames(30);
    EXPECT_NEAR(onFloor.GetTransform().Position().y, 1.0f, 0.01f);
    EXPECT_TRUE(cc->IsGrounded());
    EXPECT_NEAR(cc->Velocity().x, 3.0f, 1e-3f);
    // While the hero stands, gravity must not build up in the reported velocity.
    EXPECT_NEAR(cc->Velocity().y, 0.0f, 0.05f);
    // Off the floor's edge it drops to the ground plane and stands on it.
    onFloor.velocity = {6, 0, 0};
    // Four seconds at speed 6 is 24 units, well past the edge; x > 11 means that the capsule of
    // radius 0.5 has left the floor completely.
    Frames(240);
    EXPECT_GT(onFloor.GetTransform().Position().x, 11.0f);
    EXPECT_NEAR(onFloor.GetTransform().Position().y, 0.0f, 0.01f);
    EXPECT_TRUE(cc->IsGrounded());
}

TEST_F(BodyFixture, ControllerSlidesAlongWallsAndNeverPassesThrough) {
    struct Case {
        const char* name;
        float speed;
        float thickness;
        float fps;
    };
    const std::vector<Case> cases = {
        {"walk", 5, 0.3f, 60},
        {"fast into a thin wall", 40, 0.02f, 30},
        {"very fast, slow frames", 120, 0.01f, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(1);
        auto& wall = w.CreateObject("wall");
        wall.GetTransform().SetPosition({2, 1, 0});
        // The wall reaches 200 units each way along z. The fastest hero slides about 85, so it
        // cannot get round the end.
        wall.AddComponent<BoxCollider>().Size = {c.thickness, 2, 400};
        auto& hero = w.CreateObject("hero");
        hero.AddComponent<CharacterController>();
        auto& walker = hero.AddComponent<Walker>();
        walker.velocity = Vector3(1, 0, 1) * (c.speed / std::sqrt(2.0f)); // into the wall at 45 degrees
        // As many frames as there are in one second, so the distance asked for equals the speed.
        // The last case moves 12 units per frame against a wall 0.01 thick.
        const int frames = static_cast<int>(c.fps);
        w.RunFrames(frames, 1.0f / c.fps);
        // Furthest x the hero's centre may reach: the wall's near face less the capsule's radius.
        // For the first case that is 2 - 0.15 - 0.5 = 1.35.
        const float face = 2 - c.thickness / 2 - 0.5f;
        // Checks every recorded frame, since the end position alone would not show a hero that had
        // been through the wall and back.
        for (const Vector3& p : walker.path)
            ASSERT_LE(p.x, face + 1e-3f);
        const Vector3 end = hero.GetTransform().Position();
        EXPECT_NEAR(end.x, face, 0.01f);
        // Sliding keeps the motion along the wall.
        EXPECT_NEAR(end.z, c.speed / std::sqrt(2.0f), 0.05f * c.speed);
        EXPECT_NEAR(end.y, 0.0f, 0.01f);
    }
}

TEST_F(BodyFixture, ControllerClimbsALowStepButNotAHighOne) {
    struct Case {
        const char* name;
        float height;
        bool climbs;
    };
    for (const Case& c : {Case{"low step", 0.25f, true}, Case{"desk", 0.6f, false}}) {
        SCOPED_TRACE(c.name);
        World w(1);
        auto& step = w.CreateObject("step");
        // Raised by half its height so that it stands on the ground, covering x = 2 to 4.
        step.GetTransform().SetPosition({3, c.height / 2, 0});
        step.AddComponent<BoxCollider>().Size = {2, c.height, 4};
        auto& hero = w.CreateObject("hero");
        hero.AddComponent<CharacterController>();
        auto& walker = hero.AddComponent<Walker>();
        walker.velocity = {2, 0, 0};
        w.RunFrames(90, 1.0f / 60.0f);
        const Vector3 p = hero.GetTransform().Position();
        if (c.climbs) {
            // Past the front edge at x = 2 by more than the radius of 0.5, so the whole foot is on
            // the step.
            EXPECT_GT(p.x, 2.6f);
            EXPECT_NEAR(p.y, c.height, 0.01f);
            // Down the far side it keeps to the floor.
            w.RunFrames(90, 1.0f / 60.0f);
            EXPECT_GT(hero.GetTransform().Position().x, 5.0f);
            EXPECT_NEAR(hero.GetTransform().Position().y, 0.0f, 0.01f);
        } else {
            // Stopped with its centre one radius short of the desk's face at x = 2.
            EXPECT_NEAR(p.x, 2.0f - 0.5f, 0.01f);
            EXPECT_NEAR(p.y, 0.0f, 0.01f);
        }
        EXPECT_TRUE(hero.GetComponent<CharacterController>()->IsGrounded());
    }
}

TEST_F(BodyFixture, DisabledControllerDoesNotMoveAndLayersDecideWhatBlocks) {
    physics.Layers().SetLayerName(10, "Hero");
    physics.Layers().SetLayerName(11, "Fence");
    physics.Layers().IgnoreLayerCollision(10, 11);
    // The near face is at x = 1.4; a fence that did block would hold the hero at x = 0.9.
    auto& fence = Block("fence", {1.5f, 1, 0}, {0.2f, 2, 10});
    fence.Owner().SetLayer(11);
    auto& walker = Hero({0, 0, 0});
    walker.Owner().SetLayer(10);
    auto* cc = walker.GetComponent<CharacterController>();
    walker.velocity = {2, 0, 0};
    cc->SetEnabled(false);
    Frames(30);
    // Exact equality: the Walker went on calling SimpleMove for 30 frames, and neither that nor
    // gravity may move the hero.
    EXPECT_EQ(walker.GetTransform().Position(), Vector3(0, 0, 0));
    EXPECT_FALSE(cc->SimpleMove({2, 0, 0}));
    cc->SetEnabled(true);
    Frames(60);
    EXPECT_GT(walker.GetTransform().Position().x, 1.9f); // walked through the fence it does not meet
}

TEST_F(BodyFixture, TriggersSeeTheController) {
    auto& zone = Object("zone", {3, 1, 0});
    Box(zone, {1, 2, 1}, true);
    auto& walker = Hero({0, 0, 0});
    walker.Owner().AddComponent<TriggerLog>(log);
    walker.velocity = {3, 0, 0};
    // Six units of walking. The capsule meets the zone from about x = 2 to x = 4, so it goes in
    // and out once.
    Frames(120);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"zone:enter:hero", "hero:enter:zone", "zone:exit:hero",
                                                   "hero:exit:zone"}));
}

// Shapes are kept while their numbers and transforms stay the same; a wall that comes into the way
// after the controller has walked for a while, by any of these changes, must still stop it at its face.
TEST_F(BodyFixture, ControllerStopsAtAWallThatChangesIntoItsWay) {
    struct Case {
        const char* name;
        // The wall's parent, the wall and its collider, out of the way at first; puts them in the way.
        std::function<void(Transform& parent, Transform& wall, BoxCollider& box)> block;
    };
    const std::vector<Case> cases = {
        {"the wall moves in",
         [](Transform&, Transform& wall, BoxCollider&) {
             wall.SetLocalPosition({3, 1, 0});
         }},
        {"its parent moves in",
         [](Transform& parent, Transform&, BoxCollider&) {
             parent.SetPosition({0, 0, 0});
         }},
        {"its centre moves in",
         [](Transform&, Transform&, BoxCollider& box) {
             // The wall stands at z = 50, so a centre of -50 brings the box to z = 0 while its
             // transform stays put.
             box.Center = {0, 0, -50};
         }},
        {"it grows into the way",
         [](Transform&, Transform&, BoxCollider& box) {
             // From its place at z = 62 the box now spans z = -3 to 127, across the hero's path.
             box.Size = {0.3f, 2, 130};
         }},
        {"its parent's scale brings it down",
         [](Transform& parent, Transform&, BoxCollider&) {
             parent.SetLocalScale({1, 0.2f, 1});
         }},
        {"it is switched on", [](Transform&, Transform&, BoxCollider& box) { box.SetEnabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(1);
        auto& parent = w.CreateObject("parent");
        auto& wall = w.CreateObject("wall", &parent.GetTransform());
        auto& box = wall.AddComponent<BoxCollider>();
        box.Size = {0.3f, 2, 2};
        // A std::string makes the comparisons below compare text, not pointers. The names must
        // match the table; a name that matches none gets the switched-off set-up.
        const std::string name = c.name;
        // Out of the way until the case's change: off to the side, too short, overhead, or off.
        if (name == "the wall moves in") {
            wall.GetTransform().SetLocalPosition({3, 1, 80});
        } else if (name == "its parent moves in") {
            parent.GetTransform().SetPosition({0, 0, 80});
            wall.GetTransform().SetLocalPosition({3, 1, 0});
        } else if (name == "its centre moves in") {
            wall.GetTransform().SetLocalPosition({3, 1, 50});
        } else if (name == "it grows into the way") {
            wall.GetTransform().SetLocalPosition({3, 1, 62});
        } else if (name == "its parent's scale brings it down") {
            wall.GetTransform().SetLocalPosition({3, 3.5f, 0}); // above the head, then from 0.5 to 0.9
        } else {
            wall.GetTransform().SetLocalPosition({3, 1, 0});
            box.SetEnabled(false);
        }
        auto& hero = w.CreateObject("hero");
        hero.GetTransform().SetPosition({0, 0, 0});
        hero.AddComponent<CharacterController>();
        auto& walker = hero.AddComponent<Walker>();
        walker.velocity = {0, 0, 0};
        w.RunFrames(20, 1.0f / 60.0f); // every shape is kept by now
        c.block(parent.GetTransform(), wall.GetTransform(), box);
        walker.velocity = {4, 0, 0};
        // Six units of walking if nothing stops the hero, far beyond the wall at x = 3.
        w.RunFrames(90, 1.0f / 60.0f);
        EXPECT_NEAR(hero.GetTransform().Position().x, 3 - 0.15f - 0.5f, 0.01f);
    }
}

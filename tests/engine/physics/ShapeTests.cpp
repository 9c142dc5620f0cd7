/*
 * Checks the geometry that the physics world rests on: bounds, overlaps, push-out, layer masks,
 * and sphere and ray queries. The PhysicsShapes tests call the shape functions directly with no
 * world, while the fixture tests place colliders on objects and query them without running a step.
 * Expected values are worked out by hand, except in two tests that compare Overlap with
 * Penetration on thousands of shapes from a seeded generator. Pair tests ask in both orders, since
 * the answer must not depend on which shape comes first.
 */
#include "PhysicsFixture.h"

#include "engine/core/Random.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsLayers.h"

using namespace physics_test;

namespace {
// Compares axis by axis with an absolute tolerance, so a failure names the axis that is off. The
// failure is reported at these lines and not at the caller's.
void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
// Takes the three angles in degrees.
Quaternion Euler(float x, float y, float z) {
    return EulerToQuaternion({x, y, z});
}
} // namespace

TEST_F(PhysicsFixture, BoundsOfAScaledTurnedBoxUnderAScaledParent) {
    auto& parent = Object("parent", {0, 0, 0}, false);
    parent.GetTransform().SetLocalScale({2, 2, 2});
    auto& o = world.CreateObject("box", &parent.GetTransform());
    o.GetTransform().SetLocalPosition({0.5f, 1, 1.5f}); // world (1, 2, 3)
    o.GetTransform().SetLocalScale({0.5f, 1, 1.5f});    // world (1, 2, 3)
    auto& box = o.AddComponent<BoxCollider>();
    // Size is multiplied by the world scale (1, 2, 3) from the parent and the object together.
    box.Size = {2, 1, 1}; // world (2, 2, 3) before turning
    box.Center = {0.5f, 0, 0};

    // The offset of 0.5 along local X becomes 0.5 along -Z, which moves the centre from z = 3 to
    // 2.5. The world sizes 2 and 3 change places between x and z.
    o.GetTransform().SetLocalEulerAngles({0, 90, 0}); // local +X now points along world -Z
    // Read straight after the transform changed, with no step in between, so Bounds has to notice
    // the new pose itself.
    Bounds b = box.Bounds();
    ExpectNear(b.Center, {1, 2, 2.5f});
    ExpectNear(b.Size(), {3, 2, 2});
    ExpectNear(b.Min(), {-0.5f, 1, 1.5f});
    ExpectNear(b.Max(), {2.5f, 3, 3.5f});

    o.GetTransform().SetLocalEulerAngles({0, 45, 0});
    b = box.Bounds();
    // Half sizes are 1 along the box's x and 1.5 along its z. At 45 degrees both add to each world
    // axis, giving 2.5 * 0.7071, about 1.77.
    const float e = (1.0f + 1.5f) * std::sqrt(0.5f);
    ExpectNear(b.Extents, {e, 1, e});
    EXPECT_NEAR(b.Size().y, 2.0f, 1e-4f); // the height the game reads
}

TEST_F(PhysicsFixture, BoundsOfSpheresAndCapsulesTakeTheLargestCrossScale) {
    auto& o = Object("o", {1, 0, 0}, false);
    o.GetTransform().SetLocalScale({1, 3, 2});
    auto& sphere = o.AddComponent<SphereCollider>();
    // A sphere stays a sphere under uneven scale: the largest factor, 3, turns the radius of 0.5
    // into 1.5.
    ExpectNear(sphere.Bounds().Size(), {3, 3, 3});
    auto& capsule = o.AddComponent<CapsuleCollider>(); // radius 0.5, height 2, along Y
    // The radius takes the larger scale across the axis, max(1, 2) = 2, and becomes 1; the height
    // takes the scale along the axis, 2 * 3 = 6.
    ExpectNear(capsule.Bounds().Size(), {2, 6, 2});
    capsule.Direction = CapsuleCollider::Axis::X;
    capsule.Height = 0.5f; // shorter than its diameter: a ball of the radius scaled by max(3, 2)
    ExpectNear(capsule.Bounds().Size(), {3, 3, 3});
    // Scale goes back to one so that the next check depends on the turn and the new height alone.
    o.GetTransform().SetLocalScale({1, 1, 1});
    o.GetTransform().SetEulerAngles({0, 0, 90}); // lies along world Y now
    capsule.Height = 4;
    ExpectNear(capsule.Bounds().Size(), {1, 4, 1});
    ExpectNear(capsule.Bounds().Center, {1, 0, 0});
}

TEST(PhysicsShapes, ExactOverlapsNearTheEdge) {
    using S = CollisionShape;
    // The last argument holds half sizes, so this cube has sides of 1.
    const S cube = S::Box({0, 0, 0}, IdentityRotation(), {0.5f, 0.5f, 0.5f});
    // Its faces look along the diagonals at distance 1, and its corners reach 1.41 along x and z.
    // A sphere at (1.2, 0, 1.2) is 1.70 from the centre, so 0.70 from the face.
    const S turned = S::Box({0, 0, 0}, Euler(0, 45, 0), {1, 1, 1});
    const S bigCube = S::Box({0, 0, 0}, IdentityRotation(), {1, 1, 1});
    // The two points are the ends of the core; with the radius the capsule reaches from y = -0.5
    // to 2.5.
    const S standing = S::Capsule({0, 0, 0}, {0, 2, 0}, 0.5f);
    const S alongX = S::Capsule({-1, 0, 0}, {1, 0, 0}, 0.5f);
    struct Case {
        const char* name;
        S a, b;
        bool overlap;
    };
    // Pairs come as a near miss and a near hit. The sphere at (0.9, 0.9) is 0.4 from the cube on
    // each axis but 0.57 from its edge, more than its radius of 0.5; at 0.8 the distance falls to
    // 0.42. The boxes at 2.2 overlap on x and y and are separated only along the diagonal, where
    // the centres are 3.11 apart and the reaches add up to 2.41.
    const std::vector<Case> cases = {
        {"spheres just apart", S::Sphere({0, 0, 0}, 1), S::Sphere({2.01f, 0, 0}, 1), false},
        {"spheres just in", S::Sphere({0, 0, 0}, 1), S::Sphere({1.99f, 0, 0}, 1), true},
        {"sphere by a cube's corner", S::Sphere({0.9f, 0.9f, 0}, 0.5f), cube, false},
        {"sphere on a cube's corner", S::Sphere({0.8f, 0.8f, 0}, 0.5f), cube, true},
        {"sphere inside a cube", S::Sphere({0.1f, 0, 0}, 0.1f), cube, true},
        {"sphere by a turned box", S::Sphere({1.2f, 0, 1.2f}, 0.3f), turned, false},
        {"sphere on a turned box", S::Sphere({0.9f, 0, 0.9f}, 0.3f), turned, true},
        {"capsule top by a box", standing, S::Box({1.05f, 3, 0}, IdentityRotation(), {0.5f, 0.5f, 0.5f}),
         false},
        {"capsule side on a box", standing, S::Box({0.9f, 1, 0}, IdentityRotation(), {0.5f, 0.5f, 0.5f}),
         true},
        {"capsule through a box", alongX, S::Box({0, 0, 0}, Euler(10, 20, 30), {0.1f, 0.1f, 0.1f}), true},
        {"crossed capsules apart", alongX, S::Capsule({0, 1.1f, -1}, {0, 1.1f, 1}, 0.5f), false},
        {"crossed capsules in", alongX, S::Capsule({0, 0.9f, -1}, {0, 0.9f, 1}, 0.5f), true},
        {"capsule by a sphere", standing, S::Sphere({0, 3.2f, 0}, 0.6f), false},
        {"capsule on a sphere", standing, S::Sphere({0, 3.0f, 0}, 0.6f), true},
        {"boxes apart on an edge axis", bigCube, S::Box({2.2f, 2.2f, 0}, Euler(0, 0, 45), {1, 1, 1}), false},
        {"boxes corner in", bigCube, S::Box({1.6f, 1.6f, 0}, Euler(0, 0, 45), {1, 1, 1}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(collision::Overlap(c.a, c.b), c.overlap);
        EXPECT_EQ(collision::Overlap(c.b, c.a), c.overlap);
    }
}

// Overlap answers round shapes against boxes without working out the push, with shortcuts for ends within
// reach and for clear misses; it must give exactly what Penetration gives, most of all near the surface.
TEST(PhysicsShapes, OverlapOfRoundShapesAndBoxesAgreesWithPenetration) {
    using S = CollisionShape;
    // A fixed seed gives the same shapes on each run, so the index printed on failure leads back
    // to the same case.
    RandomGenerator rng(41);
    int met = 0, missed = 0;
    for (int i = 0; i < 4000; ++i) {
        const Vector3 half{rng.Range(0.1f, 3.0f), rng.Range(0.1f, 2.0f), rng.Range(0.1f, 3.0f)};
        const Vector3 centre{rng.Range(-60.0f, 60.0f), rng.Range(0.0f, 2.0f), rng.Range(-60.0f, 60.0f)};
        const S box = S::Box(centre, Euler(rng.Range(-30.0f, 30.0f), rng.Range(0.0f, 360.0f), 0), half);
        // A core from near the box's surface, some short, some long, some a point (a sphere).
        const Vector3 dir =
            glm::normalize(Vector3(rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f)));
        // The box's corners lie at the length of its half sizes from the centre. The core
        // therefore starts within 1.5 of the sphere through those corners, where hits and misses
        // are both likely.
        const Vector3 start = centre + dir * (glm::length(half) + rng.Range(-1.5f, 1.5f));
        const Vector3 along =
            glm::normalize(Vector3(rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f)));
        // Every fourth core has no length and is built as a sphere below.
        const float length = i % 4 == 0 ? 0.0f : rng.Range(0.0f, 4.0f);
        const float radius = rng.Range(0.05f, 1.0f);
        const S round =
            length == 0.0f ? S::Sphere(start, radius) : S::Capsule(start, start + along * length, radius);
        Vector3 pushDir;
        float depth;
        // Only the yes or no is compared here; the direction and depth are by-products of the
        // call.
        const bool expected = collision::Penetration(round, box, pushDir, depth);
        ASSERT_EQ(collision::Overlap(round, box), expected) << i;
        ASSERT_EQ(collision::Overlap(box, round), expected) << i;
        (expected ? met : missed)++;
    }
    // Both answers come up often, so the shortcuts and the full search were all asked.
    EXPECT_GT(met, 800);
    EXPECT_GT(missed, 800);
}

// Two round shapes whose cores are points (balls, or capsules shorter than the segment search's tolerance)
// are answered from their first ends; the answer must be Penetration's, touching and a hair apart included.
TEST(PhysicsShapes, OverlapOfRoundShapesAgreesWithPenetration) {
    using S = CollisionShape;
    RandomGenerator rng(43);
    int met = 0, missed = 0;
    for (int i = 0; i < 4000; ++i) {
        const Vector3 a{rng.Range(-60.0f, 60.0f), rng.Range(0.0f, 2.0f), rng.Range(-60.0f, 60.0f)};
        const Vector3 dir =
            glm::normalize(Vector3(rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f)));
        // Both radii are drawn before the second centre, because the distance between the centres
        // is built from their sum.
        const float ra = rng.Range(0.05f, 1.0f), rb = rng.Range(0.05f, 1.0f);
        // Apart by the sum of the radii give or take a little; every eighth exactly touching.
        const float gap = i % 8 == 0 ? 0.0f : rng.Range(-0.05f, 0.05f);
        const Vector3 b = a + dir * (ra + rb + gap);
        // Cores: a point, a core within the tolerance (1e-6 squared length), or a real segment.
        auto core = [&](const Vector3& p, float r, int kind) {
            if (kind == 0) return S::Sphere(p, r);
            // The y part is fixed at 1 before normalising, so the vector can never be zero.
            const Vector3 along =
                glm::normalize(Vector3(rng.Range(-1.0f, 1.0f), 1.0f, rng.Range(-1.0f, 1.0f)));
            // A length of 5e-4 is 2.5e-7 squared, under the tolerance of 1e-6; the shortest real
            // segment, 0.01, is 1e-4 squared and over it.
            return S::Capsule(p, p + along * (kind == 1 ? 5e-4f : rng.Range(0.01f, 2.0f)), r);
        };
        // The two indices run through all nine pairs of core kinds in every nine rounds; i = 5
        // gives kind 2 against kind 1.
        const S sa = core(a, ra, i % 3), sb = core(b, rb, (i / 3) % 3);
        Vector3 pushDir;
        float depth;
        const bool expected = collision::Penetration(sa, sb, pushDir, depth);
        ASSERT_EQ(collision::Overlap(sa, sb), expected) << i;
        // The swapped call is compared with a swapped Penetration and not with the first result,
        // so each order is held to its own answer even where the shapes exactly touch.
        ASSERT_EQ(collision::Overlap(sb, sa), collision::Penetration(sb, sa, pushDir, depth)) << i;
        (expected ? met : missed)++;
    }
    // Guards the comparison itself: agreement would mean little if nearly all pairs met or nearly
    // all missed.
    EXPECT_GT(met, 800);
    EXPECT_GT(missed, 800);
}

// Boxes meet when they overlap or touch on every axis; apart on any one axis, they do not.
TEST(PhysicsShapes, BoundsMeetOnlyWhenEveryAxisMeets) {
    // Bounds takes a centre and a full size, so this box spans -1 to 1 on each axis. A box of size
    // 2 centred at x = 2 starts at exactly 1 and touches it.
    const Bounds unit({0, 0, 0}, {2, 2, 2});
    struct Case {
        const char* name;
        Bounds other;
        bool meets;
    } cases[] = {
        {"inside", Bounds({0.2f, -0.3f, 0.1f}, {0.5f, 0.5f, 0.5f}), true},
        {"around", Bounds({0, 0, 0}, {9, 9, 9}), true},
        {"faces touch across x", Bounds({2, 0, 0}, {2, 2, 2}), true},
        {"faces touch across z below", Bounds({0, 0, -1.5f}, {2, 2, 1}), true},
        {"corners touch", Bounds({2, 2, 2}, {2, 2, 2}), true},
        {"apart across x only", Bounds({2.01f, 0, 0}, {2, 2, 2}), false},
        {"apart across y only", Bounds({0, -2.01f, 0}, {2, 2, 2}), false},
        {"apart across z only", Bounds({0, 0, 2.01f}, {2, 2, 2}), false},
        {"a flat box just over the top", Bounds({0.5f, 1.001f, 0.5f}, {3, 0, 3}), false},
        {"a flat box on the top", Bounds({0.5f, 1.0f, 0.5f}, {3, 0, 3}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(unit.Intersects(c.other), c.meets);
        EXPECT_EQ(c.other.Intersects(unit), c.meets);
    }
}

TEST(PhysicsShapes, PenetrationPushesOutTheShortWay) {
    using S = CollisionShape;
    // The top face is at y = 0, so the depths below can be read off as distances beneath zero.
    const S floor = S::Box({0, -0.5f, 0}, IdentityRotation(), {5, 0.5f, 5});
    Vector3 dir;
    float depth = 0;
    // The box's underside is at 0.4 - 0.5 = -0.1. The direction is the way the first shape must
    // move to leave the second.
    ASSERT_TRUE(collision::Penetration(S::Box({1, 0.4f, 0}, IdentityRotation(), {0.5f, 0.5f, 0.5f}), floor,
                                       dir, depth));
    ExpectNear(dir, {0, 1, 0});
    EXPECT_NEAR(depth, 0.1f, 1e-4f);
    // The centre is still above the floor at x = 4.8, with the edge at 5, so the push is straight
    // up by 0.5 - 0.2 = 0.3.
    ASSERT_TRUE(collision::Penetration(S::Sphere({4.8f, 0.2f, 0}, 0.5f), floor, dir, depth));
    ExpectNear(dir, {0, 1, 0});
    EXPECT_NEAR(depth, 0.3f, 1e-4f);
    // A capsule whose core has sunk into a wall leaves by the nearer face.
    const S wall = S::Box({0, 1, 0}, IdentityRotation(), {0.1f, 1, 5});
    // The core is 0.05 from the right face and 0.15 from the left. Leaving on the right takes 0.05
    // plus the radius, 0.55, against 0.65 on the other side.
    ASSERT_TRUE(
        collision::Penetration(S::Capsule({0.05f, 0.5f, 0}, {0.05f, 1.5f, 0}, 0.5f), wall, dir, depth));
    ExpectNear(dir, {1, 0, 0});
    EXPECT_NEAR(depth, 0.55f, 1e-4f);
}

TEST(PhysicsLayersTest, NamesAndASymmetricMatrix) {
    PhysicsLayers layers;
    EXPECT_EQ(layers.NameToLayer("Default"), 0);
    EXPECT_EQ(layers.LayerToName(0), "Default");
    // A name that has not been given to a layer yields -1, which LayersCollide then treats as
    // meeting nothing.
    EXPECT_EQ(layers.NameToLayer("Hero"), -1);
    layers.SetLayerName(8, "Hero");
    layers.SetLayerName(31, "Zones");
    EXPECT_EQ(layers.NameToLayer("Hero"), 8);
    EXPECT_EQ(layers.LayerToName(31), "Zones");
    EXPECT_EQ(layers.LayerToName(5), "");
    EXPECT_EQ(layers.LayerToName(32), "");
    EXPECT_TRUE(layers.LayersCollide(8, 31));
    // Set as (31, 8) and read both ways round, so the matrix has to store both halves.
    layers.IgnoreLayerCollision(31, 8);
    EXPECT_FALSE(layers.LayersCollide(8, 31));
    EXPECT_FALSE(layers.LayersCollide(31, 8));
    // Ignoring one pair leaves the layer's other pairs alone, its own included.
    EXPECT_TRUE(layers.LayersCollide(8, 8));
    // Of the 32 bits only the one for layer 31 is cleared.
    EXPECT_EQ(layers.CollisionMask(8), ~(1u << 31));
    EXPECT_FALSE(layers.LayersCollide(-1, 0));
    EXPECT_FALSE(layers.LayersCollide(0, 40));
    // An unknown name adds no bit and does not spoil the rest of the mask.
    EXPECT_EQ(LayerMask::GetMask(layers, {"Hero", "Zones", "Nope"}), (1u << 8) | (1u << 31));
    EXPECT_EQ(LayerMask::Of(3), 8u);
    // Shifting a 32-bit value by 32 is undefined in C++, so an index outside 0 to 31 has to be
    // caught before the shift.
    EXPECT_EQ(LayerMask::Of(32), 0u);
    EXPECT_TRUE(LayerMask::Contains(LayerMask::Everything, 31));
    layers.ResetMatrix();
    EXPECT_TRUE(layers.LayersCollide(8, 31));
}

TEST_F(PhysicsFixture, OverlapSphereHonoursMasksTriggersAndExactShapes) {
    auto& a = Object("a", {1, 0, 0}, false);
    auto& solid = Sphere(a, 0.5f);
    auto& b = Object("b", {-1, 0, 0}, false);
    b.SetLayer(4);
    auto& onFour = Box(b, {1, 1, 1});
    auto& z = Object("z", {0, 0, 1}, false);
    auto& zone = Box(z, {1, 1, 1}, true);
    // The box's nearest edge is at (0.8, 0.8), 1.13 from the origin, just beyond the probe's
    // radius of 1.
    auto& corner = Object("corner", {1.3f, 1.3f, 0}, false); // bounds meet the probe, the box does not
    Box(corner, {1, 1, 1});
    auto& off = Object("off", {0, 0, 0}, false);
    // With radius 3 this ball would enclose the probe, so it is missing from the results only
    // because it is disabled.
    Sphere(off, 3).SetEnabled(false);

    using V = std::vector<Collider*>;
    // Comparing vectors checks the order as well, which here is the order in which the colliders
    // were made. Triggers are included unless the last argument says otherwise.
    EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 1.0f), (V{&solid, &onFour, &zone}));
    EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 1.0f, LayerMask::Everything, false), (V{&solid, &onFour}));
    EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 1.0f, LayerMask::Of(4)), (V{&onFour}));
    EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 1.0f, ~LayerMask::Of(4)), (V{&solid, &zone}));
}

TEST_F(PhysicsFixture, RaycastFindsTheNearestHitOnTheMaskedLayers) {
    auto& near = Object("near", {0, 0, 5}, false);
    auto& nearBox = Box(near, {2, 2, 2});
    near.SetLayer(3);
    auto& far = Object("far", {0, 0, 10}, false);
    auto& farBall = Sphere(far, 1);
    auto& zoneObj = Object("zone", {0, 0, 2}, false);
    auto& zone = Box(zoneObj, {2, 2, 1}, true);

    // The direction has length 2, yet the distance comes back as 4 world units, so it is
    // normalised first. The trigger at z = 1.5 is passed over: a ray skips triggers by default,
    // unlike OverlapSphere.
    auto hit = physics.Raycast({0, 0, 0}, {0, 0, 2}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Collider, &nearBox);
    EXPECT_NEAR(hit->Distance, 4.0f, 1e-4f);
    ExpectNear(hit->Point, {0, 0, 4});
    ExpectNear(hit->Normal, {0, 0, -1});

    hit = physics.Raycast({0, 0, 0}, {0, 0, 1}, 100, LayerMask::Everything, true);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Collider, &zone);
    EXPECT_NEAR(hit->Distance, 1.5f, 1e-4f);

    // Masking out layer 3 removes the near box and leaves the ball, whose near side is at 10 - 1 =
    // 9.
    hit = physics.Raycast({0, 0, 0}, {0, 0, 1}, 100, ~LayerMask::Of(3));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Collider, &farBall);
    EXPECT_NEAR(hit->Distance, 9.0f, 1e-4f);

    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 3.9f)); // too short
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 1, 0}, 100));  // misses
    // A collider that contains the ray's start is not reported, so the ball behind the box is the
    // first hit.
    hit = physics.Raycast({0, 0, 5}, {0, 0, 1}, 100);          // starts inside the near box
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Collider, &farBall);
    auto& cap = Object("cap", {5, 0, 0}, false);
    auto& capsule = cap.AddComponent<CapsuleCollider>();
    // The default capsule is 2 high, so its top is at y = 1, four units below the start.
    hit = physics.Raycast({5, 5, 0}, {0, -1, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Collider, &capsule);
    EXPECT_NEAR(hit->Distance, 4.0f, 1e-4f);
    // At y = 0.5 the ray is level with the upper end of the core, where the capsule still has its
    // full radius: 5 - 0.5 - 3 = 1.5.
    hit = physics.Raycast({3, 0.5f, 0}, {1, 0, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->Distance, 1.5f, 1e-4f);
    ExpectNear(hit->Normal, {-1, 0, 0});
}

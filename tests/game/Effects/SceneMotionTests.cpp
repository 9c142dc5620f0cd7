// The small moving pieces of the parks' scenery: a car's rolling wheels, a butterfly's flutter, a spin that
// starts by itself and the keeper's on-screen arrow.
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/Animals/Flutter.h"
#include "game/Logic/RotationEffectPlayer.h"
#include "game/Logic/StartSpin.h"
#include "game/TransportCode/WheelSpin.h"
#include "game/UI/ScreenArrow.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {
constexpr float kMotionStep = 0.02f;

} // namespace

TEST(SceneMotionTest, WheelsTurnByTheDistanceTravelledAlongTheFacing) {
    World world{1};
    auto& car = world.CreateObject("Car");
    auto& wheel = world.CreateObject("Wheel", &car.GetTransform());
    auto& spin = car.AddComponent<game::WheelSpin>();
    spin.SetReferences({{&wheel.GetTransform()}, 0.5f});
    world.RunFrames(1, kMotionStep);

    // A quarter of the wheel's rim forward: a quarter turn.
    car.GetTransform().SetPosition({0, 0, 0.25f * Pi});
    world.RunFrames(1, kMotionStep);
    EXPECT_NEAR(spin.Angle(), 90.0f, 1e-3f);
    // Sideways and upwards the car slides: the wheels keep their turn.
    car.GetTransform().SetPosition({3, 2, 0.25f * Pi});
    world.RunFrames(1, kMotionStep);
    EXPECT_NEAR(spin.Angle(), 90.0f, 1e-3f);
    // A full rim further on the angle wraps round.
    car.GetTransform().SetPosition({3, 2, 1.25f * Pi});
    world.RunFrames(1, kMotionStep);
    EXPECT_NEAR(spin.Angle(), 90.0f, 1e-2f);
    // Backwards turns them back.
    car.GetTransform().SetPosition({3, 2, 1.0f * Pi});
    world.RunFrames(1, kMotionStep);
    EXPECT_NEAR(spin.Angle(), 0.0f, 1e-2f);
    const Vector3 turned = wheel.GetTransform().LocalRotation() * Vector3(0, 0, 1);
    EXPECT_NEAR(turned.z, 1.0f, 1e-4f);
}

TEST(SceneMotionTest, AButterflyBobsAndFlapsFromItsFirstFrame) {
    World world{1};
    auto& look = world.CreateObject("Look");
    auto& left = world.CreateObject("WingLPivot", &look.GetTransform());
    auto& right = world.CreateObject("WingRPivot", &look.GetTransform());
    look.AddComponent<game::Flutter>();
    world.RunFrames(1, kMotionStep);
    // The wings open to either side before they flap.
    const float leftStart = left.GetTransform().LocalEulerAngles().z;
    const float rightStart = right.GetTransform().LocalEulerAngles().z;
    world.RunFrames(5, kMotionStep);
    EXPECT_GT(look.GetTransform().LocalPosition().y, 0.0f);
    EXPECT_LE(look.GetTransform().LocalPosition().y, 0.35f + 1e-4f);
    EXPECT_NE(left.GetTransform().LocalEulerAngles().z, leftStart);
    EXPECT_NE(right.GetTransform().LocalEulerAngles().z, rightStart);
    // The model keeps bobbing within its height for good.
    for (int i = 0; i < 200; ++i) {
        world.RunFrames(1, kMotionStep);
        ASSERT_GE(look.GetTransform().LocalPosition().y, -1e-4f);
        ASSERT_LE(look.GetTransform().LocalPosition().y, 0.35f + 1e-4f);
    }
}

TEST(SceneMotionTest, AStartSpinTurnsItsObjectWithoutBeingPlayed) {
    World world{1};
    auto& sign = world.CreateObject("Sign");
    sign.AddComponent<game::RotationEffectPlayer>().Setup({0, 360, 0}, 2.0f);
    sign.AddComponent<game::StartSpin>();
    world.RunFrames(26, kMotionStep); // about a quarter of a turn
    const Vector3 f = sign.GetTransform().LocalRotation() * Vector3(0, 0, 1);
    EXPECT_GT(std::abs(std::atan2(f.x, f.z)) * Rad2Deg, 30.0f);
}

TEST(SceneMotionTest, TheArrowPointsOnScreenWhereThePivotFaces) {
    World world{1};
    world.CreateObject("Camera").AddComponent<Camera>(); // at the origin, looking along +z
    auto& pivot = world.CreateObject("Pivot");
    pivot.GetTransform().SetPosition({0, 0, 10});
    auto& image = world.CreateObject("Arrow");
    image.AddComponent<game::ScreenArrow>().SetReferences({&pivot.GetTransform(), &image.GetTransform()});
    struct Case {
        Vector3 facing; // the pivot's turn, Euler degrees
        float screenTurn;
    };
    // The sprite points up; a pivot turned to the camera's right points it right (a negative turn).
    const Case cases[] = {
        {{-90, 0, 0}, 0.0f}, {{0, 90, 0}, -90.0f}, {{0, -90, 0}, 90.0f}, {{90, 0, 0}, 180.0f}};
    for (const Case& c : cases) {
        pivot.GetTransform().SetLocalEulerAngles(c.facing);
        world.RunFrames(1, kMotionStep);
        const float z = image.GetTransform().LocalEulerAngles().z;
        const float diff = std::remainder(z - c.screenTurn, 360.0f);
        EXPECT_NEAR(diff, 0.0f, 0.5f) << c.facing.x << "," << c.facing.y;
    }
}

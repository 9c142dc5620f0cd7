/*
 * Exercises a touch stick through its two inputs, a press followed by drags and axes set directly,
 * and checks the reading each one leaves. The fixture gives every test a new stick with a handle
 * range of 100 pixels, so a reading is the drag offset from the press point divided by 100. Both
 * inputs are put through the same clamp, dead zone and axis options, and several tests switch
 * between them on one stick to show it.
 */
#include "engine/input/Joystick.h"

#include <cmath>
#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr float kEps = 1e-5f;

class JoystickTest : public ::testing::Test {
protected:
    void SetUp() override { stick.SetHandleRange(100.0f); }
    void ExpectReading(float x, float y) {
        EXPECT_NEAR(stick.Horizontal(), x, kEps);
        EXPECT_NEAR(stick.Vertical(), y, kEps);
    }
    Joystick stick;
};

TEST_F(JoystickTest, DragSetsDirectionAndStrengthFromThePressPoint) {
    stick.Press({400, 300});
    EXPECT_TRUE(stick.IsPressed());
    EXPECT_EQ(stick.Centre(), glm::vec2(400, 300));
    ExpectReading(0, 0);
    stick.Drag({450, 300});
    ExpectReading(0.5f, 0);
    stick.Drag({400, 240});
    ExpectReading(0, -0.6f); // screen y grows downwards; the game decides what up means
    EXPECT_EQ(stick.HandlePosition(), glm::vec2(400, 240));
}

TEST_F(JoystickTest, HandleRangeClampsStrengthAndHandle) {
    stick.Press({100, 100});
    stick.Drag({100 + 300, 100 + 400}); // 500 px away along (0.6, 0.8)
    ExpectReading(0.6f, 0.8f);
    // The handle stops one range from the press point: 100 + 0.6 * 100 = 160 and 100 + 0.8 * 100 =
    // 180.
    EXPECT_NEAR(stick.HandlePosition().x, 160.0f, 1e-3f);
    EXPECT_NEAR(stick.HandlePosition().y, 180.0f, 1e-3f);
}

TEST_F(JoystickTest, DeadZoneReadsZeroBelowItsLength) {
    stick.SetDeadZone(0.2f);
    stick.Press({0, 0});
    stick.Drag({15, 10}); // length 0.18
    ExpectReading(0, 0);
    // The raw input keeps the small offset that the dead zone hides from the reading.
    EXPECT_GT(stick.RawInput().x, 0.0f);
    stick.Drag({12, 16}); // length exactly 0.2 reads
    // Past the dead zone the strength is not rescaled: 12 / 100 stays 0.12.
    ExpectReading(0.12f, 0.16f);
    stick.SetAxes(0.1f, 0.1f);
    ExpectReading(0, 0);
}

TEST_F(JoystickTest, ReleaseAndResetReturnToRest) {
    stick.Press({50, 50});
    stick.Drag({150, 50});
    stick.Release();
    EXPECT_FALSE(stick.IsPressed());
    ExpectReading(0, 0);
    EXPECT_EQ(stick.HandlePosition(), stick.Centre());
    stick.Drag({150, 50}); // no press, no input
    ExpectReading(0, 0);

    stick.Press({50, 50});
    stick.Drag({50, 150});
    stick.Reset();
    ExpectReading(0, 0);
    EXPECT_FALSE(stick.IsPressed());
    EXPECT_EQ(stick.HandlePosition(), glm::vec2(50, 50));
}

TEST_F(JoystickTest, DisabledStickIgnoresInputAndReadsZero) {
    stick.Press({0, 0});
    stick.Drag({100, 0});
    stick.Disable();
    ExpectReading(0, 0);
    EXPECT_FALSE(stick.IsPressed());
    stick.Press({0, 0});
    stick.Drag({100, 0});
    stick.SetAxes(1, 0);
    ExpectReading(0, 0);
    EXPECT_FALSE(stick.IsPressed());

    // Hidden while still disabled, so Enable has a hidden stick to leave alone. The axes set below
    // are read although it stays hidden.
    stick.Hide();
    stick.Enable();
    EXPECT_FALSE(stick.IsShown()); // enabling does not show a hidden stick
    ExpectReading(0, 0);           // nothing queued up while disabled
    stick.SetAxes(0, 1);
    ExpectReading(0, 1);
}

TEST_F(JoystickTest, DirectAxesAreClampedToUnitLength) {
    stick.SetAxes(1, 1);
    ExpectReading(0.70710678f, 0.70710678f);
    stick.SetAxes(-0.3f, 0.4f);
    ExpectReading(-0.3f, 0.4f);
    // One bad component zeroes both, so the valid 1 is not read either.
    stick.SetAxes(std::nanf(""), 1);
    ExpectReading(0, 0);
}

TEST_F(JoystickTest, AxisOptionsAndSnapping) {
    stick.SetAxisOptions(JoystickAxes::HorizontalOnly);
    stick.Press({0, 0});
    stick.Drag({30, 90});
    ExpectReading(0.3f, 0);
    EXPECT_NEAR(stick.HandlePosition().x, 30.0f, 1e-3f);
    EXPECT_EQ(stick.HandlePosition().y, 0.0f);
    stick.SetAxisOptions(JoystickAxes::VerticalOnly);
    // The unused axis is dropped before the clamp. Clamping (0.5, -2) first would scale by 1 /
    // 2.06 and read -0.97 instead of -1.
    stick.SetAxes(0.5f, -2.0f);
    ExpectReading(0, -1);

    stick.SetAxisOptions(JoystickAxes::Both);
    stick.SetSnapping(true);
    stick.SetAxes(0.5f, 0.1f); // 11 degrees: snaps to straight right, strength kept
    float length = std::sqrt(0.26f);
    ExpectReading(length, 0);
    stick.SetAxes(0.5f, 0.4f); // 39 degrees: snaps to the diagonal
    length = std::sqrt(0.41f);
    ExpectReading(length * 0.70710678f, length * 0.70710678f);
}

} // namespace
} // namespace engine

/*
 * Feeds presses, moves, keys and gamepad values into the input mapper and reads the result from
 * the on-screen stick, the buttons or the rumble values. Pointer positions come in window pixels
 * with y down, while the stick and the interface use y up, so the mapper needs the screen height
 * before the first press. Moves reach the stick at once, but keys and the gamepad only on Update.
 * A press is offered to the interface first when one is passed; with nullptr it can go only to the
 * stick.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Joystick.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"
#include "frontend/GamepadHapticSink.h"
#include "frontend/InputMapper.h"

#include <gtest/gtest.h>

using namespace engine;
using frontend::InputMapper;

namespace {

// A 1000 x 800 window; the stick's handle range is 100 pixels.
struct StickFixture : ::testing::Test {
    Joystick stick;
    InputMapper input;
    // With a range of 100 pixels, a drag in pixels divided by 100 is the expected axis value.
    void SetUp() override {
        stick.SetHandleRange(100);
        input.SetScreenHeight(800);
    }
};

TEST_F(StickFixture, DragFromThePressPointSetsTheAxes) {
    struct Case {
        Vector2 drag; // window pixels from the press point (y down)
        Vector2 axes; // stick reading (y up)
    };
    const Case cases[] = {
        {{50, 0}, {0.5f, 0}}, {{100, 0}, {1, 0}},    {{300, 0}, {1, 0}}, // clamped to the handle range
        {{0, -100}, {0, 1}},  {{0, 60}, {0, -0.6f}}, {{60, 80}, {0.6f, -0.8f}}, {{-30, -40}, {-0.3f, 0.4f}},
    };
    // The mapper and stick are kept across the cases, so each release must free the pointer for
    // the next press.
    for (const Case& c : cases) {
        const Vector2 press(400, 500);
        input.PointerDown(-1, press, nullptr, stick);
        input.PointerMove(-1, press + c.drag, stick);
        // No key or gamepad is active, so this update must leave the thumb's reading as it is.
        input.Update(stick);
        EXPECT_NEAR(stick.Horizontal(), c.axes.x, 1e-4) << c.drag.x << "," << c.drag.y;
        EXPECT_NEAR(stick.Vertical(), c.axes.y, 1e-4) << c.drag.x << "," << c.drag.y;
        // 800 - 500 = 300.
        EXPECT_EQ(stick.Centre(), Vector2(400, 300)); // the stick appears under the thumb, y up
        input.PointerUp(-1, press + c.drag, nullptr, stick);
        EXPECT_EQ(stick.Reading(), Vector2(0));
        EXPECT_FALSE(stick.IsPressed());
        EXPECT_EQ(stick.HandlePosition(), stick.Centre());
    }
}

TEST_F(StickFixture, DeadZoneAndOnlyTheFirstThumbSteers) {
    stick.SetDeadZone(0.2f);
    input.PointerDown(7, {500, 400}, nullptr, stick);
    input.PointerMove(7, {515, 400}, stick);
    EXPECT_EQ(stick.Reading(), Vector2(0)); // 0.15 is inside the dead zone
    input.PointerMove(7, {530, 400}, stick);
    // Past the dead zone the stick gives the plain 30 / 100, not a value rescaled from the zone's
    // edge as ApplyDeadZone does for the gamepad.
    EXPECT_NEAR(stick.Horizontal(), 0.3f, 1e-4);
    // A second finger neither moves nor releases the stick.
    input.PointerDown(8, {100, 100}, nullptr, stick);
    input.PointerMove(8, {0, 100}, stick);
    input.PointerUp(8, {0, 100}, nullptr, stick);
    EXPECT_NEAR(stick.Horizontal(), 0.3f, 1e-4);
    // Lets go of the stick without a PointerUp, so the later move of pointer 7 must find nothing
    // to steer.
    input.ReleaseAll(stick);
    EXPECT_EQ(stick.Reading(), Vector2(0));
    input.PointerMove(7, {600, 400}, stick); // ended: moves are ignored
    EXPECT_EQ(stick.Reading(), Vector2(0));
}

TEST_F(StickFixture, KeysAndGamepadFeedTheStickOnlyWhileNoThumbHoldsIt) {
    input.SetKey(InputMapper::Up, true);
    input.SetKey(InputMapper::Right, true);
    input.Update(stick);
    EXPECT_NEAR(stick.Horizontal(), 0.70710678f, 1e-4); // diagonal, full strength
    EXPECT_NEAR(stick.Vertical(), 0.70710678f, 1e-4);
    input.SetKey(InputMapper::Up, false);
    input.SetKey(InputMapper::Right, false);
    // Letting go of the keys must write a zero once; otherwise the last diagonal would stay on the
    // stick.
    input.Update(stick);
    EXPECT_EQ(stick.Reading(), Vector2(0));

    // At rest the mapper leaves the stick alone, so a script's axes stay.
    stick.SetAxes(0.25f, 0);
    input.Update(stick);
    EXPECT_NEAR(stick.Horizontal(), 0.25f, 1e-6);

    input.SetGamepadStick({0, -1}); // pushed up (controllers report y down)
    input.Update(stick);
    EXPECT_NEAR(stick.Vertical(), 1.0f, 1e-4);
    input.PointerDown(-1, {500, 400}, nullptr, stick); // the thumb takes over
    // The gamepad is still pushed up, but the thumb has not moved from its press point, so the
    // reading stays zero.
    input.Update(stick);
    EXPECT_EQ(stick.Reading(), Vector2(0));
}

TEST(GamepadDeadZone, RescalesPastTheDeadZone) {
    struct Case {
        Vector2 raw;
        Vector2 expected;
    };
    // The expected values hold for whatever the constant is: halfway between the zone's edge and
    // full tilt, ((1 + dz) / 2 - dz) / (1 - dz) = 0.5.
    const float dz = InputMapper::GamepadDeadZone;
    const Case cases[] = {
        {{0, 0}, {0, 0}},
        {{dz * 0.9f, 0}, {0, 0}},
        {{1, 0}, {1, 0}},
        {{0, -1}, {0, -1}},
        {{(1 + dz) / 2, 0}, {0.5f, 0}},
        {{1, 1}, {0.70710678f, 0.70710678f}}, // corners of the square stay at full strength, not more
    };
    for (const Case& c : cases) {
        const Vector2 v = InputMapper::ApplyDeadZone(c.raw, dz);
        EXPECT_NEAR(v.x, c.expected.x, 1e-4) << c.raw.x << "," << c.raw.y;
        EXPECT_NEAR(v.y, c.expected.y, 1e-4) << c.raw.x << "," << c.raw.y;
    }
}

TEST(PointerOverButtons, PressOnAButtonClicksItAndNeverStartsTheStick) {
    World world;
    auto& canvasObject = world.CreateObject("Canvas");
    // The same size as the view below, so one canvas unit is one pixel.
    canvasObject.AddComponent<Canvas>().ReferenceResolution = {1000, 800};
    auto& b = world.CreateObject("Buy", &canvasObject.GetTransform());
    b.AddComponent<UIRect>().Place({1, 0}, {0, 0}, {200, 100}); // bottom-right corner
    b.AddComponent<Image>();
    int clicks = 0;
    b.AddComponent<Button>().Clicked.Subscribe([&] { ++clicks; });
    UIView v;
    v.ScreenSize = {1000, 800};
    UISystem::Of(world).SetView(v);

    Joystick stick;
    InputMapper input;
    input.SetScreenHeight(800);
    // 800 - 750 = 50 up from the bottom, within the button's 100.
    input.PointerDown(-1, {900, 750}, &UISystem::Of(world), stick); // window y down: the bottom strip
    EXPECT_FALSE(stick.IsPressed());
    // The button took this press, so the pointer must not steer the stick even when it slides over
    // open ground.
    input.PointerMove(-1, {600, 400}, stick);
    EXPECT_EQ(stick.Reading(), Vector2(0));
    // Returning to the button before letting go still counts as one click, despite the move away.
    input.PointerUp(-1, {910, 760}, &UISystem::Of(world), stick);
    EXPECT_EQ(clicks, 1);

    input.PointerDown(-1, {500, 400}, &UISystem::Of(world), stick); // open ground
    EXPECT_TRUE(stick.IsPressed());
    input.PointerUp(-1, {500, 400}, &UISystem::Of(world), stick);
    EXPECT_EQ(clicks, 1);

    stick.Disable(); // input switched off by the game: presses do nothing
    input.PointerDown(-1, {500, 400}, &UISystem::Of(world), stick);
    EXPECT_FALSE(stick.IsPressed());
}

TEST(GamepadRumble, FrequencySharesTheMotorsAndStrengthSetsTheLength) {
    struct Case {
        float amplitude, frequency, low, high;
    };
    // The low motor gets amplitude * (1 - frequency) and the high one amplitude * frequency: 0.5
    // at 0.65 gives 0.175 and 0.325. Amplitude is capped at 1, so 2.0 at 0.5 gives 0.5 each.
    const Case cases[] = {{0.2f, 0.0f, 0.2f, 0.0f},
                          {0.3f, 1.0f, 0.0f, 0.3f},
                          {0.5f, 0.65f, 0.175f, 0.325f},
                          {2.0f, 0.5f, 0.5f, 0.5f}};
    for (const Case& c : cases) {
        const auto r = frontend::Rumble::For(c.amplitude, c.frequency);
        EXPECT_NEAR(r.Low, c.low, 1e-5);
        EXPECT_NEAR(r.High, c.high, 1e-5);
    }
    // Only the order of the lengths is checked, so the durations can be tuned as long as this weak
    // pulse stays shorter than the strong one and zero strength lasts 0 ms.
    EXPECT_LT(frontend::Rumble::For(0.09f, 0.05f).Milliseconds,
              frontend::Rumble::For(0.5f, 0.65f).Milliseconds);
    EXPECT_EQ(frontend::Rumble::For(0.0f, 0.5f).Milliseconds, 0);
}

} // namespace

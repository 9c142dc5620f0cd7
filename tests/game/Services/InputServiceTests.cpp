/*
 * Checks when the input service raises its started, stopped and disabled events and what stick
 * value it reports meanwhile. The fixture feeds it a joystick and logs the events as words in
 * order. Changes of the stick are noticed on the next frame, so tests step after SetAxes, while
 * Disable and the reported value act at once.
 */
#include "game/GameTestWorld.h"

#include "game/Services/InputService.h"

namespace {

struct InputServiceTest : gametest::GameWorldFixture {
    engine::Joystick stick;
    game::InputService* input = nullptr;
    std::vector<std::string> events;

    InputServiceTest() {
        OpenScene();
        // Keeps the service from starting until it has its joystick and listeners, so that the
        // event of the very first frame is logged too.
        engine::World::BuildScope scope(world);
        input = &world.CreateObject("InputService").AddComponent<game::InputService>();
        input->SetJoystick(&stick);
        input->InputStarted.Subscribe([this] { events.push_back("started"); });
        input->InputStopped.Subscribe([this] { events.push_back("stopped"); });
        input->InputDisabled.Subscribe([this] { events.push_back("disabled"); });
    }
};

} // namespace

TEST_F(InputServiceTest, StartsOnTheFirstFrameAndOnEveryNewDeflection) {
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"started"}));
    stick.SetAxes(1, 0);
    Step(3);
    EXPECT_EQ(input->JoystickInput(), glm::vec2(1, 0));
    stick.SetAxes(0, 0);
    Step();
    stick.SetAxes(0, -0.5f);
    Step();
    // The first entry comes from the first frame with the stick at rest. Holding the deflection
    // for three frames adds one start, not three.
    EXPECT_EQ(events, (std::vector<std::string>{"started", "started", "stopped", "started"}));
}

TEST_F(InputServiceTest, DisableThenEnableAroundADeflectedStick) {
    Step();
    stick.SetAxes(0.3f, 0.4f);
    Step();
    events.clear();

    input->Disable();
    EXPECT_EQ(events, (std::vector<std::string>{"disabled"}));
    EXPECT_FALSE(input->Enabled);
    EXPECT_FALSE(stick.IsEnabled());
    EXPECT_FALSE(stick.IsShown());
    stick.SetAxes(1, 0); // ignored by a disabled stick
    // The value drops to zero at once, but the stop is raised only by the next frame.
    EXPECT_EQ(input->JoystickInput(), glm::vec2(0));
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"disabled", "stopped"}));
    Step(3);
    input->Disable();
    // Disabling twice repeats the disabled event but not the stop, since the stick had already
    // stopped.
    EXPECT_EQ(events, (std::vector<std::string>{"disabled", "stopped", "disabled"}));

    input->Enable();
    EXPECT_TRUE(input->Enabled);
    EXPECT_TRUE(stick.IsEnabled());
    EXPECT_FALSE(stick.IsShown()); // enabling does not show a hidden stick
    // The axes set while the stick was disabled were not kept for later.
    EXPECT_EQ(input->JoystickInput(), glm::vec2(0));
    Step();
    stick.SetAxes(0, 1);
    Step();
    EXPECT_EQ(events.back(), "started");
}

TEST_F(InputServiceTest, DisablingAStickAtRestRaisesNoStop) {
    Step(2);
    events.clear();
    input->Disable();
    Step(2);
    // The start of the first frame was no deflection, so there is nothing to stop.
    EXPECT_EQ(events, (std::vector<std::string>{"disabled"}));
}

TEST_F(InputServiceTest, EnabledCanBeWrittenDirectly) {
    stick.SetAxes(1, 0);
    input->Enabled = false;
    EXPECT_EQ(input->JoystickInput(), glm::vec2(0));
    // Writing the field only masks the value: the stick keeps its axes, and (1, 0) is back without
    // a new SetAxes.
    input->Enabled = true;
    EXPECT_EQ(input->JoystickInput(), glm::vec2(1, 0));
}

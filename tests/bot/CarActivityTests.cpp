/*
 * Checks when the car activity proposes walking to the call button and how highly it scores that.
 * The fixture links a room, a button, a caller and a two-step queue that starts at the fox room,
 * so the car's step is not current at first. The single test then goes through the states in
 * order: empty room, occupied room, keeper on the button, car step current.
 */
#include "bot/CarActivity.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/Animals/SettledAnimal.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/GameLoopCode/GameTargets/ShowGameTarget.h"
#include "game/Services/CoroutineService.h"
#include "game/Services/ServiceLocator.h"
#include "game/TransportCode/CarCallBtn.h"
#include "game/TransportCode/CarCaller.h"

#include <gtest/gtest.h>

namespace {

using game::GameTargetType;

// A call button beside a room, the car's step of a two-step queue, and what the car activity proposes.
struct CarActivityTest : ::testing::Test {
    // The loop and the caller are declared before the world and so destroyed after it, because
    // components in the world are given their addresses.
    game::GameLoop loop;
    game::CarCaller caller;
    engine::World world{3};
    game::AnimalRoom* room = nullptr;
    game::CarCallBtn* button = nullptr;
    bot::CarActivity activity;

    CarActivityTest() {
        world.CreateObject("Services").AddComponent<game::CoroutineService>();
        game::ServiceLocator::Initialize(world);
        loop.TargetsQueue = {GameTargetType::FoxRoom, GameTargetType::ShowBus};
        loop.ResetProgress();
        engine::World::BuildScope scope(world);
        room = &world.CreateObject("FlamingoRoom").AddComponent<game::AnimalRoom>();
        auto& root = world.CreateObject("CarCallButton");
        root.GetTransform().SetPosition({8, 0, 3});
        auto& content = world.CreateObject("Content", &root.GetTransform());
        button = &root.AddComponent<game::CarCallBtn>();
        game::CarCallBtn::References b;
        b.Content = &content;
        b.Room = room;
        b.Caller = &caller;
        button->SetReferences(b);
        auto& step = world.CreateObject("CarStep").AddComponent<game::ShowGameTarget>();
        step.SetGameLoop(loop);
        step.SetAuthoredTargetType(GameTargetType::ShowBus);
        step.SetWithPointer(false);
        step.SetShowTime(100);
    }
    // Runs before the members are destroyed, so the locator is cleared while the world still
    // exists.
    ~CarActivityTest() override { game::ServiceLocator::Clear(); }
    std::optional<bot::Intent> Propose(const engine::Vector3& hero) {
        return activity.Propose(bot::View{world, hero, 0, &loop});
    }
};

TEST_F(CarActivityTest, CallsWhenOfferedAndAboveAllAtTheCarsStep) {
    world.RunFrames(2, 1.0f / 60.0f);
    EXPECT_FALSE(Propose({0, 0, 0})) << "an empty room offers no car";

    engine::World::BuildScope scope(world);
    auto& animal = world.CreateObject("Flamingo").AddComponent<game::SettledAnimal>();
    animal.SetEnabled(false);
    room->AddAnimal(animal);
    std::optional<bot::Intent> i = Propose({0, 0, 0});
    ASSERT_TRUE(i);
    ASSERT_TRUE(i->Destination);
    EXPECT_EQ(i->Destination->x, 8.0f);
    EXPECT_EQ(i->Score, bot::CarActivity::SideScore) << "a side earning while another step is current";
    // The button stands at (8, 0, 3), so the keeper is 0.2 units from it, close enough to count as
    // on it.
    i = Propose({8, 0, 3.2f});
    ASSERT_TRUE(i);
    EXPECT_TRUE(i->Hold) << "on the button he stands still until it calls";

    // Moves the queue from FoxRoom to ShowBus; the world then runs a frame before the next
    // proposal is asked for.
    loop.SetNextTarget(); // the car's step
    world.RunFrames(1, 1.0f / 60.0f);
    i = Propose({0, 0, 0});
    ASSERT_TRUE(i);
    EXPECT_EQ(i->Score, 100.0f);
}

} // namespace

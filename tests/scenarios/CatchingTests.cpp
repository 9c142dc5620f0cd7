#include "StartedPark.h"

#include "bot/Autoplayer.h"
#include "content/GameSetup.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Joystick.h"
#include "engine/platform/MemorySaveStore.h"
#include "engine/platform/StateOut.h"
#include "game/Animals/WildAnimal.h"
#include "game/Infrastructure/Settings.h"
#include "game/Units/HeroCode/HeroCatcher.h"
#include "game/Units/HeroCode/HeroLeader.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

constexpr float kCatchFrame = 1.0f / 60.0f;

struct CatchRun : scenario::StartedPark {
    explicit CatchRun(game::GameType type) : StartedPark(type, 5) {}
};

struct Case {
    game::GameType park;
    game::AnimalType kind;
};

class CatchingInPark : public ::testing::TestWithParam<Case> {};

// A kind is opened (as buying its room does), then the autoplayer plays a minute of game time: the keeper
// walks into the wild area, catches animals of that kind and leads them, and nothing else.
TEST_P(CatchingInPark, TheAutoplayerCatchesAnimalsOfTheOpenedKindAndLeadsThem) {
    CatchRun run(GetParam().park);
    ASSERT_EQ(run.world->Scenes().ActiveScene()->Name(), game::GameSceneName(GetParam().park));
    game::OpenedAnimalsData& opened = content::RunSettings(*run.world)->Park(GetParam().park).OpenedAnimals;
    opened.Add(GetParam().kind);
    EXPECT_EQ(run.store.LoadEnumList<game::AnimalType>(game::OpenedAnimalsData::SaveKey),
              std::vector<game::AnimalType>{GetParam().kind});

    // The areas have filled with animals of their kinds.
    const nlohmann::json before = run.stateOut.Build(run.store)["runtime"];
    EXPECT_GT(before["wild"].value(std::string(game::ToString(GetParam().kind)), 0), 0) << before.dump();

    // The line is what this test watches: the kind's room may not take the followers.
    if (auto* hero = run.world->Scenes().FindFirstActive<game::HeroLeader>()) hero->Settle = false;
    bot::Autoplayer player;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        player.Tick(*run.world, run.joystick, nullptr);
        run.world->Step(kCatchFrame);
    }
    const game::HeroLeader* leader = run.world->Scenes().FindFirstActive<game::HeroLeader>();
    ASSERT_NE(leader, nullptr);
    ASSERT_FALSE(leader->Animals().empty()) << "the keeper caught nothing; doing: " << player.Doing();
    // He stops; one caught at the ring's edge a moment ago comes up to its place too.
    run.joystick.SetAxes(0, 0);
    run.world->RunFrames(3 * 60, kCatchFrame);
    for (const game::Animal* a : leader->Animals()) {
        EXPECT_EQ(a->Type, GetParam().kind);
        ASSERT_NE(a->FollowPoint.Get(), nullptr);
        EXPECT_LT(engine::Distance(a->GetTransform().Position(), leader->GetTransform().Position()), 8.0f)
            << "a follower walks behind him";
    }
    const nlohmann::json state = run.stateOut.Build(run.store)["runtime"];
    ASSERT_TRUE(state["hero"]["followers"].is_array());
    EXPECT_EQ(state["hero"]["followers"].size(), leader->Animals().size());
    EXPECT_EQ(state["hero"]["followers"][0], std::string(game::ToString(GetParam().kind)));
    EXPECT_TRUE(state["catches"].is_number());
}

INSTANTIATE_TEST_SUITE_P(BothParks, CatchingInPark,
                         ::testing::Values(Case{game::GameType::Default, game::AnimalType::Fox},
                                           Case{game::GameType::Dinosaurs, game::AnimalType::Parasaur}),
                         [](const auto& info) { return std::string(game::GameSceneName(info.param.park)); });

} // namespace

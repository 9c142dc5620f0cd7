// The park's health report as the developer reads it: an animal that should move on but does not shows as
// stuck once it has stayed so for two minutes, and the run keeps the longest such stretch after it ends.
#include "../ParkAtTarget.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/Animals/WildAnimal.h"
#include "game/Animals/WildAnimalsMonitor.h"
#include "game/Infrastructure/ParkHealth.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using ParkHealthReport = gametest::ParkAtTargetFixture;

bool Lists(const nlohmann::json& list, const std::string& kind, const std::string& state) {
    for (const nlohmann::json& e : list)
        if (e["kind"] == kind && e["state"] == state) return true;
    return false;
}

TEST_F(ParkHealthReport, AnAnimalThatCannotGetBackIntoItsAreaIsStuckAfterTwoMinutesAndStaysOnRecord) {
    store.SaveEnumList("OpenedAnimalsData", std::vector<game::AnimalType>{game::AnimalType::Fox});
    Start(game::GameTargetType::CashierAI, 0);
    Seconds(3.0f); // the areas fill
    game::ParkHealth& health = *world.Scenes().FindAll<game::ParkHealth>().front();
    game::WildAnimal* fox = nullptr;
    for (game::WildAnimalsMonitor* m : world.Scenes().FindAll<game::WildAnimalsMonitor>())
        for (game::WildAnimal* a : m->Animals())
            if (!fox && a->Type == game::AnimalType::Fox && m->IsCatchable(*a)) fox = a;
    ASSERT_NE(fox, nullptr);
    const std::string kind = "Fox", state = "out of its area";

    // Held fast outside its meadow, beside the building.
    fox->StopMovement();
    const engine::Vector3 outside{0, 0, 6};
    fox->GetTransform().SetPosition(outside);
    Seconds(static_cast<float>(game::ParkHealth::StuckSeconds) - 10.0f);
    EXPECT_FALSE(Lists(health.Report()["stuck"], kind, state)) << "stuck before two minutes";
    Seconds(15.0f);
    const nlohmann::json report = health.Report();
    EXPECT_TRUE(Lists(report["stuck"], kind, state)) << report["stuck"].dump();
    EXPECT_TRUE(Lists(report["stuckEver"], kind, state)) << report["stuckEver"].dump();

    // Back home it is no longer stuck, but the run remembers the stretch.
    fox->GetTransform().SetPosition(fox->MoveZone().Center);
    Seconds(1.0f);
    const nlohmann::json after = health.Report();
    EXPECT_FALSE(Lists(after["stuck"], kind, state)) << after["stuck"].dump();
    ASSERT_TRUE(Lists(after["stuckEver"], kind, state));
    for (const nlohmann::json& e : after["stuckEver"])
        if (e["kind"] == kind && e["state"] == state) {
            EXPECT_GT(e["seconds"].get<double>(), game::ParkHealth::StuckSeconds);
        }
}

} // namespace

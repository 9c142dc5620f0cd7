// Ten minutes of each park played by the autoplayer, looked at once a second: no two walking bodies (the
// keeper, visitors, workers, wild, following and settled animals) stand more than a tenth of a radius
// inside each other.
#include "StartedPark.h"

#include "bot/Autoplayer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// A copy of the values with no pointer to the object, so a sample doesn't depend on how long the
// object lives. The name is kept for the failure message.
struct Body {
    std::string Name;
    engine::Vector3 At{0};
    float Radius = 0;
};

// Bodies without a radius are left out, which also keeps the division by the smaller radius in the
// test from dividing by zero. An object must come from just one of the two lists: listed twice, it
// would count as overlapping itself.
std::vector<Body> WalkingBodies(engine::World& world) {
    std::vector<Body> out;
    const engine::NavMeshSystem& nav = engine::NavMeshSystem::Of(world);
    for (const engine::NavMeshAgent* a : nav.Agents())
        if (a->Radius > 0 && a->IsOnNavMesh())
            out.push_back({a->Owner().Name(), a->GetTransform().Position(), a->Radius});
    for (const engine::NavMeshObstacle* o : nav.Obstacles())
        if (o->Radius > 0) out.push_back({o->Owner().Name(), o->GetTransform().Position(), o->Radius});
    return out;
}

class CrowdSpacing : public ::testing::TestWithParam<game::GameType> {};

// The autoplayer steers through the joystick and taps buttons by name, then the world steps, so
// its input is in place before the frame that uses it. Only the worst overlap is kept and judged
// at the end, so a failure names the worst pair of the whole run.
TEST_P(CrowdSpacing, NoTwoWalkingBodiesOverlapInTenMinutesOfPlay) {
    scenario::StartedPark park(GetParam(), 3);
    engine::World& world = *park.world;
    bot::Autoplayer player;
    constexpr float kFrame = 1.0f / 60.0f;
    int samples = 0, worstAt = -1;
    float worst = 0;
    std::string worstPair;
    std::size_t mostBodies = 0;
    for (int second = 0; second < 600; ++second) {
        // Sixty steps of 1/60 s make one simulated second between samples; an overlap that comes
        // and goes between two samples isn't seen.
        for (int f = 0; f < 60; ++f) {
            player.Tick(world, park.joystick, [&world](const std::string& name) {
                return engine::UISystem::Of(world).TapByName(name);
            });
            world.Step(kFrame);
        }
        const std::vector<Body> bodies = WalkingBodies(world);
        mostBodies = std::max(mostBodies, bodies.size());
        ++samples;
        // Starting j at i + 1 compares each pair once and no body with itself.
        for (std::size_t i = 0; i < bodies.size(); ++i)
            for (std::size_t j = i + 1; j < bodies.size(); ++j) {
                const Body &a = bodies[i], &b = bodies[j];
                if (std::abs(a.At.y - b.At.y) > 1.0f) continue; // a floor apart
                // Distance is measured on the ground plan. With radii 0.5 and 0.3 and a distance
                // of 0.77, the overlap is (0.8 - 0.77) / 0.3 = 0.1, right at the limit. Bodies
                // that stand apart give a negative value, which never beats the starting 0.
                const float d = std::hypot(a.At.x - b.At.x, a.At.z - b.At.z);
                // The overlap as a share of the smaller body's radius.
                const float overlap = (a.Radius + b.Radius - d) / std::min(a.Radius, b.Radius);
                if (overlap > worst) {
                    worst = overlap;
                    worstAt = second;
                    worstPair = a.Name + " and " + b.Name;
                }
            }
    }
    EXPECT_EQ(samples, 600);
    // Without this, a park that stayed nearly empty would pass for want of pairs to compare.
    EXPECT_GE(mostBodies, 10u) << "the park should be busy by ten minutes";
    EXPECT_LE(worst, 0.1f) << worstPair << " overlap by " << worst << " of a radius at " << worstAt << " s";
}

INSTANTIATE_TEST_SUITE_P(BothParks, CrowdSpacing,
                         ::testing::Values(game::GameType::Default, game::GameType::Dinosaurs),
                         [](const auto& info) {
                             return std::string(info.param == game::GameType::Default ? "Game"
                                                                                      : "GameDinosaurs");
                         });

} // namespace

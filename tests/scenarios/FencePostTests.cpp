#include "app/FinishedZoo.h"
#include "content/GameSetup.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Joystick.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/CharacterController.h"
#include "engine/platform/MemorySaveStore.h"
#include "engine/render/MeshRenderer.h"
#include "game/Units/HeroCode/Hero.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// How far into the drawn box of a post a body of `radius` at `at` reaches, on the ground plan (0: not).
float ReachInto(const engine::Vector3& at, float radius, const engine::Vector3& post, float half) {
    const float dx = std::max(0.0f, std::abs(at.x - post.x) - half);
    const float dz = std::max(0.0f, std::abs(at.z - post.z) - half);
    return std::max(0.0f, radius - std::sqrt(dx * dx + dz * dz));
}

class FencePosts : public ::testing::TestWithParam<game::GameType> {};

// In a park built out to the end, the keeper stands in every gate, of the meadows and of the rooms, and
// walks along the gate's line into each of its two posts for a second and a half: he stops against the
// post, his body never inside the post as it is drawn. The walkable area of the other walkers keeps as
// clear of each post as of any fence.
TEST_P(FencePosts, TheKeeperWalkingIntoAGatePostStopsAgainstIt) {
    const game::GameType park = GetParam();
    engine::MemorySaveStore store;
    engine::Joystick joystick;
    auto world = std::make_unique<engine::World>(5);
    engine::NavMeshSystem::Of(*world).SetDeterministic(true);
    content::Platform platform;
    platform.SaveStore = &store;
    platform.Joystick = &joystick;
    platform.GameType = park;
    std::string error;
    ASSERT_TRUE(content::RegisterScenes(*world, platform, &error)) << error;
    ASSERT_TRUE(app::WriteFinishedZoo(*world, park, store, &error)) << error;
    content::StartGame(*world);
    ASSERT_TRUE(app::WaitUntilZooStands(*world));

    game::Hero* hero = world->Scenes().FindFirstActive<game::Hero>();
    ASSERT_NE(hero, nullptr);
    engine::Transform& keeper = hero->GetTransform();
    const engine::CharacterController* body = hero->Owner().GetComponent<engine::CharacterController>();
    ASSERT_NE(body, nullptr);

    // Gate posts come in pairs under one parent: the meadow's root, the room's size look.
    std::vector<engine::Transform*> posts;
    std::vector<engine::Transform*> stack;
    for (engine::SceneObject* root : world->Scenes().ActiveScene()->RootObjects())
        if (root->ActiveInHierarchy()) stack.push_back(&root->GetTransform());
    while (!stack.empty()) {
        engine::Transform* t = stack.back();
        stack.pop_back();
        if (!t->Owner().ActiveInHierarchy()) continue;
        // A meadow's posts are "GatePost"; a room's come from its gate's model, "GatePostLeft" and
        // "...Right".
        if (t->Owner().Name().rfind("GatePost", 0) == 0) posts.push_back(t);
        for (engine::Transform* child : t->Children())
            stack.push_back(child);
    }
    ASSERT_GE(posts.size(), 2u * 2u) << "the meadows' gates at least";
    int gates = 0;
    for (engine::Transform* post : posts) {
        engine::Transform* other = nullptr;
        for (engine::Transform* p : posts)
            if (p != post && p->Parent() == post->Parent() &&
                (!other || glm::distance(p->Position(), post->Position()) <
                               glm::distance(other->Position(), post->Position())))
                other = p;
        ASSERT_NE(other, nullptr) << "a gate post without its pair";
        const engine::Vector3 at = post->Position();
        const engine::Vector3 middle = (at + other->Position()) * 0.5f;
        const engine::Vector3 toward = glm::normalize((at - middle) * engine::Vector3(1, 0, 1));
        // The drawn post's half width, from its own box.
        const float half =
            post->Owner().GetComponent<engine::MeshRenderer>()->Size.x * 0.5f * post->LossyScale().x;
        // The walkers on the navigation mesh keep its radius from the post's faces (less a voxel's rounding).
        engine::NavMeshHit hit;
        ASSERT_TRUE(engine::NavMeshSystem::Of(*world).SamplePosition({at.x, 0, at.z}, 5.0f,
                                                                     engine::NavArea::AllAreas, hit));
        const engine::NavMeshBuildSettings nav;
        EXPECT_GE(glm::length((hit.Position - at) * engine::Vector3(1, 0, 1)) - half,
                  nav.AgentRadius - nav.VoxelSize)
            << "the walkable area reaches into the gate post at " << at.x << "," << at.z;
        keeper.SetPosition({middle.x, keeper.Position().y, middle.z});
        joystick.SetAxes(toward.x, toward.z);
        float deepest = 0.0f;
        for (int frame = 0; frame < 90; ++frame) {
            world->Step(kFrame);
            deepest = std::max(deepest, ReachInto(keeper.Position(), body->Radius, at, half));
        }
        joystick.SetAxes(0, 0);
        EXPECT_LT(deepest, 0.03f) << "the keeper reached " << deepest << " into the gate post at " << at.x
                                  << "," << at.z << " (" << post->Parent()->Owner().Name() << ")";
        const float gap = glm::length((keeper.Position() - middle) * engine::Vector3(1, 0, 1));
        EXPECT_GT(gap, 0.2f) << "he did walk toward the post at " << at.x << "," << at.z;
        ++gates;
    }
    EXPECT_GT(gates, 4) << "the rooms' gates too";
}

INSTANTIATE_TEST_SUITE_P(BothParks, FencePosts,
                         ::testing::Values(game::GameType::Default, game::GameType::Dinosaurs),
                         [](const auto& info) { return std::string(game::GameSceneName(info.param)); });

} // namespace

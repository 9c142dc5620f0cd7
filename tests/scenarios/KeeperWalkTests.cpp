/*
 * Moves the keeper through a started park with a held stick and checks where he ends up: at his
 * spawn, in open ground, at a fence, inside the open wing and at a boarded one. Expected positions
 * are taken from the park's content and from the colliders in the scene, so most distances follow
 * the data. Each test sets the stick, advances a number of frames and then reads the keeper's
 * transform; the stick keeps its value until it is set again.
 */
#include "StartedPark.h"

#include "content/GameSetup.h"
#include "content/ParkContent.h"
#include "content/ParkLayout.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Joystick.h"
#include "engine/physics/Collider.h"
#include "engine/platform/MemorySaveStore.h"
#include "engine/platform/StateOut.h"
#include "engine/render/Camera.h"
#include "game/Units/HeroCode/Hero.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr float kKeeperFrame = 1.0f / 60.0f;

// A park started through the game's own entry point, with a stick the test holds.
struct KeeperRun : scenario::StartedPark {
    explicit KeeperRun(game::GameType type) : StartedPark(type, 11) {}

    void Frames(int n) { world->RunFrames(n, kKeeperFrame); }
    // Splits the path at its first slash: for "Building/LeftRoom/Closed" the active scene looks up
    // "Building" and that object's transform looks up "LeftRoom/Closed". A path without a slash
    // gives the root itself, and a miss at either step gives null.
    engine::SceneObject* Find(const std::string& path) const {
        engine::Scene* scene = world->Scenes().ActiveScene();
        const auto slash = path.find('/');
        engine::SceneObject* root = scene->Find(path.substr(0, slash));
        if (!root || slash == std::string::npos) return root;
        engine::Transform* t = root->GetTransform().Find(path.substr(slash + 1));
        return t ? &t->Owner() : nullptr;
    }
    // Dereferences the lookup without a check, so the active scene must already hold the keeper.
    engine::Transform& Keeper() const { return Find(content::ParkNames::Keeper)->GetTransform(); }
    const content::ParkContent& Content() const { return *content::ParkContent::Of(*world); }
};

class KeeperInPark : public ::testing::TestWithParam<game::GameType> {};

TEST_P(KeeperInPark, StandsAtHisSpawnOnTheGroundAndTheCameraSeesHim) {
    KeeperRun run(GetParam());
    ASSERT_EQ(run.world->Scenes().ActiveScene()->Name(), game::GameSceneName(GetParam()));
    ASSERT_NE(run.Find(content::ParkNames::Keeper), nullptr);
    const content::ParkLayout& layout = run.Content().Park(GetParam());
    const engine::Vector3 at = run.Keeper().Position();
    EXPECT_NEAR(at.x, layout.HeroSpawn.x, 1e-3f);
    EXPECT_NEAR(at.z, layout.HeroSpawn.z, 1e-3f);
    EXPECT_NEAR(at.y, 0.0f, 0.02f) << "stands on the ground";
    engine::Camera* camera = engine::Camera::Main(*run.world);
    ASSERT_NE(camera, nullptr);
    // The point tested lies one unit above his feet, so it is his body that must be on screen and
    // not just the ground under him.
    EXPECT_TRUE(camera->IsVisibleOnScreen(at + engine::Vector3(0, 1, 0)));
    // The main wing is open from the start, the side wings are boarded up; every place later code fills
    // is there.
    for (const char* wing : {"MainRoom", "LeftRoom", "RightRoom"}) {
        // Both variants of a wing exist at all times and exactly one is active. The lookup
        // therefore has to find inactive objects too, or one of the two asserts below would fail.
        engine::SceneObject* closed = run.Find(std::string("Building/") + wing + "/Closed");
        engine::SceneObject* opened = run.Find(std::string("Building/") + wing + "/Opened");
        ASSERT_NE(closed, nullptr) << wing;
        ASSERT_NE(opened, nullptr) << wing;
        const bool main = std::string(wing) == "MainRoom";
        EXPECT_EQ(closed->ActiveInHierarchy(), !main) << wing;
        EXPECT_EQ(opened->ActiveInHierarchy(), main) << wing;
    }
    for (const char* spot :
         {content::ParkNames::Cashier, content::ParkNames::MenuSpot, content::ParkNames::TransportStand,
          content::ParkNames::RoomPlaces, content::ParkNames::WildAreas})
        EXPECT_NE(run.Find(spot), nullptr) << spot;
}

INSTANTIATE_TEST_SUITE_P(BothParks, KeeperInPark,
                         ::testing::Values(game::GameType::Default, game::GameType::Dinosaurs),
                         [](const auto& info) { return std::string(game::GameSceneName(info.param)); });

TEST(KeeperWalk, HoldingTheStickRightWalksMoveSpeedASecondUntilTheMeadowFence) {
    KeeperRun run(game::GameType::Default);
    // Read from the content, so the distances expected below follow a change of the keeper's
    // speed.
    const float speed = run.Content().HeroMovement.MoveSpeed;
    const engine::Vector3 start = run.Keeper().Position();

    run.joystick.SetAxes(1.0f, 0.0f);
    // 120 frames of 1/60 s are two seconds, hence the distance of twice the speed below.
    run.Frames(120);
    const engine::Vector3 afterTwo = run.Keeper().Position();
    EXPECT_NEAR(afterTwo.x - start.x, speed * 2.0f, 0.15f);
    EXPECT_NEAR(afterTwo.z, start.z, 0.02f) << "straight along +X";

    // The east meadow's fence stands across his way: he stops at it, his capsule touching it.
    run.Frames(120);
    // Taken four seconds after the start; half a second later he must still be there with the
    // stick held, which tells a real stop from slow sliding.
    const engine::Vector3 stopped = run.Keeper().Position();
    run.Frames(30);
    EXPECT_NEAR(run.Keeper().Position().x, stopped.x, 1e-3f) << "he stays stopped";
    engine::SceneObject* fence = run.Find("WildAreas/EastMeadow/FenceWest");
    ASSERT_NE(fence, nullptr);
    // He comes from smaller x, so the face he meets is the minimum x of the fence's bounds. His
    // centre must rest 0.4 before it, give or take 0.1.
    const float fenceFace = fence->GetComponent<engine::Collider>()->Bounds().Min().x;
    EXPECT_NEAR(stopped.x, fenceFace - 0.4f, 0.1f);
    EXPECT_LT(stopped.x - start.x, speed * 4.0f - 1.0f) << "four seconds on open ground would go further";

    // Let go: he stands still, and the snapshot for --state-out says where.
    run.joystick.SetAxes(0.0f, 0.0f);
    // The snapshot is compared with the transform as it is after these frames, not with the
    // earlier stopping point.
    run.Frames(5);
    const nlohmann::json state = run.stateOut.Build(run.store);
    const nlohmann::json& hero = state["runtime"]["hero"];
    ASSERT_TRUE(hero["position"].is_array());
    EXPECT_NEAR(hero["position"][0].get<float>(), run.Keeper().Position().x, 1e-4f);
    EXPECT_NEAR(hero["position"][2].get<float>(), run.Keeper().Position().z, 1e-4f);
    EXPECT_EQ(hero["state"], "Free");
}

TEST(KeeperWalk, TheOpenMainWingLetsHimInAndABoardedWingStopsHimAtItsFrontWall) {
    KeeperRun run(game::GameType::Default);
    engine::SceneObject* wall = run.Find("Building/LeftRoom/Closed/Front");
    ASSERT_NE(wall, nullptr);
    // He walks towards +Z, so the near face of the wall is its minimum z. The same value serves
    // both halves of the test: he must get past it in the main wing and be held by it at the left
    // one.
    const float wallFace = wall->GetComponent<engine::Collider>()->Bounds().Min().z;
    run.joystick.SetAxes(0.0f, 1.0f);
    run.Frames(60 * 9);
    EXPECT_GT(run.Keeper().Position().z, wallFace + 1.0f) << "the main wing has no front wall";

    run.joystick.SetAxes(0.0f, 0.0f);
    // Puts him four units in front of the boarded wing. The stick is released first and two frames
    // pass before it is pushed again, so the earlier walk does not carry over into this one.
    run.Keeper().SetPosition({-18.0f, 0.0f, wallFace - 4.0f});
    run.Frames(2);
    run.joystick.SetAxes(0.0f, 1.0f);
    // Three seconds of pushing against the wall must leave his centre about 0.4 before its face,
    // the same gap as at the fence.
    run.Frames(60 * 3);
    EXPECT_NEAR(run.Keeper().Position().z, wallFace - 0.4f, 0.1f);
}

} // namespace

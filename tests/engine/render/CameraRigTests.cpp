/*
 * Runs a small world frame by frame and checks which virtual camera the rig picks and where it
 * puts the real camera. Tests add virtual cameras through the fixture, move targets or change
 * priorities, then advance frames of 0.1 seconds. A change shows up in the rig and the camera
 * position once a frame has run.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/VirtualCamera.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct RigFixture : ::testing::Test {
    World world{9};
    Camera* camera = nullptr;
    CameraRig* rig = nullptr;
    Transform* hero = nullptr;

    void SetUp() override {
        auto& c = world.CreateObject("MainCamera");
        camera = &c.AddComponent<Camera>();
        rig = &c.AddComponent<CameraRig>();
        // Linear easing keeps the position in proportion to time, so a point inside a blend can be
        // checked by number.
        rig->BlendEase = Ease::Linear;
        hero = &world.CreateObject("Hero").GetTransform();
    }
    // Follows and looks at the same target, so at rest the camera stands at the target's position
    // plus offset.
    VirtualCamera& Virtual(const std::string& name, int priority, Vector3 offset, Transform* follow) {
        auto& v = world.CreateObject(name).AddComponent<VirtualCamera>();
        v.Priority = priority;
        v.Follow.Reset(follow);
        v.LookAt.Reset(follow);
        v.FollowOffset = offset;
        return v;
    }
    Vector3 CameraPosition() const { return camera->GetTransform().Position(); }
    void Frames(int n) { world.RunFrames(n, 0.1f); }
};

TEST_F(RigFixture, FirstLiveCameraCutsAndFollowsItsTarget) {
    auto& main = Virtual("Main", 10, {0, 10, -10}, hero);
    int changes = 0;
    rig->LiveCameraChanged.Subscribe([&] { ++changes; });
    Frames(1);
    EXPECT_EQ(rig->LiveCamera(), &main);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(rig->IsBlending());
    EXPECT_NEAR(CameraPosition().y, 10, 1e-4);
    hero->SetPosition({5, 0, 0});
    Frames(1);
    EXPECT_NEAR(CameraPosition().x, 5, 1e-4);
    // It looks at the hero.
    EXPECT_NEAR(Angle(camera->GetTransform().Forward(), hero->Position() - CameraPosition()), 0, 0.01);
}

TEST_F(RigFixture, HigherPriorityBlendsOverTheDefaultTime) {
    Virtual("Main", 10, {0, 10, -10}, hero);
    auto& targetObj = world.CreateObject("Target").GetTransform();
    targetObj.SetPosition({20, 0, 0});
    Frames(1);
    // One second is ten frames: after five, x is half of the way from 0 to 20, about 10. The six
    // that follow pass the end with a frame to spare for rounding.
    rig->DefaultBlend = 1.0f;
    auto& show = Virtual("Show", 20, {0, 10, -10}, &targetObj);
    Frames(5); // half of the blend
    EXPECT_EQ(rig->LiveCamera(), &show);
    EXPECT_TRUE(rig->IsBlending());
    EXPECT_NEAR(CameraPosition().x, 10, 0.5);
    Frames(6);
    EXPECT_FALSE(rig->IsBlending());
    EXPECT_NEAR(CameraPosition().x, 20, 1e-3);

    // Switching the show off blends back; a new switch mid-blend starts from where the camera is.
    show.SetEnabled(false);
    // About half of the way back from 20 to 0; the bounds are loose because the blend only has to
    // be under way.
    Frames(5);
    const float mid = CameraPosition().x;
    EXPECT_GT(mid, 1);
    EXPECT_LT(mid, 19);
    show.SetEnabled(true);
    Frames(1);
    EXPECT_GT(CameraPosition().x, mid); // no jump back to the start of the first blend
    EXPECT_LT(CameraPosition().x, 20);
}

TEST_F(RigFixture, TiesGoToTheLatestAndZeroBlendCuts) {
    auto& a = Virtual("A", 10, {0, 5, -5}, hero);
    auto& b = Virtual("B", 10, {0, 8, -8}, hero);
    rig->DefaultBlend = 0;
    Frames(1);
    // Both have priority 10, so the one created later wins until Prioritize moves A ahead.
    EXPECT_EQ(rig->LiveCamera(), &b);
    a.Prioritize();
    Frames(1);
    EXPECT_EQ(rig->LiveCamera(), &a);
    EXPECT_FALSE(rig->IsBlending());
    // The height tells the cameras apart: A's offset gives 5, B's would give 8.
    EXPECT_NEAR(CameraPosition().y, 5, 1e-4);
}

TEST_F(RigFixture, TimeScaleZeroHoldsTheBlend) {
    Virtual("Main", 10, {0, 10, -10}, hero);
    Frames(1);
    auto& t = world.CreateObject("T").GetTransform();
    t.SetPosition({10, 0, 0});
    Virtual("Show", 20, {0, 10, -10}, &t);
    Frames(3);
    // Wherever the blend has got to by now, the value must not move while scaled time stands
    // still, though frames keep running.
    const float x = CameraPosition().x;
    world.GetTime().SetTimeScale(0);
    Frames(5);
    EXPECT_FLOAT_EQ(CameraPosition().x, x);
}

} // namespace

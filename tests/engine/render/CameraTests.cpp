#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

struct CameraFixture : ::testing::Test {
    World world{5};
    Camera* camera = nullptr;
    void SetUp() override {
        RenderRegistry::Of(world).SetScreenSize({800, 600});
        auto& o = world.CreateObject("Camera");
        o.GetTransform().SetPosition({0, 0, -10});
        camera = &o.AddComponent<Camera>();
        camera->FieldOfView = 90.0f;
    }
};

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(CameraFixture, ProjectsIntoViewportAndScreen) {
    // Straight ahead is the middle; at depth 10 a 90 degree view spans 10 units up and 10 * 4/3 across.
    ExpectNear(camera->WorldToViewportPoint({0, 0, 0}), {0.5f, 0.5f, 10});
    ExpectNear(camera->WorldToViewportPoint({0, 10, 0}), {0.5f, 1.0f, 10});
    ExpectNear(camera->WorldToViewportPoint({40.0f / 3.0f, 0, 0}), {1.0f, 0.5f, 10});
    ExpectNear(camera->WorldToScreenPoint({-20.0f / 3.0f, -5, 0}), {200, 150, 10}, 1e-3f);
    // Turned to look along +x: a point ahead of it is still in the middle and the world's +z is on the left.
    camera->GetTransform().SetEulerAngles({0, 90, 0});
    ExpectNear(camera->WorldToViewportPoint({10, 0, -10}), {0.5f, 0.5f, 10});
    EXPECT_LT(camera->WorldToViewportPoint({10, 0, -5}).x, 0.5f);
}

// The matrices are kept between calls: each change of pose (its own or a parent's), lens or screen
// must still show in the next projection.
TEST_F(CameraFixture, KeptMatricesFollowEveryChangeOfPoseLensAndScreen) {
    ExpectNear(camera->WorldToViewportPoint({0, 0, 0}), {0.5f, 0.5f, 10});
    camera->GetTransform().SetPosition({0, 0, -20});
    ExpectNear(camera->WorldToViewportPoint({0, 0, 0}), {0.5f, 0.5f, 20});
    auto& rig = world.CreateObject("Rig");
    camera->GetTransform().SetParent(&rig.GetTransform());
    rig.GetTransform().SetPosition({0, 10, 0});
    ExpectNear(camera->WorldToViewportPoint({0, 10, 0}), {0.5f, 0.5f, 20});
    camera->FieldOfView = 60.0f;
    const float tanHalf = std::tan(30.0f * Deg2Rad);
    ExpectNear(camera->WorldToViewportPoint({0, 15, 0}), {0.5f, 0.5f + 0.5f * 5.0f / (20.0f * tanHalf), 20});
    RenderRegistry::Of(world).SetScreenSize({600, 600});
    ExpectNear(camera->WorldToViewportPoint({5, 10, 0}), {0.5f + 0.5f * 5.0f / (20.0f * tanHalf), 0.5f, 20});
}

// A view framed for a wide screen keeps its width of world on a narrow one (a phone held upright):
// the point at the right edge stays at the edge, projection and rays agree, and wider screens keep the
// vertical field as it was.
TEST_F(CameraFixture, NarrowScreensKeepTheReferenceWidthOfWorld) {
    camera->ReferenceAspect = 4.0f / 3.0f; // the fixture's 800 x 600
    const Vector3 rightEdge{40.0f / 3.0f, 0, 0};
    ExpectNear(camera->WorldToViewportPoint(rightEdge), {1.0f, 0.5f, 10});
    struct Case {
        Vector2 screen;
        float verticalFov;
    };
    const float portrait = 2.0f * std::atan(4.0f / 3.0f / (600.0f / 800.0f)) / Deg2Rad;
    for (const Case& c :
         {Case{{600, 800}, portrait}, Case{{600, 600}, 2.0f * std::atan(4.0f / 3.0f) / Deg2Rad},
          Case{{1600, 600}, 90.0f}, Case{{800, 600}, 90.0f}}) {
        RenderRegistry::Of(world).SetScreenSize(c.screen);
        EXPECT_NEAR(camera->VerticalFieldOfView(), c.verticalFov, 1e-3f) << c.screen.x << "x" << c.screen.y;
        if (c.screen.x / c.screen.y <= 4.0f / 3.0f) {
            ExpectNear(camera->WorldToViewportPoint(rightEdge), {1.0f, 0.5f, 10});
            const Ray ray = camera->ViewportPointToRay({1.0f, 0.5f});
            ExpectNear(ray.Origin + ray.Direction * (10.0f / ray.Direction.z), rightEdge);
        }
    }
    camera->ReferenceAspect = 0.0f; // off: the vertical field stays, the view narrows
    RenderRegistry::Of(world).SetScreenSize({600, 800});
    EXPECT_FLOAT_EQ(camera->VerticalFieldOfView(), 90.0f);
    EXPECT_GT(camera->WorldToViewportPoint(rightEdge).x, 1.0f);
}

TEST_F(CameraFixture, VisibleOnScreenIsStrictAndNeedsDepth) {
    struct Case {
        Vector3 world;
        bool visible;
    };
    const Case cases[] = {
        {{0, 0, 0}, true},
        {{0, 9.99f, 0}, true},
        {{0, 10, 0}, false},           // exactly on the top edge
        {{40.0f / 3.0f, 0, 0}, false}, // exactly on the right edge
        {{0, 0, -20}, false},          // behind the camera
        {{0, 0, -10}, false},          // at the camera
        {{-40.0f / 3.0f + 0.01f, 0, 0}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(camera->IsVisibleOnScreen(c.world), c.visible)
            << c.world.x << "," << c.world.y << "," << c.world.z;
    EXPECT_FALSE(Camera::IsInsideViewport({0.5f, 0.5f, 0.0f}));
}

TEST_F(CameraFixture, ScreenRaysAndViewportPointsRoundTrip) {
    const Ray r = camera->ScreenPointToRay({400, 300});
    ExpectNear(r.Origin, {0, 0, -10});
    ExpectNear(r.Direction, {0, 0, 1});
    for (const Vector3 p : {Vector3(3, -2, 4), Vector3(-7, 5, 20)}) {
        const Vector3 vp = camera->WorldToViewportPoint(p);
        ExpectNear(camera->ViewportToWorldPoint(vp), p, 1e-3f);
        const Vector3 sp = camera->WorldToScreenPoint(p);
        const Ray ray = camera->ScreenPointToRay({sp.x, sp.y});
        ExpectNear(ray.GetPoint(Distance(ray.Origin, p)), p, 1e-3f);
    }
}

TEST_F(CameraFixture, MainIsTheFirstEnabledMainCamera) {
    EXPECT_EQ(Camera::Main(world), camera);
    auto& other = world.CreateObject("Minimap").AddComponent<Camera>();
    other.IsMainCamera = false;
    EXPECT_EQ(Camera::Main(world), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(world), &other); // any camera rather than none
    other.Owner().SetActive(false);
    EXPECT_EQ(Camera::Main(world), nullptr);
}

TEST(MeshRendererTest, WorldBoundsFollowTransformOffsetAndSize) {
    World world;
    auto& o = world.CreateObject("Unit");
    o.GetTransform().SetPosition({10, 0, 0});
    o.GetTransform().SetEulerAngles({0, 90, 0});
    auto& r = o.AddComponent<MeshRenderer>();
    r.Mesh = PrimitiveMesh::Capsule;
    r.Offset = {0, 1, 0}; // feet at the origin
    r.Size = {1, 1, 2};   // long along local z, which is world x after the turn
    const Bounds b = r.WorldBounds();
    EXPECT_NEAR(b.Min().x, 9, 1e-4);
    EXPECT_NEAR(b.Max().x, 11, 1e-4);
    EXPECT_NEAR(b.Min().y, 0, 1e-4);
    EXPECT_NEAR(b.Max().y, 2, 1e-4);
    EXPECT_NEAR(b.Max().z - b.Min().z, 1, 1e-4);

    EXPECT_EQ(RenderRegistry::Of(world).Renderers().size(), 1u);
    r.SetAlpha(0.5f);
    EXPECT_TRUE(r.GetMaterial().Transparent);
    EXPECT_TRUE(r.ShouldDraw());
    r.SetVisible(false);
    EXPECT_FALSE(r.ShouldDraw());
    o.Destroy();
    world.Step(0.02f);
    EXPECT_TRUE(RenderRegistry::Of(world).Renderers().empty());
}

} // namespace

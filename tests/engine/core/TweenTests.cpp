/*
 * Checks the easing curves as plain functions, then runs tweens inside a World, stepped by a fixed
 * time. A test starts a tween on a transform, runs frames, and compares the transform or a
 * captured counter with what the curve gives at that elapsed time. Expected values follow from
 * frame count times step, 0.01 s by default.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {
struct TweenFixture : ::testing::Test {
    World world{1};
    // This initialiser uses the world, so it has to stay declared after it.
    Transform& t = world.CreateObject("t").GetTransform();
    void Frames(int n, float dt = 0.01f) { world.RunFrames(n, dt); }
};

void ExpectNearTweened(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
} // namespace

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The cast walks the enum by number and relies on InOutBounce being the last enumerator; one
    // added after it would go untested.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto e = static_cast<Ease>(i);
        EXPECT_FLOAT_EQ(Evaluate(e, 0), 0) << EaseName(e);
        EXPECT_FLOAT_EQ(Evaluate(e, 1), 1) << EaseName(e);
        EXPECT_EQ(ParseEase(EaseName(e)), e);
    }
    EXPECT_FALSE(ParseEase("Wobbly"));
}

TEST(EaseTest, Midpoints) {
    // In curves take a power of the time and Out curves mirror them: InCubic gives 0.5^3 = 0.125,
    // OutCubic 1 - 0.125 = 0.875.
    struct Case {
        Ease ease;
        float mid;
    } cases[] = {{Ease::Linear, 0.5f},         {Ease::InQuad, 0.25f},
                 {Ease::OutQuad, 0.75f},       {Ease::InOutQuad, 0.5f},
                 {Ease::InCubic, 0.125f},      {Ease::OutCubic, 0.875f},
                 {Ease::InOutSine, 0.5f},      {Ease::InSine, 1 - std::sqrt(0.5f)},
                 {Ease::OutBounce, 0.765625f}, {Ease::InOutBack, 0.5f},
                 {Ease::InOutExpo, 0.5f},      {Ease::OutSine, std::sqrt(0.5f)}};
    for (const auto& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.mid, 1e-4f) << EaseName(c.ease);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f); // overshoots before settling
}

TEST_F(TweenFixture, MoveFollowsDefaultOutQuadAndCompletesOnce) {
    int completed = 0;
    Tweens::Move(t, {10, 0, 0}, 1.0f).OnComplete([&] { ++completed; });
    Frames(50);
    // No ease is set, so OutQuad applies: at 0.5 s it gives 1 - 0.5 * 0.5 = 0.75 of the 10 units.
    EXPECT_NEAR(t.Position().x, 7.5f, 1e-3f);
    Frames(60);
    ExpectNearTweened(t.Position(), {10, 0, 0});
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(world.Tweens().Count(), 0u);
}

TEST_F(TweenFixture, JumpReachesApexAtHalfTimeOfEachHop) {
    Tweens::Jump(t, {4, 0, 0}, 2.0f, 2, 1.0f).SetEase(Ease::Linear);
    // Two hops share the second, 0.5 s each, so 0.25 s is the top of the first: a quarter along x,
    // at height 2.
    Frames(25);
    ExpectNearTweened(t.Position(), {1, 2, 0});
    Frames(25);
    ExpectNearTweened(t.Position(), {2, 0, 0});
    Frames(60);
    ExpectNearTweened(t.Position(), {4, 0, 0});
}

TEST_F(TweenFixture, PunchScaleSwingsAndSettlesBack) {
    t.SetLocalScale({1, 1, 1});
    Tweens::PunchScale(t, {0.5f, 0.5f, 0.5f}, 0.5f, 5, 1.0f).SetEase(Ease::Linear);
    float peak = 1;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        // Sampled after each frame because the swing dies away; the final scale alone could not
        // show it.
        peak = std::max(peak, t.LocalScale().x);
    }
    EXPECT_GT(peak, 1.3f);
    ExpectNearTweened(t.LocalScale(), {1, 1, 1});
}

TEST_F(TweenFixture, LoopCountsAndYoyo) {
    int completed = 0;
    Tweens::LocalMove(t, {1, 0, 0}, 0.1f).SetEase(Ease::Linear).SetLoops(3, LoopType::Yoyo).OnComplete([&] {
        ++completed;
    });
    Frames(15); // 0.15 s: half way back on the second run
    EXPECT_NEAR(t.LocalPosition().x, 0.5f, 1e-3f);
    // 0.35 s covers the three runs of 0.1 s, and completion counts once for the whole set, not per
    // run.
    Frames(20);
    EXPECT_NEAR(t.LocalPosition().x, 1.0f, 1e-3f); // three runs end forward
    EXPECT_EQ(completed, 1);

    auto& other = world.CreateObject("o").GetTransform();
    auto endless = Tweens::LocalMove(other, {1, 0, 0}, 0.1f).SetLoops(-1);
    Frames(100);
    EXPECT_TRUE(endless.IsActive());
}

TEST_F(TweenFixture, KillWithAndWithoutCompletion) {
    int completed = 0;
    auto a = Tweens::Move(t, {5, 0, 0}, 1.0f).OnComplete([&] { ++completed; });
    Frames(10);
    a.Kill(true);
    ExpectNearTweened(t.Position(), {5, 0, 0});
    EXPECT_EQ(completed, 1);

    auto b = Tweens::Move(t, {0, 0, 0}, 1.0f).OnComplete([&] { ++completed; });
    Frames(10);
    const Vector3 stoppedAt = t.Position();
    b.Kill();
    Frames(10);
    ExpectNearTweened(t.Position(), stoppedAt);
    // Still 1: a plain kill leaves the transform where it was and skips the callback, unlike
    // Kill(true) above.
    EXPECT_EQ(completed, 1);

    Tweens::Scale(t, {2, 2, 2}, 1.0f);
    Tweens::Rotate(t, Vector3{0, 90, 0}, 1.0f);
    // Returns how many tweens it ended on this target: the scale and the rotation. The two moves
    // are already over and do not count.
    EXPECT_EQ(Tweens::Kill(t, true), 2);
    ExpectNearTweened(t.LocalScale(), {2, 2, 2});
    ExpectNearTweened(t.Forward(), {1, 0, 0});
}

TEST_F(TweenFixture, TargetDestroyedDiesSilentlyAndTimeScaleZeroFreezes) {
    auto& obj = world.CreateObject("doomed");
    int completed = 0;
    auto h = Tweens::Move(obj.GetTransform(), {1, 1, 1}, 1.0f).OnComplete([&] { ++completed; });
    obj.Destroy();
    Frames(1);
    // Over as soon as the target is gone, not only once the next frame's tweens run.
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(world.Tweens().Count(), 0u);
    // Asking a dead handle to complete must do nothing, so the counter stays 0.
    h.Kill(true);
    Frames(200);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(world.Tweens().Count(), 0u);

    world.GetTime().SetTimeScale(0);
    Tweens::Move(t, {1, 0, 0}, 0.1f);
    Frames(100);
    ExpectNearTweened(t.Position(), {0, 0, 0});
}

TEST_F(TweenFixture, DelayAndFloat) {
    float v = 0;
    Tweens::Float(t, 0, 10, 0.1f, [&](float x) { v = x; }).SetDelay(0.1f).SetEase(Ease::Linear);
    Frames(10);
    EXPECT_FLOAT_EQ(v, 0);
    // 0.15 s less the 0.1 s delay is half of the run, so 5 of 10.
    Frames(5);
    EXPECT_NEAR(v, 5, 1e-3f);
}

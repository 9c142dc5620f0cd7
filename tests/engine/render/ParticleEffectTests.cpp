/*
 * Plays particle effects in a small world and checks how many particles live, how they look and
 * when they vanish as game time advances. The usual path is to take an effect from the shared
 * fixture, adjust its fields, call Play and step the world in 0.02 s frames before reading the
 * list. The fixture turns lifetime variation off, so the expected counts follow from plain frame
 * arithmetic.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderRegistry.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct ParticleFixture : ::testing::Test {
    World world{11};
    ParticleEffect& Make(const std::string& name = "Confetti") {
        auto& e = world.CreateObject(name).AddComponent<ParticleEffect>();
        e.Burst = 30;
        e.Rate = 0;
        e.Lifetime = 1.0f;
        e.LifetimeVariation = 0;
        return e;
    }
};

TEST_F(ParticleFixture, BurstLivesItsLifetimeInGameTime) {
    ParticleEffect& e = Make();
    world.Step(0.02f);
    EXPECT_FALSE(e.IsAlive());
    e.Play();
    EXPECT_EQ(e.Particles().size(), 30u);
    EXPECT_TRUE(e.IsPlaying());
    world.RunFrames(45, 0.02f); // 0.9 s
    EXPECT_EQ(e.Particles().size(), 30u);
    EXPECT_TRUE(e.IsPlaying()); // the 1 s cycle is still emitting (at rate 0)
    // 55 frames make 1.1 s, past both the 1 s lifetime and the end of the cycle.
    world.RunFrames(10, 0.02f);
    EXPECT_FALSE(e.IsPlaying());
    EXPECT_TRUE(e.Particles().empty());
    EXPECT_FALSE(e.IsAlive());
}

TEST_F(ParticleFixture, RateEmitsWhileLoopingAndStopLetsThemFinish) {
    ParticleEffect& e = Make();
    e.Burst = 0;
    e.Rate = 50;
    e.Looping = true;
    // Shorter than the 1 s run below, so emission lasts through it only because the effect loops.
    e.Duration = 0.5f;
    e.Play();
    world.RunFrames(50, 0.02f); // 1 s: about 50 born, those older than 1 s gone
    EXPECT_NEAR(static_cast<int>(e.Particles().size()), 50, 2);
    EXPECT_TRUE(e.IsPlaying());
    e.Stop();
    EXPECT_FALSE(e.Particles().empty());
    world.RunFrames(55, 0.02f);
    EXPECT_TRUE(e.Particles().empty());
    e.Play();
    e.Stop(true);
    EXPECT_TRUE(e.Particles().empty());
}

TEST_F(ParticleFixture, ColourAndSizeRunOverLifeAndTimeScaleZeroFreezes) {
    ParticleEffect& e = Make();
    e.StartColor = Color(1, 0, 0, 1);
    e.EndColor = Color(0, 0, 1, 0);
    e.StartSize = 1.0f;
    e.EndSize = 0.0f;
    e.SizeVariation = 0;
    e.Gravity = 0;
    e.Play();
    // 0.5 s is half the lifetime, so red, alpha and size, each running from 1 to 0, should read
    // about 0.5.
    world.RunFrames(25, 0.02f);
    const Particle& p = e.Particles().front();
    EXPECT_NEAR(e.ColorOf(p).x, 0.5f, 0.02f);
    EXPECT_NEAR(e.ColorOf(p).w, 0.5f, 0.02f);
    EXPECT_NEAR(e.SizeOf(p), 0.5f, 0.02f);
    // Copied, because p is a reference and would follow any movement.
    const Vector3 before = p.Position;
    world.GetTime().SetTimeScale(0);
    world.RunFrames(10, 0.02f);
    EXPECT_EQ(e.Particles().front().Position, before);
}

TEST_F(ParticleFixture, SameNameSameParticlesAndTheGameRandomIsUntouched) {
    ParticleEffect& a = Make("Sparkle");
    // The first value drawn in a fresh world with the same seed. The last check fails if Play took
    // a number from the game's own generator.
    const float next = World(11).GetRandom().Value();
    a.Play();
    World other(11);
    auto& b = other.CreateObject("Sparkle").AddComponent<ParticleEffect>();
    b.Burst = 30;
    b.Play();
    ASSERT_EQ(a.Particles().size(), b.Particles().size());
    for (std::size_t i = 0; i < a.Particles().size(); ++i)
        EXPECT_EQ(a.Particles()[i].Velocity, b.Particles()[i].Velocity);
    EXPECT_EQ(world.GetRandom().Value(), next);
}

TEST_F(ParticleFixture, DisablingClearsAndPlayOnAwakeReplays) {
    ParticleEffect& e = Make();
    // Make has already added the component, so the object is switched off and on to wake it again
    // with the flag set.
    e.PlayOnAwake = true;
    e.Owner().SetActive(false);
    e.Owner().SetActive(true);
    EXPECT_EQ(e.Particles().size(), 30u);
    EXPECT_EQ(RenderRegistry::Of(world).Particles().size(), 1u);
    e.Owner().SetActive(false);
    EXPECT_TRUE(e.Particles().empty());
    EXPECT_TRUE(RenderRegistry::Of(world).Particles().empty());
}

} // namespace

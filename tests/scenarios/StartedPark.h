#pragma once
// A park started in this process through the game's own entry point, for tests that look inside it.

#include "content/GameSetup.h"
#include "engine/core/World.h"
#include "engine/input/Joystick.h"
#include "engine/platform/MemorySaveStore.h"
#include "engine/platform/StateOut.h"
#include "game/Types/GameType.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace scenario {

/// A park with a stick the test holds and the state snapshot wired; `seed` seeds the world's random
/// numbers. It is a new game, or the game saved in `savedGame` when a test restarts on a store that
/// outlives the run. The bootstrap loads the park at the end of its first frame; half a second later the
/// keeper stands at his spawn.
struct StartedPark {
    engine::MemorySaveStore ownStore;
    engine::MemorySaveStore& store;
    engine::Joystick joystick;
    engine::StateOut stateOut;
    std::unique_ptr<engine::World> world;

    StartedPark(game::GameType type, std::uint64_t seed, engine::MemorySaveStore* savedGame = nullptr)
        : store(savedGame ? *savedGame : ownStore), world(std::make_unique<engine::World>(seed)) {
        content::Platform platform;
        platform.SaveStore = &store;
        platform.Joystick = &joystick;
        platform.StateOut = &stateOut;
        platform.GameType = type;
        std::string error;
        EXPECT_TRUE(content::RegisterScenes(*world, platform, &error)) << error;
        content::StartGame(*world);
        world->RunFrames(30, 1.0f / 60.0f);
    }
    /// The world goes first, while the store, stick and snapshot it refers to still exist.
    ~StartedPark() { world.reset(); }
};

} // namespace scenario

#pragma once

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/SDK/AttributionSdk.h"
#include "game/SDK/VantrelSdk.h"
#include "game/Services/HapticService.h"
#include "game/Services/ServiceLocator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace gametest {

/// A fresh world per test with the process-wide game state (registry, SDK stand-ins, log) reset around it.
struct GameWorldFixture : ::testing::Test {
    std::vector<std::string> logLines;
    std::unique_ptr<engine::World> _world = std::make_unique<engine::World>(42);
    engine::World& world = *_world;
    static constexpr float Frame = 1.0f / 60.0f;

    GameWorldFixture() {
        game::ServiceLocator::Clear();
        game::AttributionSdk::Get().Reset();
        game::VantrelSdk::Get().Reset();
        engine::Log::Sink().SetOutput(
            [this](engine::LogLevel, std::string_view m) { logLines.emplace_back(m); });
        engine::Log::Sink().SetDevelopmentLogs(true);
    }
    /// The world goes first, while everything its components refer to (fixture members) still exists.
    void TearDown() override { _world.reset(); }
    ~GameWorldFixture() override {
        game::ServiceLocator::Clear();
        game::HapticService::UseSink(nullptr);
        engine::Log::Reset();
    }
    void Step(int frames = 1) { world.RunFrames(frames, Frame); }
    /// A scene to build objects in.
    engine::Scene& OpenScene(const std::string& name = "Test") {
        if (!world.Scenes().IsRegistered(name)) world.Scenes().Register(name, [](engine::Scene&) {});
        world.Scenes().LoadSceneNow(name);
        return *world.Scenes().ActiveScene();
    }
};

} // namespace gametest

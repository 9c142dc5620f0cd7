#include "app/Runner.h"

#include "engine/core/World.h"

#include <chrono>
#include <cstdio>

namespace app {

namespace {
constexpr float kHeadlessFrame = 1.0f / 60.0f;

std::uint64_t ClockSeed() {
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}
} // namespace

int Run(const Options& options) {
    engine::World world(options.seed ? *options.seed : ClockSeed());
    const float dt = kHeadlessFrame * static_cast<float>(options.speed);

    const auto wallStart = std::chrono::steady_clock::now();
    long long frames = 0;
    auto done = [&] {
        if (options.frames) return frames >= *options.frames;
        if (options.seconds) return world.GetTime().UnscaledTime() + 1e-9 >= *options.seconds;
        return false;
    };
    if (!options.frames && !options.seconds) {
        std::fprintf(stderr, "zoo: a headless run needs --frames N or --seconds S\n");
        return 2;
    }
    while (!done()) {
        world.Step(dt);
        ++frames;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::printf("zoo: %lld frames, %.2f simulated seconds, %.3f s wall time\n", frames,
                world.GetTime().UnscaledTime(), wall);
    return 0;
}

} // namespace app

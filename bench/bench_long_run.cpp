// What each commit of the save costs while a park is played to its end, and four hours of a park played
// headless by the autoplayer, as `zoo --headless --autoplay --seconds 14400` plays it (the save on disk,
// events streamed to a file): the resident memory after the first hour and after the last. A long run must
// stay flat: nothing may pile up per event, save or visitor.
#include "bot/Autoplayer.h"
#include "content/GameSetup.h"
#include "engine/core/World.h"
#include "engine/input/Joystick.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/SqliteSaveStore.h"
#include "engine/platform/StateOut.h"
#include "engine/ui/UISystem.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kHours = 4;

// Resident memory of this process, MB (VmRSS).
double ResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

// A new game of a park on a given save, played by the autoplayer frame by frame as the program plays it
// headless (events to `analytics`).
struct AutoplayedPark {
    engine::Joystick joystick;
    engine::StateOut stateOut;
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>(3);
    bot::Autoplayer autoplayer;

    /// False, with `error` set, when the park's content does not load.
    bool Start(game::GameType park, engine::ISaveStore& store, engine::AnalyticsSink& analytics,
               std::string* error) {
        engine::NavMeshSystem::Of(*world).SetDeterministic(true);
        content::Platform platform;
        platform.SaveStore = &store;
        platform.Analytics = &analytics;
        platform.Joystick = &joystick;
        platform.StateOut = &stateOut;
        platform.GameType = park;
        platform.NewGame = true;
        platform.Release = true;
        if (!content::RegisterScenes(*world, platform, error)) return false;
        content::StartGame(*world);
        return true;
    }
    double Seconds() const { return world->GetTime().UnscaledTime(); }
    /// The autoplayer's move, then one step of the world.
    void Frame() {
        autoplayer.Tick(*world, joystick, [this](const std::string& name) {
            return engine::UISystem::Of(*world).TapByName(name);
        });
        world->Step(kFrame);
    }
};

void LongRun(benchmark::State& state, game::GameType park) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zoo-bench-long-run-" + std::to_string(::getpid()));
    for (auto _ : state) {
        std::filesystem::remove_all(folder);
        std::string error;
        std::unique_ptr<engine::SqliteSaveStore> store = engine::SqliteSaveStore::Open(folder, &error);
        engine::AnalyticsSink analytics;
        if (!store || !analytics.Open(folder / "events.jsonl", &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        analytics.KeepEvents(false);
        AutoplayedPark played;
        if (!played.Start(park, *store, analytics, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        for (int hour = 1; hour <= kHours; ++hour) {
            while (played.Seconds() < hour * 3600.0)
                played.Frame();
            state.counters["rss_" + std::to_string(hour) + "h_MB"] = ResidentMb();
        }
        state.counters["growth_MB"] =
            state.counters["rss_" + std::to_string(kHours) + "h_MB"] - state.counters["rss_1h_MB"];
        played.world.reset();
        store.reset();
    }
    std::filesystem::remove_all(folder);
}

// The on-disk store as the game uses it, timing each commit: a save outside a group, or a whole group (a
// sale): the time spent in the store from its start to its end, not the game's own work in between. The
// times go into 1 µs buckets, so memory stays flat however long.
class TimedStore final : public engine::ISaveStore {
public:
    explicit TimedStore(engine::SqliteSaveStore& inner) : _inner(inner), _buckets(kBuckets, 0) {}

    bool Exists(std::string_view key) const override { return _inner.Exists(key); }
    void BeginBatch() override {
        if (_depth == 0) _batchSpent = 0.0;
        const auto start = Clock::now();
        ++_depth;
        _inner.BeginBatch();
        _batchSpent += Since(start);
    }
    void EndBatch() override {
        const auto start = Clock::now();
        _inner.EndBatch();
        _batchSpent += Since(start);
        if (--_depth == 0) Count(_batchSpent);
    }
    void DeleteKey(std::string_view key) override {
        Timed([&] { _inner.DeleteKey(key); });
    }
    void DeleteAll() override {
        Timed([&] { _inner.DeleteAll(); });
    }
    std::optional<engine::SaveValue> Read(std::string_view key) const override { return _inner.Read(key); }
    std::vector<std::pair<std::string, engine::SaveValue>> Entries() const override {
        return _inner.Entries();
    }

    long long Commits() const { return _commits; }
    /// The time (µs) under which the given share of the commits took.
    double Percentile(double q) const {
        const long long wanted = static_cast<long long>(q * static_cast<double>(_commits));
        long long seen = 0;
        for (std::size_t i = 0; i < _buckets.size(); ++i)
            if ((seen += _buckets[i]) > wanted) return static_cast<double>(i + 1);
        return static_cast<double>(kBuckets);
    }
    double MaxMicros() const { return _max; }

protected:
    void Write(std::string_view key, const engine::SaveValue& v) override {
        enum class Raw : std::int32_t {};
        Timed([&] {
            switch (v.Type) {
            case engine::SaveValueType::Int:
                _inner.Save(key, v.Int);
                break;
            case engine::SaveValueType::Bool:
                _inner.Save(key, v.Int != 0);
                break;
            case engine::SaveValueType::Float:
                _inner.Save(key, v.Float);
                break;
            case engine::SaveValueType::Enum:
                _inner.SaveEnum(key, static_cast<Raw>(v.Int));
                break;
            case engine::SaveValueType::EnumList: {
                std::vector<Raw> list;
                for (std::int32_t i : v.List)
                    list.push_back(static_cast<Raw>(i));
                _inner.SaveEnumList(key, list);
                break;
            }
            case engine::SaveValueType::Unreadable:
                break;
            }
        });
    }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr std::size_t kBuckets = 20000;
    static double Since(Clock::time_point start) {
        return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    }
    template <class F> void Timed(F&& f) {
        const auto start = Clock::now();
        f();
        if (_depth == 0)
            Count(Since(start));
        else
            _batchSpent += Since(start);
    }
    void Count(double us) {
        ++_buckets[std::min(kBuckets - 1, static_cast<std::size_t>(us))];
        ++_commits;
        _max = std::max(_max, us);
    }
    engine::SqliteSaveStore& _inner;
    std::vector<long long> _buckets;
    long long _commits = 0;
    double _max = 0.0;
    int _depth = 0;
    double _batchSpent = 0.0; ///< µs spent in the store since the open group began
};

// A park played to its end by the autoplayer on the save on disk, as the program plays it (the running
// clock stamped with the saves): what each commit costs.
void GameCommits(benchmark::State& state, game::GameType park) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zoo-bench-commits-" + std::to_string(::getpid()));
    for (auto _ : state) {
        std::filesystem::remove_all(folder);
        std::string error;
        std::unique_ptr<engine::SqliteSaveStore> store = engine::SqliteSaveStore::Open(folder, &error);
        if (!store) {
            state.SkipWithError(error.c_str());
            return;
        }
        TimedStore timed(*store);
        timed.SetRunningClock("LastRunning", [] {
            return static_cast<std::int32_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                                 std::chrono::steady_clock::now().time_since_epoch())
                                                 .count());
        });
        engine::AnalyticsSink analytics;
        AutoplayedPark played;
        if (!played.Start(park, timed, analytics, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        while (played.Seconds() < 2400.0) {
            played.Frame();
            timed.CommitMended();
            store->Retry();
        }
        state.counters["commits"] = static_cast<double>(timed.Commits());
        state.counters["median_us"] = timed.Percentile(0.5);
        state.counters["p99_us"] = timed.Percentile(0.99);
        state.counters["max_us"] = timed.MaxMicros();
        played.world.reset();
    }
    std::filesystem::remove_all(folder);
}

} // namespace

BENCHMARK_CAPTURE(GameCommits, Game, game::GameType::Default)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(GameCommits, GameDinosaurs, game::GameType::Dinosaurs)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(LongRun, Game, game::GameType::Default)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(LongRun, GameDinosaurs, game::GameType::Dinosaurs)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_MAIN();

// Save latency of the on-disk store with its durable settings (WAL, synchronous=NORMAL), on a real file.
// The game saves on every wallet change, so a Save must fit well inside a frame: median and 99th percentile
// are reported as counters (microseconds).
#include "engine/platform/SqliteSaveStore.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct TempFolder {
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zoo-bench-save-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        Path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(Path, ec);
    }
    std::filesystem::path Path;
};

void Report(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) {
        return micros[std::min(micros.size() - 1, static_cast<size_t>(q * micros.size()))];
    };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
    // Slow outliers are the WAL checkpoints (every ~1000 pages), the only writes that wait for the disk.
    state.counters["over_1ms"] =
        static_cast<double>(micros.end() - std::upper_bound(micros.begin(), micros.end(), 1000.0));
}

// One key overwritten again and again: the wallet.
void BM_SaveIntSameKey(benchmark::State& state) {
    TempFolder dir;
    auto store = engine::SqliteSaveStore::Open(dir.Path, nullptr);
    if (!store) {
        state.SkipWithError("cannot open the store");
        return;
    }
    std::vector<double> micros;
    int32_t amount = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        store->Save("MoneyCounterAmountDollar", amount++);
        auto elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(elapsed);
        micros.push_back(elapsed * 1e6);
    }
    Report(state, micros);
}
BENCHMARK(BM_SaveIntSameKey)->UseManualTime()->Iterations(20000)->Unit(benchmark::kMicrosecond);

// Many keys and a list, as a room's counts and the game loop's queues are written.
void BM_SaveMixedKeys(benchmark::State& state) {
    TempFolder dir;
    auto store = engine::SqliteSaveStore::Open(dir.Path, nullptr);
    if (!store) {
        state.SkipWithError("cannot open the store");
        return;
    }
    enum class Target : int32_t { A, B, C };
    std::vector<Target> queue(40, Target::B);
    std::vector<std::string> keys;
    for (int i = 0; i < 200; ++i)
        keys.push_back("Room" + std::to_string(i) + "_animals_Fox");
    std::vector<double> micros;
    size_t i = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (i % 4 == 0)
            store->SaveEnumList("GameLoop_CurrentTargetsQueue", queue);
        else
            store->Save(keys[i % keys.size()], static_cast<int32_t>(i));
        auto elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(elapsed);
        micros.push_back(elapsed * 1e6);
        ++i;
    }
    Report(state, micros);
}
BENCHMARK(BM_SaveMixedKeys)->UseManualTime()->Iterations(20000)->Unit(benchmark::kMicrosecond);

// A sale: the room's count and the desk's cash in one commit.
void BM_SaveSaleBatch(benchmark::State& state) {
    TempFolder dir;
    auto store = engine::SqliteSaveStore::Open(dir.Path, nullptr);
    if (!store) {
        state.SkipWithError("cannot open the store");
        return;
    }
    std::vector<double> micros;
    int32_t n = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        {
            engine::SaveBatch sale(store.get());
            store->Save("FoxRoom_animals_Fox", n % 8);
            store->Save("cashier_main", n++);
        }
        auto elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(elapsed);
        micros.push_back(elapsed * 1e6);
    }
    Report(state, micros);
}
BENCHMARK(BM_SaveSaleBatch)->UseManualTime()->Iterations(20000)->Unit(benchmark::kMicrosecond);

// Loading at start-up: one key read.
void BM_LoadInt(benchmark::State& state) {
    TempFolder dir;
    auto store = engine::SqliteSaveStore::Open(dir.Path, nullptr);
    if (!store) {
        state.SkipWithError("cannot open the store");
        return;
    }
    store->Save("MoneyCounterAmountDollar", int32_t{5});
    for (auto _ : state)
        benchmark::DoNotOptimize(store->LoadInt("MoneyCounterAmountDollar"));
}
BENCHMARK(BM_LoadInt)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

// A thousand money objects sliding toward the keeper at once: the time per iteration is one frame (pull, idle
// off, the trigger pairs of the keeper's zones and the periodic zone checks). Target: at most 1 ms. A wallet
// change with its save: the cost of one Add on a wallet saved to SQLite.
#include "content/ModelLibrary.h"
#include "content/MoneyTemplates.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/SqliteSaveStore.h"
#include "game/Infrastructure/MoneyCounterProgress.h"
#include "game/MoneyCode/Money.h"
#include "game/MoneyCode/MoneyCounter.h"
#include "game/MoneyCode/MoneyObjectsData.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>

namespace {

game::MoneyCounter Wallet() {
    game::MoneyCounter w;
    w.CurrenciesData = {{game::CurrencyType::Dollar, 0, 0}, {game::CurrencyType::Diamond, 0, 0}};
    return w;
}

} // namespace

static void BM_ThousandMoneyFlyingToTheKeeper(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    game::MoneyCounter wallet = Wallet();
    content::ModelLibrary models; // no looks: the cost measured is the game's, not the builder's
    game::MoneyKind kind{"Coin", game::CurrencyType::Dollar, "", 0.05f}; // slow: they stay in flight
    game::MoneyCollectorSettings zones;
    zones.AttractRadius = 40.0f;
    zones.CollectRadius = 0.5f;
    {
        auto world = std::make_unique<engine::World>(3);
        auto& keeper = world->CreateObject("Keeper");
        content::MoneyTemplates::AddMoneyZones(keeper, wallet, zones);
        const engine::Template coin = content::MoneyTemplates::Money(kind, models, true);
        for (int i = 0; i < n; ++i) {
            // A sunflower spiral over a disc of 25 m: evenly spread, few coins touching.
            const float r = 25.0f * std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(n));
            const float a = static_cast<float>(i) * 2.39996f;
            world->Instantiate(coin, {r * std::cos(a), 0, r * std::sin(a)});
        }
        world->RunFrames(30, 1.0f / 60.0f); // all in the zone and pulled
        int attracted = 0;
        for (auto* m : world->Scenes().FindAll<game::Money>())
            attracted += m->Attracted() ? 1 : 0;
        state.counters["attracted"] = attracted;
        for (auto _ : state)
            world->RunFrames(1, 1.0f / 60.0f);
    }
}
BENCHMARK(BM_ThousandMoneyFlyingToTheKeeper)->Arg(1000)->Unit(benchmark::kMillisecond);

static void BM_WalletChangeWithItsSave(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "zoo_bench_wallet";
    std::filesystem::remove_all(dir);
    std::string error;
    auto store = engine::SqliteSaveStore::Open(dir, &error);
    if (!store) {
        state.SkipWithError(error.c_str());
        return;
    }
    game::MoneyCounter wallet = Wallet();
    game::MoneyCounterProgress progress(wallet);
    progress.SubscribeSaving(*store);
    for (auto _ : state)
        wallet.Add(1, game::CurrencyType::Dollar);
    progress.UnsubscribeSaving();
    store.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WalletChangeWithItsSave)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

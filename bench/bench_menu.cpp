// The upgrade menu in the zoo: the frame in which it opens (window shown, worker cards laid out, the
// interface laid out as the window draws it), and what one keeper upgrade purchase writes to the save
// store: the track's level and the wallet, nothing else.
#include "content/GameSetup.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Joystick.h"
#include "engine/platform/ISaveStore.h"
#include "engine/platform/MemorySaveStore.h"
#include "engine/ui/UISystem.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/Infrastructure/Settings.h"
#include "game/MoneyCode/MoneyCounter.h"
#include "game/Services/ServiceLocator.h"
#include "game/UI/Menu/Menu.h"
#include "game/UI/Menu/MenuOpener.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <string>

namespace {

// Builds a running zoo on an in-memory save, then times the frame that opens the upgrade menu and
// a single tap that buys the keeper's speed upgrade. Both benchmarks start from MenuZoo, which
// fills the save, starts the game and runs it briefly; its error text has to be checked before the
// game is touched. The store also logs the key of each write, and the purchase benchmark empties
// that log before a tap and reads it after.
constexpr float kFrame = 1.0f / 60.0f;
using game::GameTargetType;

// A memory store that remembers which keys were written.
class CountingStore final : public engine::ISaveStore {
public:
    std::vector<std::string> Written;
    bool Exists(std::string_view key) const override { return _values.Exists(key); }
    void DeleteKey(std::string_view key) override { _values.DeleteKey(key); }
    void DeleteAll() override { _values.DeleteAll(); }
    std::optional<engine::SaveValue> Read(std::string_view key) const override { return _values.Read(key); }
    std::vector<std::pair<std::string, engine::SaveValue>> Entries() const override {
        return _values.Entries();
    }

protected:
    // The key is logged first, then the value goes to the inner store that Read, Exists and
    // Entries answer from, so the game reads back what it saved. Deletions leave no entry in the
    // log.
    void Write(std::string_view key, const engine::SaveValue& value) override {
        Written.emplace_back(key);
        _values.Inject(key, value);
    }

private:
    engine::MemorySaveStore _values;
};

// The zoo past its first steps with the cashier's hiring current and a full wallet.
struct MenuZoo {
    // The store and the joystick are declared before the world, which is set up with pointers to
    // them: members are destroyed in reverse order, so they outlive it.
    CountingStore store;
    engine::Joystick joystick;
    std::unique_ptr<engine::World> world;
    std::string error;
    game::ParkSettings* park = nullptr;

    MenuZoo() {
        world = std::make_unique<engine::World>(3);
        content::Platform platform;
        platform.SaveStore = &store;
        platform.Joystick = &joystick;
        if (!content::RegisterScenes(*world, platform, &error)) return;
        park = &content::RunSettings(*world)->Game;
        std::vector<GameTargetType> queue = park->GameLoop.TargetsQueue;
        // Splits the queue at the cashier's target: for A, B, CashierAI, C the save gets
        // CashierAI, C as the current queue and A, B as passed. Were the target absent, the
        // current queue would be empty and every target passed.
        auto at = std::find(queue.begin(), queue.end(), GameTargetType::CashierAI);
        store.SaveEnum(game::GameLoop::CurrentTargetSaveKey, GameTargetType::CashierAI);
        store.SaveEnumList(game::GameLoop::CurrentTargetsQueueSaveKey,
                           std::vector<GameTargetType>(at, queue.end()));
        store.SaveEnumList(game::GameLoop::PassedTargetsSaveKey,
                           std::vector<GameTargetType>(queue.begin(), at));
        store.Save("MoneyCounterAmountDollar", std::int32_t{1000000});
        store.Save("MoneyCounterAmountDiamond", std::int32_t{0});
        content::StartGame(*world);
        world->RunFrames(30, kFrame);
    }
    game::Menu& Menu() { return *game::ServiceLocator::Get<game::Menu>(); }
    game::MenuOpener& Opener() { return *world->Scenes().FindAll<game::MenuOpener>().front(); }
};

void MenuOpenFrame(benchmark::State& state) {
    MenuZoo zoo;
    if (!zoo.error.empty()) {
        state.SkipWithError(zoo.error.c_str());
        return;
    }
    engine::UISystem& ui = engine::UISystem::Of(*zoo.world);
    double longest = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        zoo.Menu().Open();
        zoo.Opener().Opened.Raise();
        zoo.world->Step(kFrame);
        benchmark::DoNotOptimize(ui.Layout().size());
        longest = std::max(
            longest,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        // Closing, and the step that follows it, stay untimed and let the next iteration open a
        // closed menu again.
        state.PauseTiming();
        zoo.Menu().Close();
        zoo.world->Step(kFrame);
        state.ResumeTiming();
    }
    state.counters["longest_open_frame_ms"] = longest;
}
BENCHMARK(MenuOpenFrame)->Unit(benchmark::kMillisecond);

void KeeperUpgradePurchase(benchmark::State& state) {
    MenuZoo zoo;
    if (!zoo.error.empty()) {
        state.SkipWithError(zoo.error.c_str());
        return;
    }
    zoo.Menu().Open();
    engine::UISystem& ui = engine::UISystem::Of(*zoo.world);
    game::HeroUpgrade& speed = zoo.park->HeroUpgrades.Track(game::GameTargetType::HeroMoveSpeedUpgrade);
    std::set<std::string> keys;
    std::size_t writes = 0, purchases = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // At its last level the track is put back to 1, otherwise later taps would have nothing to
        // buy.
        if (speed.IsMaxLevel()) speed.SetLevel(1);
        game::MoneyCounter& wallet = zoo.park->MoneyCounter;
        if (wallet.Amount(game::CurrencyType::Dollar) < 100000)
            wallet.Add(1000000, game::CurrencyType::Dollar);
        const int level = speed.CurrentLevel;
        // Cleared after the level reset and the top-up, so that whatever those two wrote is not
        // counted as part of the purchase.
        zoo.store.Written.clear();
        state.ResumeTiming();
        ui.TapByName("MenuBuy.HeroMoveSpeedUpgrade");
        state.PauseTiming();
        // No frame runs between the tap and this check, so a purchase counts only if it finished
        // within the tap. The size adds up writes, a key written twice counting twice, while the
        // set keeps distinct keys.
        if (speed.CurrentLevel == level + 1) {
            ++purchases;
            writes += zoo.store.Written.size();
            keys.insert(zoo.store.Written.begin(), zoo.store.Written.end());
        }
        state.ResumeTiming();
    }
    // Besides the track's key only the wallet's currencies are written (the speed step is struck from the
    // queue early too, which writes the loop's three keys once).
    int others = 0;
    // Searching backwards from position 0 can match only at the start of the key, so rfind serves
    // as a prefix test.
    for (const std::string& k : keys)
        if (k != "HeroSpeedUpgrade" && k.rfind("MoneyCounterAmount", 0) != 0 && k.rfind("GameLoop_", 0) != 0)
            ++others;
    state.counters["keys_written_per_purchase"] = purchases ? static_cast<double>(writes) / purchases : 0;
    state.counters["other_keys_written"] = others;
}
BENCHMARK(KeeperUpgradePurchase)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

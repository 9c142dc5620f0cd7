// A seeded mutation loop over the saved game loop: whatever values the three keys hold, the loop that loads
// is one that can be played to its end.
#include "game/GameTestWorld.h"

#include "engine/platform/MemorySaveStore.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/Infrastructure/GameLoopProgress.h"

#include <algorithm>
#include <random>

using T = game::GameTargetType;

namespace {

// Draws a value for one key. Half of the draws are an integer, an unreadable value or a float; the
// other half have the shape asked for, a list of targets or a single one.
engine::SaveValue RandomValue(std::mt19937& rng, bool list) {
    // Gives -3 to 46, so negative numbers, zero and large numbers all turn up.
    auto target = [&rng] { return static_cast<int32_t>(rng() % 50) - 3; }; // some unknown, some None
    switch (rng() % 6) {
    case 0:
        return engine::SaveValue::MakeInt(target());
    case 1:
        return engine::SaveValue::MakeUnreadable("broken");
    case 2:
        return engine::SaveValue::MakeFloat(1.5f);
    default:
        if (!list) return engine::SaveValue::MakeEnum(target());
        // Between 0 and 11 entries. About two thirds are drawn from 1 to 8 alone, which makes
        // repeats frequent in the longer lists.
        std::vector<int32_t> values(rng() % 12);
        for (int32_t& v : values)
            v = rng() % 3 == 0 ? target() : static_cast<int32_t>(1 + rng() % 8);
        return engine::SaveValue::MakeEnumList(std::move(values));
    }
}

struct SaveFuzz : gametest::GameWorldFixture {};

} // namespace

TEST_F(SaveFuzz, AnySavedLoopLoadsPlayable) {
    // The fixed seed gives the same 500 rounds on every run, so the round number in a failure
    // trace is enough to find the case again.
    std::mt19937 rng(1224);
    for (int round = 0; round < 500; ++round) {
        SCOPED_TRACE(round);
        engine::MemorySaveStore store;
        // The current target is always present, but one time in four it is drawn as if it were a
        // list. The other two keys are each left out in about one round of eight.
        store.Inject(game::GameLoop::CurrentTargetSaveKey, RandomValue(rng, rng() % 4 == 0));
        if (rng() % 8) store.Inject(game::GameLoop::CurrentTargetsQueueSaveKey, RandomValue(rng, true));
        if (rng() % 8) store.Inject(game::GameLoop::PassedTargetsSaveKey, RandomValue(rng, true));
        game::GameLoop loop;
        loop.TargetsQueue = {T::FoxRoom,       T::CatchAnimal, T::SettleToFoxRoom, T::ShowCustomer,
                             T::FirstTakeCash, T::CashierAI,   T::WolfRoom,        T::HeroMoveSpeedUpgrade};
        game::GameLoopProgress progress(loop);
        progress.Load(store);

        // Each entry is searched for among those before it only; a find that stops at the end of
        // that prefix means there is no repeat.
        auto noNoneOrRepeats = [](const std::vector<T>& list) {
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (list[i] == T::None) return false;
                if (std::find(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(i), list[i]) !=
                    list.begin() + static_cast<std::ptrdiff_t>(i))
                    return false;
            }
            return true;
        };
        EXPECT_TRUE(noNoneOrRepeats(loop.CurrentTargetsQueue));
        EXPECT_TRUE(noNoneOrRepeats(loop.PassedTargets));
        // Queue and current target must agree: None with an empty queue, otherwise a target the
        // queue contains.
        if (loop.CurrentTargetsQueue.empty())
            EXPECT_EQ(loop.CurrentTargetType, T::None);
        else
            EXPECT_NE(std::find(loop.CurrentTargetsQueue.begin(), loop.CurrentTargetsQueue.end(),
                                loop.CurrentTargetType),
                      loop.CurrentTargetsQueue.end());

        // Played on, it finishes: one pass per queued target.
        bool finished = loop.CurrentTargetType == T::None;
        auto token = loop.Finished.Subscribe([&finished] { finished = true; });
        // The size is taken once, because each pass shortens the queue. Checked against the live
        // size, a queue of four would stop after two passes.
        for (std::size_t i = 0, n = loop.CurrentTargetsQueue.size(); i < n; ++i)
            loop.SetNextTarget();
        loop.Finished.Unsubscribe(token);
        EXPECT_TRUE(finished);
        EXPECT_EQ(loop.CurrentTargetType, T::None);
        // Drops this round's warnings so that they do not pile up over 500 rounds.
        logLines.clear();
    }
}

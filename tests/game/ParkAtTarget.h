#pragma once

#include "GameTestWorld.h"

#include "content/GameSetup.h"
#include "engine/input/Joystick.h"
#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/MemorySaveStore.h"
#include "engine/ui/UISystem.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/Infrastructure/Settings.h"
#include "game/UI/Menu/Menu.h"
#include "game/UI/Menu/MenuOpener.h"
#include "game/Units/HeroCode/Hero.h"
#include "game/Units/HeroCode/UpgradeVisualizers/HeroUpgradeVisualizer.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace gametest {

/// Saves a park's progress as if its loop stood at `current` of `queue` (every target before it passed),
/// with that many dollars and no diamonds. False when the queue does not hold `current`.
inline bool SaveProgressAt(engine::MemorySaveStore& store, const std::vector<game::GameTargetType>& queue,
                           game::GameTargetType current, int dollars) {
    auto at = std::find(queue.begin(), queue.end(), current);
    if (at == queue.end()) return false;
    store.SaveEnum(game::GameLoop::CurrentTargetSaveKey, current);
    store.SaveEnumList(game::GameLoop::CurrentTargetsQueueSaveKey,
                       std::vector<game::GameTargetType>(at, queue.end()));
    store.SaveEnumList(game::GameLoop::PassedTargetsSaveKey,
                       std::vector<game::GameTargetType>(queue.begin(), at));
    store.Save("MoneyCounterAmountDollar", dollars);
    store.Save("MoneyCounterAmountDiamond", 0);
    return true;
}

/// The zoo started with the loop at a target, money, and whatever the test put in the store before.
struct ParkAtTargetFixture : GameWorldFixture {
    engine::MemorySaveStore store;
    engine::AnalyticsSink analytics;
    engine::Joystick joystick;
    game::ParkSettings* park = nullptr;
    game::GameType parkType = game::GameType::Default; ///< the park Start opens

    /// `editQueue` may change the park's own queue before the progress is saved.
    void Start(game::GameTargetType current, int dollars,
               const std::function<void(std::vector<game::GameTargetType>&)>& editQueue = {}) {
        content::Platform platform;
        platform.SaveStore = &store;
        platform.Analytics = &analytics;
        platform.Joystick = &joystick;
        platform.GameType = parkType;
        std::string error;
        ASSERT_TRUE(content::RegisterScenes(world, platform, &error)) << error;
        park = &content::RunSettings(world)->Park(parkType);
        if (editQueue) editQueue(park->GameLoop.TargetsQueue);
        ASSERT_TRUE(SaveProgressAt(store, park->GameLoop.TargetsQueue, current, dollars))
            << "the queue has no " << game::ToString(current);
        content::StartGame(world);
        Step(5);
    }
    game::Menu& GetMenu() { return *game::ServiceLocator::Get<game::Menu>(); }
    game::MenuOpener& Opener() { return *world.Scenes().FindAll<game::MenuOpener>().front(); }
    engine::SceneObject& Keeper() { return world.Scenes().FindAll<game::Hero>().front()->Owner(); }
    bool Tap(const char* name) { return engine::UISystem::Of(world).TapByName(name); }
    // The keeper stepped on the spot and the menu opened.
    void OpenMenu() {
        for (game::IUpgradeVisualizer* v : Keeper().GetComponents<game::IUpgradeVisualizer>())
            v->SetMenuOpener(Opener());
        GetMenu().Open();
        Opener().Opened.Raise();
    }
    void Seconds(float s) { Step(static_cast<int>(s / Frame)); }
};

} // namespace gametest

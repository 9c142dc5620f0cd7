#pragma once

namespace engine {
class SceneObject;
}

namespace game {
class Menu;
struct ParkSettings;
class WorkerTypeToGameTargetData;
struct MoneyLackSettings;
class GameLoop;
} // namespace game

namespace content {

class GameContent;

/// The upgrade menu window and the menu spot. Button names are stable (input scripts and the autoplayer
/// tap them): "MenuClose", "MenuTab.Buy", "MenuTab.Upgrade", "MenuBuy.<target>" for keeper upgrades,
/// "MenuHire.<worker>" and "MenuLevel.<worker>" for workers.
struct MenuBuilder {
    /// Builds the window (hidden) on `object`, which becomes the menu service.
    static game::Menu& Build(engine::SceneObject& object, game::ParkSettings& park,
                             const game::WorkerTypeToGameTargetData& translator,
                             const game::MoneyLackSettings& lack);
    /// Makes the menu spot usable: its zone, fill, opener and the menu target with its world pointer.
    static void BuildMenuSpot(engine::SceneObject& spot, game::ParkSettings& park,
                              const game::WorkerTypeToGameTargetData& translator);
};

} // namespace content

#pragma once

#include "engine/core/Template.h"
#include "game/Types/GameType.h"

#include <string>

namespace engine {
class SceneObject;
}

namespace engine {
class Transform;
}

namespace game {
struct MoneyKind;
struct MoneyCollectorSettings;
class MoneyCounter;
class BuyZone;
class IBuyZoneSeller;
} // namespace game

namespace content {

class GameContent;
class ModelLibrary;

/// Templates and builders of everything money in the world. The library and kind are shared assets
/// that outlive every object built from the templates.
struct MoneyTemplates {
    /// A pick-up of that kind (notes, a coin, a diamond) that idles where it lies: collectable from its
    /// first frame, or (for drops) once its jump has landed.
    static engine::Template Money(const game::MoneyKind& kind, const ModelLibrary& models, bool collectable);
    /// One bundle of notes on a cash pile (worth nothing itself).
    static engine::Template CashBundle(const ModelLibrary& models, const std::string& model);

    /// How a buy zone is laid out on its object.
    struct BuyZoneLook {
        std::string PlaceName; ///< "BuyZone.FoxRoom": found by name (--list-places, scripts, autoplayer)
        float Diameter = 2.6f; ///< of the ring on the ground (the zone the keeper stands in)
        bool Disposable = false;
        game::IBuyZoneSeller* Seller = nullptr; ///< what sells through it (optional)
    };
    /// Makes `object` a buy zone of `park`'s wallet: a ring on the ground that swells while the keeper
    /// stands in it and a floating price disc whose green ring fills while he waits, flashing when the
    /// wallet is empty. The owner then calls Init with the price.
    /// The keeper's wide attract zone and narrow collect zone, as child objects "MoneyAttractZone" and
    /// "MoneyCollectZone", and the components that pull money in and credit it to `wallet`.
    static void AddMoneyZones(engine::SceneObject& keeper, game::MoneyCounter& wallet,
                              const game::MoneyCollectorSettings& settings);
    /// The HUD counters of dollars and diamonds in the top left corner of `hud` (a screen canvas).
    static void BuildMoneyCounters(engine::Transform& hud, game::MoneyCounter& wallet);

    static game::BuyZone& BuildBuyZone(engine::SceneObject& object, GameContent& content, game::GameType park,
                                       const BuyZoneLook& look);
};

} // namespace content

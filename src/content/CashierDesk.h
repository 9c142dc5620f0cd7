#pragma once

#include "engine/core/Math.h"
#include "game/MoneyCode/CashierDeskNames.h"
#include "game/Types/GameType.h"

#include <string>

namespace engine {
class Scene;
class SceneObject;
} // namespace engine

namespace game {
class Cashier;
struct CashierSettings;
} // namespace game

namespace content {

class GameContent;

namespace DeskNames = game::DeskNames;

/// How a desk is laid out on its object (local coordinates: customers queue toward -z, the keeper
/// serves from +z).
struct DeskLook {
    std::string PlaceName; ///< of the transfer zone, e.g. "Cashier.TransferZone"
    std::string Id;        ///< unique id: the key the desk's amount is saved under
    int QueueLength = 6;
    int PileSlots = 24;
    bool Small = false; ///< a room's own desk: a narrow counter, a short queue
};

/// Makes `object` a pay desk of `park`: the counter with its till and sign (model "CashierDesk"), the
/// pile of bundles on its table, the transfer zone the keeper stands in (a ring that swells while he
/// is in it), the worker's spot inside it and the visitors' queue in front.
game::Cashier& BuildCashierDesk(engine::SceneObject& object, GameContent& content,
                                const game::CashierSettings& settings, const DeskLook& look);

/// The park's main desk on its place, the entrance's spawn and destroy points with their destroyer
/// zones, and the customer and watcher spawners; hands the desk to the building. Call after the
/// building exists.
void BuildVisitors(engine::Scene& scene, GameContent& content, game::GameType park);

} // namespace content

#pragma once

#include "content/ModelLibrary.h"
#include "game/Types/GameType.h"

#include <string>

namespace engine {
class Scene;
}

namespace content {

class GameContent;

/// Builds the park of `park` into `scene` from its park.json: the sun and the camera, the grounds, the
/// fence round the park, paths, the building's wings (closed until the building opens them), the places
/// where rooms, the cashier, the menu spot and the ride stand go, the fenced wild areas, the scenery and
/// the keeper. Loads the park content on first use; bad content is logged as one line and nothing is built.
void BuildPark(engine::Scene& scene, GameContent& content, game::GameType park);

struct ParkPalette;

/// The park's palette as colour roles of its pieces' models ("@BuildingWall", "@Accent", ...).
ModelRoles PaletteRoles(const ParkPalette& palette);

/// The models the park's pieces are built from (pads, a closed wing's windows and door, the bus's road),
/// checked at start-up: "" or one line naming the file and field.
std::string CheckParkModels(const ModelLibrary& models);

/// Names of the objects later code finds in the park.
namespace ParkNames {
inline constexpr const char* Keeper = "Keeper";
inline constexpr const char* MainCamera = "Main Camera";
inline constexpr const char* Building = "Building"; ///< children: one per wing ("MainRoom", ...)
inline constexpr const char* WingClosed = "Closed"; ///< under a wing: its boarded-up look
inline constexpr const char* WingOpened = "Opened"; ///< under a wing: its open look
inline constexpr const char* Hud = "HUD";
inline constexpr const char* RoomPlaces = "RoomPlaces"; ///< children named after the room kind
inline constexpr const char* Cashier = "CashierPlace";
inline constexpr const char* MenuSpot = "MenuSpot";
inline constexpr const char* TransportStand = "TransportStand";
inline constexpr const char* WildAreas = "WildAreas"; ///< children named after the area
} // namespace ParkNames

} // namespace content

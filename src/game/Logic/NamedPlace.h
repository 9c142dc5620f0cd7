#pragma once

#include "engine/core/Component.h"

#include <string>

namespace game {

/// A place a player (and so an input script, a test or the autoplayer) finds by name: a wild area, a buy
/// zone, a room, a settle zone, the cashier, the menu spot, a stand. Names are stable and hold no spaces:
/// "<Kind>.<Id>", e.g. "WildArea.WestMeadow" or "BuyZone.FoxRoom".
class NamedPlace : public engine::Component {
public:
    std::string Name;
};

} // namespace game

#pragma once

#include "game/GameLoopCode/TypeTranslators/RoomSizeTypeToGameTargetData.h"
#include "game/GameLoopCode/TypeTranslators/RoomTypeToGameTargetData.h"
#include "game/GameLoopCode/TypeTranslators/WorkerTypeToGameTargetData.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace game {

/// Reads the rows of the translator tables from content JSON lists such as
///     [{"RoomType": "FoxRoom", "GameTargetType": "FoxRoom"}, ...]
///     [{"GameTargetType": "CashierAI", "WorkerType": "Cashier", "Upgrade": false}, ...]
/// Each Read returns an empty string on success, or one line naming `where`, the row, the field and what
/// was expected; `out` is then left unchanged.
class TypeTranslatorsJson {
public:
    static std::string Read(const nlohmann::json& rows, const std::string& where,
                            RoomTypeToGameTargetData& out);
    static std::string Read(const nlohmann::json& rows, const std::string& where,
                            RoomSizeTypeToGameTargetData& out);
    static std::string Read(const nlohmann::json& rows, const std::string& where,
                            WorkerTypeToGameTargetData& out);
};

} // namespace game

#pragma once

#include "game/Settings/FadeSettings.h"
#include "game/Settings/JumpSettings.h"
#include "game/Settings/MoveSettings.h"
#include "game/Settings/OffsetSettings.h"
#include "game/Settings/PunchScaleSettings.h"
#include "game/Settings/ScaleSettings.h"
#include "game/Settings/UniformScaleSettings.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace game {

/// Reads the motion records from content JSON objects such as
///     {"Duration": 0.3, "Ease": "OutBack"}   {"Scale": [1.2, 1.2, 1.2], "Duration": 0.2}
/// A field that is absent keeps the record's default. Each Read returns an empty string on success, or
/// one line naming `where`, the field and what was expected; `out` is then left unchanged.
class MotionSettingsJson {
public:
    static std::string Read(const nlohmann::json& j, const std::string& where, MoveSettings& out);
    static std::string Read(const nlohmann::json& j, const std::string& where, JumpSettings& out);
    static std::string Read(const nlohmann::json& j, const std::string& where, ScaleSettings& out);
    static std::string Read(const nlohmann::json& j, const std::string& where, UniformScaleSettings& out);
    static std::string Read(const nlohmann::json& j, const std::string& where, PunchScaleSettings& out);
    static std::string Read(const nlohmann::json& j, const std::string& where, FadeSettings& out);
    static std::string Read(const nlohmann::json& j, const std::string& where, OffsetSettings& out);
};

} // namespace game

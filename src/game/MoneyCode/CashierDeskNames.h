#pragma once

namespace game {

/// Names of a pay desk's parts, which the desk's builder gives them and code and scripts find them by.
namespace DeskNames {
inline constexpr const char* TransferZone = "TransferZone";
inline constexpr const char* QueuePoints = "QueuePoints";
inline constexpr const char* WorkerPoint = "WorkerPoint";
inline constexpr const char* Pile = "Pile";
} // namespace DeskNames

} // namespace game

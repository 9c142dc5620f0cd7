#pragma once

#include "game/Types/EnumNames.h"

#include <cstdint>

namespace game {

/// The kinds of hired workers. The names are parts of save keys and the integers are stored; the values
/// do not start at 0 on purpose.
enum class WorkerType : std::int32_t {
    Cashier = 3,
    CatcherMainRoom = 4,
    CatcherLeftRoom = 5,
    CatcherRightRoom = 6,
};

inline constexpr int WorkerTypeCount = 4;

template <> struct EnumNames<WorkerType> {
    static constexpr EnumNameTable<WorkerType, WorkerTypeCount> Table{
        3, {"Cashier", "CatcherMainRoom", "CatcherLeftRoom", "CatcherRightRoom"}};
};

} // namespace game

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

/// The kinds of hired workers. The names are parts of save keys and the integers are stored; the values
/// do not start at 0 on purpose.
enum class WorkerType : std::int32_t {
    Cashier = 3,
    CatcherMainRoom = 4,
    CatcherLeftRoom = 5,
    CatcherRightRoom = 6,
};

/// The enumerator's name ("Cashier"); "" for a value that is not an enumerator.
constexpr std::string_view ToString(WorkerType type) {
    switch (type) {
    case WorkerType::Cashier:
        return "Cashier";
    case WorkerType::CatcherMainRoom:
        return "CatcherMainRoom";
    case WorkerType::CatcherLeftRoom:
        return "CatcherLeftRoom";
    case WorkerType::CatcherRightRoom:
        return "CatcherRightRoom";
    }
    return "";
}

/// The enumerator of that name, or nothing.
constexpr std::optional<WorkerType> ParseWorkerType(std::string_view name) {
    for (auto t : {WorkerType::Cashier, WorkerType::CatcherMainRoom, WorkerType::CatcherLeftRoom,
                   WorkerType::CatcherRightRoom})
        if (ToString(t) == name) return t;
    return std::nullopt;
}

} // namespace game

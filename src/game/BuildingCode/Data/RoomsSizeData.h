#pragma once

#include "game/Types/AnimalRoomType.h"

#include <vector>

namespace game {

/// One size of a room kind and the price of growing to it.
struct RoomSizeData {
    int Size = 1; ///< how many animals the room holds
    int Cost = 0; ///< the price of growing to this size (never asked for the first size)
};

/// The sizes of one room kind, in growing order; the first is the start size.
struct AnimalRoomSizeData {
    AnimalRoomType RoomType = AnimalRoomType::FoxRoom;
    std::vector<RoomSizeData> Data;

    /// The first entry of that size, or nullptr.
    const RoomSizeData* GetRoomSizeData(int size) const {
        for (const RoomSizeData& d : Data)
            if (d.Size == size) return &d;
        return nullptr;
    }
    /// The entry after the one of that size, or nullptr (the largest size, or a size not listed).
    const RoomSizeData* GetNextRoomSizeData(int size) const {
        for (std::size_t i = 0; i + 1 < Data.size(); ++i)
            if (Data[i].Size == size) return &Data[i + 1];
        return nullptr;
    }
    int GetMaxSize() const {
        int max = 0;
        for (const RoomSizeData& d : Data)
            max = d.Size > max ? d.Size : max;
        return max;
    }
    int GetStartSize() const { return Data.empty() ? 0 : Data.front().Size; }
};

/// The size lists of every room kind.
struct RoomsSizeData {
    std::vector<AnimalRoomSizeData> Data;

    /// The first entry of that kind, or nullptr.
    const AnimalRoomSizeData* GetAnimalRoomSizeData(AnimalRoomType type) const {
        for (const AnimalRoomSizeData& d : Data)
            if (d.RoomType == type) return &d;
        return nullptr;
    }
};

} // namespace game

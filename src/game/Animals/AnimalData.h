#pragma once

#include "engine/core/Template.h"
#include "engine/ui/Color.h"
#include "game/Types/AnimalRoomType.h"
#include "game/Types/AnimalType.h"

#include <algorithm>
#include <string>
#include <vector>

namespace game {

class OpenedAnimalsData;

/// The picture of a kind in the interface (a wish bubble): a symbol and its colour.
struct AnimalIcon {
    AnimalType Type = AnimalType::Fox;
    std::string Icon;
    engine::Color Tint{1, 1, 1, 1};
};

struct AnimalIconsData {
    std::vector<AnimalIcon> AnimalIcons;
    /// The icon of the first record of that kind; a kind without one is a content error (checked when
    /// the content is read), so this never fails at run time.
    const AnimalIcon& GetIcon(AnimalType type) const;
};

/// The colour variants of a kind: each one repaints the body parts that use the kind's coat colour.
struct AnimalTypeColors {
    AnimalType Type = AnimalType::Fox;
    std::vector<engine::Color> Materials;
};

struct ColoredAnimalsData {
    std::vector<AnimalTypeColors> Data;
    bool HasDifferentColors(AnimalType type) const {
        return std::any_of(Data.begin(), Data.end(), [type](const AnimalTypeColors& c) {
            return c.Type == type && !c.Materials.empty();
        });
    }
    /// A variant chosen uniformly at random; only after HasDifferentColors said yes.
    engine::Color GetRandomColorMaterial(AnimalType type) const;
};

/// Which room kinds sell their animals and which are for watching.
struct AnimalRoomsInteractionData {
    std::vector<AnimalRoomType> SaleRooms;
    std::vector<AnimalRoomType> WatchingRooms;
    bool IsSaleRoom(AnimalRoomType type) const {
        return std::find(SaleRooms.begin(), SaleRooms.end(), type) != SaleRooms.end();
    }
    bool IsWatchingRoom(AnimalRoomType type) const {
        return std::find(WatchingRooms.begin(), WatchingRooms.end(), type) != WatchingRooms.end();
    }
};

struct AnimalTemplateWithType {
    AnimalType Type = AnimalType::Fox;
    engine::Template Template;
};

/// The templates that re-create carried and settled animals from saves.
struct BringingAnimalsData {
    std::vector<AnimalTemplateWithType> AnimalTemplates;
    const OpenedAnimalsData* OpenedAnimals = nullptr;
    /// The template of the first record of that kind, or nullptr.
    const engine::Template* GetAnimalTemplate(AnimalType type) const {
        for (const auto& r : AnimalTemplates)
            if (r.Type == type) return &r.Template;
        return nullptr;
    }
};

} // namespace game

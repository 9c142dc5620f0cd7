#pragma once

#include "game/Animals/AnimalData.h"

namespace game {

/// The wild-animal template of each kind.
struct WildAnimalsData {
    std::vector<AnimalTemplateWithType> Animals;
    /// The first record of that kind, or nullptr.
    const AnimalTemplateWithType* GetAnimal(AnimalType type) const {
        for (const auto& r : Animals)
            if (r.Type == type) return &r;
        return nullptr;
    }
};

} // namespace game

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Types/AnimalRoomType.h"
#include "game/Types/AnimalType.h"

#include <functional>
#include <optional>

namespace engine {
class Transform;
}

namespace game {

/// The bubble over a customer's head with a small picture of the animal it wants: the first kind its
/// room holds.
class CustomerTargetAnimalVisualizer : public engine::Component {
public:
    /// `firstKind` names a room's first kind; `buildIcon` puts that kind's picture under the bubble.
    void Setup(engine::Transform& bubble, std::function<std::optional<AnimalType>(AnimalRoomType)> firstKind,
               std::function<void(engine::Transform&, AnimalType)> buildIcon);

    void SetIcon(AnimalRoomType roomType);
    void Hide();
    /// The kind shown, if any.
    std::optional<AnimalType> Shown() const { return _shown; }

private:
    engine::Ref<engine::Transform> _bubble;
    std::function<std::optional<AnimalType>(AnimalRoomType)> _firstKind;
    std::function<void(engine::Transform&, AnimalType)> _buildIcon;
    std::optional<AnimalType> _shown;
};

} // namespace game

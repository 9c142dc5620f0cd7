/*
 * Switches a bubble on with a picture of a room's first animal kind, or off when there is none.
 * Setup has to come first: without a bubble or firstKind, SetIcon changes nothing.
 */
#include "game/Units/AI/Customer/CustomerTargetAnimalVisualizer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace game {

void CustomerTargetAnimalVisualizer::Setup(engine::Transform& bubble,
                                           std::function<std::optional<AnimalType>(AnimalRoomType)> firstKind,
                                           std::function<void(engine::Transform&, AnimalType)> buildIcon) {
    _bubble = bubble;
    _firstKind = std::move(firstKind);
    _buildIcon = std::move(buildIcon);
}

void CustomerTargetAnimalVisualizer::SetIcon(AnimalRoomType roomType) {
    engine::Transform* bubble = _bubble.Get();
    if (!bubble || !_firstKind) return;
    _shown = _firstKind(roomType);
    if (!_shown) {
        bubble->Owner().SetActive(false);
        return;
    }
    bubble->Owner().SetActive(true);
    if (_buildIcon) _buildIcon(*bubble, *_shown);
}

// Leaves _shown as it is, so Shown still names the last kind after the bubble is hidden.
void CustomerTargetAnimalVisualizer::Hide() {
    if (engine::Transform* bubble = _bubble.Get()) bubble->Owner().SetActive(false);
}

} // namespace game

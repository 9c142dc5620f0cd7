#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <optional>
#include <vector>

namespace engine {
class ISaveStore;
class SceneObject;
} // namespace engine

namespace game {

class AnimalRoom;

/// Shows a room as a mystery (a crate with a question mark) until the first animal is settled in it, and
/// with its normal look from then on. One save key for every room: once any room has had an animal,
/// every room shows its normal look from the next start on.
class UnknownAnimalRoomVisualizer : public engine::Component {
public:
    static constexpr const char* SaveKey = "UnknownAnimalRoomVisualizer";

    // Set up by the template before the object wakes.
    engine::Ref<AnimalRoom> _animalRoom;
    std::vector<engine::Ref<engine::SceneObject>> _openedUniqObjs;
    std::vector<engine::Ref<engine::SceneObject>> _closedUniqObjs;
    engine::ISaveStore* _store = nullptr;

    bool NormalShown() const { return _isNormalIcon.value_or(false); }

    void Start() override;
    void OnDestroy() override;

private:
    void ShowNormal();
    void ShowUnknown();

    std::optional<bool> _isNormalIcon;
    engine::EventToken _settled;
    bool _subscribed = false;
};

} // namespace game

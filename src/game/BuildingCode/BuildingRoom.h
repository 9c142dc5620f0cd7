#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Settings/PunchScaleSettings.h"
#include "game/Types/BuildingRoomType.h"

#include <string>

namespace engine {
class ISaveStore;
class ParticleEffect;
class SceneObject;
} // namespace engine

namespace game {

class BuyPlace;
class NavMeshService;
class SfxPlayService;

/// A wing of the building. An openable wing is closed until its buy place is paid; its open state is
/// saved under "building_room_{Type}" at every start and when it opens. Exactly one of the open and
/// closed looks is active. A wing that is not openable (the main wing) neither reads nor writes its key.
class BuildingRoom : public engine::Component {
public:
    static constexpr const char* SaveKeyFormat = "building_room_";

    BuildingRoomType Type = BuildingRoomType::MainRoom;

    // Set up by the template before the object wakes.
    engine::ISaveStore* _store = nullptr;
    bool _openable = true;
    engine::Ref<engine::SceneObject> _openedRoom;
    engine::Ref<engine::SceneObject> _closedRoom;
    engine::Ref<engine::ParticleEffect> _openVfx;
    PunchScaleSettings _punchScaleSettings;
    engine::Ref<BuyPlace> _buyPlace; ///< the place that sells this wing

    std::string SaveKey() const { return SaveKeyFormat + std::string(ToString(Type)); }
    bool IsOpen() const { return _isOpen; }
    bool Openable() const { return _openable; }

    /// Confetti, the open effect and a shake, then the wing opens and the walkable area is rebuilt
    /// without its front wall, so walkers find their way in. Called when its buy place is paid.
    void OnBought();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Open();
    void Close();

    bool _isOpen = false;
    SfxPlayService* _sfx = nullptr;
    NavMeshService* _navMeshService = nullptr;
    engine::EventToken _bought;
};

} // namespace game

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/BuildingCode/Data/RoomsSizeData.h"
#include "game/Settings/PunchScaleSettings.h"
#include "game/Settings/ScaleSettings.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class ISaveStore;
class SceneObject;
class Transform;
} // namespace engine

namespace game {

class AnimalRoom;
class Point;

/// What a room shows at one size: its look (fence, floor, props) and the settle places the size adds.
struct RoomOpeningContent {
    int Size = 0;
    std::vector<engine::Ref<engine::SceneObject>> Objects;
    std::vector<engine::Ref<Point>> Points;
};

/// Motion of a room's growth and the size lists of every room kind; shared by every room of a park.
struct AnimalRoomScalerSettings {
    ScaleSettings SpawnScaleSettings; ///< its Scale is the room's local scale on creation
    PunchScaleSettings AnimalsCounterPunchScaleSettings;
    PunchScaleSettings PlatformPunchScaleSettings;
    const RoomsSizeData* SizeData = nullptr;
};

/// Owns a room's size (how many animals it holds), saves it under "{RoomType}_size", and shows the
/// content of each size: growing switches the new look on with a punch, adds its settle places, then the
/// navigation mesh is rebuilt and a waiting leader is served again.
class AnimalRoomScaler : public engine::Component {
public:
    static constexpr const char* SaveKeySuffix = "_size";

    int Size = 0;

    // Set up by the template before the object wakes.
    engine::Ref<AnimalRoom> _animalRoom;
    engine::Ref<engine::Transform> _animalsCounter;
    bool _hasOpeningContent = false;
    std::vector<RoomOpeningContent> _openingContent;
    const AnimalRoomScalerSettings* _settings = nullptr;
    engine::ISaveStore* _store = nullptr;

    /// (settled animals, new size), raised when the room grows.
    engine::Event<int, int> SizeChanged;

    std::string SaveKey() const;
    /// The size list of the room's kind, or nullptr.
    const AnimalRoomSizeData* RoomSizes() const;
    bool IsSizeMaxed() const;

    /// Sets the spawn scale at once, loads the saved size (or the kind's first size) and opens the
    /// content of every size up to it; then calls `onComplete`.
    void ScaleToStartSize(const std::function<void()>& onComplete = {});
    /// Grows the room to `newSizeData.Size`.
    void IncreaseSize(const RoomSizeData& newSizeData);

    void OnDestroy() override;

private:
    void OpenContent(int size);
};

} // namespace game

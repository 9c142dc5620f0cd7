#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/routine/Routine.h"
#include "game/Extensions/Range.h"

namespace game {

class Garbage;

/// Makes garbage from a template: where asked, or always at one fixed spot, or at a fixed height.
/// With DropsOverTime it also leaves a piece by itself while it is switched on (a settled animal's mess):
/// DropDelay after its drop place was last clean, and never while a piece still lies there.
class GarbageFactory : public engine::Component {
public:
    engine::Template GarbageTemplate;
    bool DropsOverTime = false;
    Range DropDelay{60.0f, 120.0f};           ///< seconds before a piece is left, drawn from Min to Max
    engine::Ref<engine::Transform> DropPlace; ///< where the pieces are left (its own place when empty)
    engine::Vector3 DropOffset{0};            ///< from the place, in its frame
    float DropSpread = 0.8f; ///< pieces land up to this far either side of place + offset, along its x
    bool HasStaticPosition = false;
    engine::Vector3 StaticPosition{0};
    bool HasStaticPositionY = false;
    float StaticPositionY = 0.0f;

    /// The position garbage made for `spawnPosition` lands at.
    engine::Vector3 SpawnPosition(const engine::Vector3& spawnPosition) const;
    /// Creates one piece of garbage (null if the template makes none).
    Garbage* Create(const engine::Vector3& spawnPosition);
    /// The piece it left by itself and that still lies there.
    Garbage* Dropped() const { return _dropped.Get(); }

    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine DropRoutine();
    engine::Vector3 DropCenter() const;
    bool PlaceIsLittered(const engine::Vector3& place);
    engine::Ref<Garbage> _dropped;
    // Its own draws: litter that comes and goes leaves the park's shared random sequence (wild animals,
    // visitors) as it would be without it.
    engine::RandomGenerator _random;
};

} // namespace game

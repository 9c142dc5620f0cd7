#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Bounds.h"
#include "game/Animals/Animal.h"
#include "game/Types/CustomerMoveType.h"

#include <optional>

namespace engine {
class Animator;
class ParticleEffect;
class SceneObject;
class Transform;
} // namespace engine

namespace game {

class AnimalRoom;
struct SettledAnimalSettings;

/// The part of an animal that lives in a room. Every animal template carries it switched off beside its
/// wild part; the settler switches it on when the animal lands. It wanders inside its room's area at its
/// own pace, can be promised to a visitor (then it stands still) and is taken away carried, led or
/// ridden, as MoveType says.
class SettledAnimal : public Animal {
public:
    /// Set up by the template before the object wakes.
    struct References {
        const SettledAnimalSettings* Settings = nullptr;
        float Speed = 1.2f;
        bool CanMove = true;
        CustomerMoveType MoveType = CustomerMoveType::InHands;
        engine::Vector3 RiderOffset{0};
        engine::Transform* SeatParent = nullptr;
        engine::ParticleEffect* ShinyVfx = nullptr;
        /// An optional second look for life in the room, each with its own animation.
        engine::SceneObject* DefaultModel = nullptr;
        engine::Animator* DefaultModelAnimator = nullptr;
        engine::SceneObject* SettledModel = nullptr;
        engine::Animator* SettledModelAnimator = nullptr;
    };
    void SetReferences(const References& references);

    bool Available() const { return _available; }
    bool HasOwner() const { return _hasOwner; }
    bool Bought() const { return _bought; }
    game::AnimalRoom* AnimalRoom() const { return _animalRoom.Get(); }
    CustomerMoveType MoveType() const { return _refs.MoveType; }
    const engine::Vector3& RiderOffset() const { return _refs.RiderOffset; }
    engine::Transform* SeatParent() const { return _seatParent.Get(); }
    bool CanMove() const { return _refs.CanMove; }
    /// The area it wanders in (given by Settle).
    const engine::Bounds& ZoneSize() const { return _zoneSize; }
    bool ShowsSettledModel() const { return _settledModelShown; }

    /// Makes it a living room animal of `room`: wandering in `zoneSize` (unless it cannot move), sparkle
    /// off, room look on; its mess lands at `dropPlace` (the room's gate) when one is given. The room comes
    /// as a ref since rooms are a layer above animals.
    void Settle(const engine::Bounds& zoneSize, engine::Ref<game::AnimalRoom> room,
                engine::Transform* dropPlace);
    /// Promised to a visitor: every routine stops (it wanders no more).
    void SetOwner();
    /// Taken by a visitor into the hands: stops, gives back its settle place, default look again.
    void OnPickUp() override;
    /// Led away by a visitor.
    void OnPickUp(engine::Transform& leader, float followSpeed, bool spacedFollowers,
                  Point& followPoint) override;
    void OnCustomerTake() { _bought = true; }
    /// Forces the running pose on or off while it is led or ridden.
    void SetRunAnimation(bool runAnimation) { _runAnimation = runAnimation; }
    void UpdateRunAnimationState() override;

    /// A wandering destination inside the area (at most 21 draws).
    engine::Vector3 RandomDestination() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

protected:
    engine::Routine ChangeRandomPositionRoutine() override;

private:
    void ChangeModel(bool settled);

    References _refs;
    engine::Ref<engine::Transform> _seatParent;
    engine::Ref<engine::ParticleEffect> _shinyVfx;
    engine::Ref<engine::SceneObject> _defaultModel, _settledModel;
    engine::Ref<engine::Animator> _defaultModelAnimator, _settledModelAnimator;
    engine::Ref<game::AnimalRoom> _animalRoom;
    engine::Bounds _zoneSize;
    std::optional<bool> _runAnimation;
    bool _available = false;
    bool _hasOwner = false;
    bool _bought = false;
    bool _isFirstChangePosition = true;
    bool _settledModelShown = false;
};

} // namespace game

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/Units/HeroCode/IReturnTransport.h"

#include <optional>

namespace engine {
class NavMeshAgent;
class Transform;
} // namespace engine

namespace game {

class CoroutineService;
class UnitAnimator;

/// The ride that runs back to its stand on its own when a ride is over: it is dropped where the keeper
/// fell off, waits a moment and trots home along the navigation mesh, then vanishes (the stand shows its
/// parked ride again). With no complete path home it vanishes at once.
class ReturnTransport : public engine::Component, public IReturnTransport {
public:
    void Setup(float moveDelay, engine::NavMeshAgent& agent, UnitAnimator* animator);

    void SetMoveTarget(const engine::Vector3& targetPosition,
                       const engine::Quaternion& startRotation) override;
    bool Returning() const { return _targetPosition.has_value() || static_cast<bool>(_delay); }

    void Awake() override;
    void Update() override;

private:
    void StartMoving();
    void Finish();
    bool MovementComplete() const;

    float _moveDelay = 1.0f;
    engine::Ref<engine::NavMeshAgent> _agent;
    engine::Ref<UnitAnimator> _animator;
    engine::Ref<CoroutineService> _coroutines;
    bool _firstTime = true;
    bool _lastStatus = false;
    std::optional<engine::Vector3> _targetPosition;
    engine::Vector3 _requested{0};
    engine::Ref<engine::Transform> _defaultParent;
    engine::Vector3 _defaultLocalPosition{0};
    engine::Quaternion _defaultRotation{1, 0, 0, 0};
    engine::RoutineHandle _delay;
};

} // namespace game

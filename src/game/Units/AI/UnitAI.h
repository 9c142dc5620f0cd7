#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/MoneyCode/IDeskWorker.h"
#include "game/Units/AI/StateMachineCode/StateMachine.h"

#include <functional>
#include <optional>

namespace engine {
class NavMeshAgent;
class Transform;
} // namespace engine

namespace game {

class Point;
class UnitAnimator;
struct ModelsStyleSettings;
struct UnitModelsData;

/// A computer-driven person (visitor or worker): walks its navigation agent, reports each arrival once,
/// shows one of two model styles, and can be marked for removal by a units-destroyer zone.
class UnitAI : public StateMachine, public IDeskWorker {
public:
    /// What the template wires in.
    struct References {
        engine::Transform* DefaultModel = nullptr;
        bool HasSecondModel = false;
        engine::Transform* SecondModel = nullptr;    ///< used only with HasSecondModel
        UnitAnimator* SecondModelAnimator = nullptr; ///< used only with HasSecondModel
        game::ModelsStyleSettings* ModelsStyleSettings = nullptr;
        const game::UnitModelsData* UnitModelsData =
            nullptr; ///< second-model templates when HasSecondModel is false
    };
    void SetReferences(const References& refs);

    /// Raised once per arrival, on the frame movement becomes complete, with the ordered target.
    engine::Event<const engine::Vector3&> MoveCompleted;

    bool Destroyable() const { return _destroyable; }
    /// The animation driver of the model shown now.
    UnitAnimator* GetUnitAnimator() const { return _unitAnimator.Get(); }
    /// The model shown now.
    engine::Transform* Model() const { return _model.Get(); }
    engine::NavMeshAgent* Agent() const { return _agent.Get(); }
    engine::Vector3 SpawnPosition() const { return _spawnPosition; }
    /// The point last walked to with MoveToPoint.
    Point* LastPoint() const { return _point.Get(); }
    /// The destination of a move that has not been reported yet.
    const std::optional<engine::Vector3>& TargetPosition() const { return _targetPosition; }

    /// Finds the agent and animation driver, records the stopping distance and position, makes the second
    /// model when none is authored and shows the current style. Concrete units call it from their Init.
    virtual void Init();

    void MoveTo(const engine::Vector3& position);
    /// Takes the point and walks to the nearest navigation-mesh position to it.
    void MoveToPoint(Point& point);
    void StopMovement();
    void SetStoppingDistance(float distance);
    void ResetStoppingDistance();
    bool IsMovementCompleted() const;
    /// Turns the unit to the given Euler angles; the base does nothing (visitors tween).
    virtual void Rotate(const engine::Vector3& eulerAngles, std::function<void()> onComplete = {});

    void SetDestroyable() { _destroyable = true; }
    /// Stops, disables the agent and removes the unit's object (at the end of the frame).
    virtual void Destroy();
    /// Whether the unit counts as serving the cashier desk while it stands in the transfer zone (the
    /// cashier worker does).
    bool ServesCashier() const override { return false; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    /// The arrival check of one frame (skipped without an agent).
    void CheckArrival();
    void ApplyModelStyle();

private:
    void CreateSecondModel();

    engine::Ref<engine::Transform> _defaultModel;
    bool _hasSecondModel = false;
    engine::Ref<engine::Transform> _secondModel;
    engine::Ref<UnitAnimator> _secondModelAnimator;
    ModelsStyleSettings* _modelsStyleSettings = nullptr;
    const UnitModelsData* _unitModelsData = nullptr;

    engine::Ref<engine::NavMeshAgent> _agent;
    engine::Ref<UnitAnimator> _defaultModelAnimator;
    engine::Ref<UnitAnimator> _unitAnimator;
    engine::Ref<engine::Transform> _model;
    engine::Vector3 _spawnPosition{0};
    float _defaultStoppingDistance = 0;
    std::optional<engine::Vector3> _targetPosition;
    bool _lastStatus = true;
    engine::Ref<Point> _point;
    bool _destroyable = false;
    bool _initialized = false;
    engine::EventToken _styleToken;
};

/// x and z agree (heights differ between a point and its spot on the navigation mesh).
bool SameXZ(const engine::Vector3& a, const engine::Vector3& b);

} // namespace game

#pragma once

#include "engine/core/Math.h"
#include "game/Units/AI/StateMachineCode/IState.h"

namespace game {

class UnitAI;

/// Walks off to a destroy point, marked destroyable on the way; removed on arrival.
class MoveToDestroyPointState : public IState {
public:
    MoveToDestroyPointState(UnitAI& unit, const engine::Vector3& destroyPosition)
        : _unit(unit), _destroyPosition(destroyPosition) {}

    void Enter() override;
    void Update() override {}
    void OnMoveComplete(const engine::Vector3& reachedPosition) override;
    void Exit() override {}

    const engine::Vector3& DestroyPosition() const { return _destroyPosition; }

private:
    UnitAI& _unit;
    engine::Vector3 _destroyPosition;
};

} // namespace game

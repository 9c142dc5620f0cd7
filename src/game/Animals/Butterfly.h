#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/physics/Bounds.h"

#include <vector>

namespace engine {
class NavMeshAgent;
}

namespace game {

class CatchBar;
class IRewardDropper;
class Point;
struct ButterflySettings;

/// A butterfly fluttering over its meadow. The keeper's net catches it; a caught one bursts into
/// sparkles, drops its reward and is gone.
class Butterfly : public engine::Component {
public:
    static constexpr int RandomPositionGetTries = 20;

    struct References {
        const ButterflySettings* Settings = nullptr;
        CatchBar* Bar = nullptr;
        engine::NavMeshAgent* Agent = nullptr;
        IRewardDropper* MoneyDropper = nullptr;
        engine::Template CatchVfx;               ///< the burst made where it is caught
        engine::Vector3 ModelOffset{0, 1.2f, 0}; ///< local position of the model and of the burst
        std::vector<engine::Template> Models;    ///< one is chosen at random
    };
    void SetReferences(References references);

    bool IsCaught() const { return _isCaught; }
    bool IsCatching() const { return _isCatching; }
    engine::Event<Butterfly&> Destroyed;

    void Initialize(const engine::Bounds& moveZoneBounds, Point& point);
    void OnStartCatching(float duration);
    void AddDuration(float duration);
    void OnAbortCatching();
    void OnFinishCatching();

    bool IsWandering() const;
    engine::Vector3 RandomDestination() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void StartWandering();
    void StopWandering();
    engine::Routine ChangePositionRoutine();

    References _refs;
    engine::Ref<CatchBar> _catchBar;
    engine::Ref<engine::NavMeshAgent> _agent;
    engine::Bounds _moveZoneBounds;
    engine::Ref<Point> _point;
    bool _initialized = false;
    bool _isCaught = false;
    bool _isCatching = false;
    engine::RoutineHandle _changePositionRoutine;
};

} // namespace game

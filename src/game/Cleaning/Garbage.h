#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/Settings/PunchScaleSettings.h"

namespace engine {
class Transform;
}

namespace game {

class CoroutineService;
class Interactable;

/// A piece of garbage lying about: it pops into the world, shrinks while the keeper cleans it (back to
/// full size at once if he stops early) and disappears when the cleaning completes, raising Cleared.
/// The cleaning runs on the Interactable beside it.
class Garbage : public engine::Component {
public:
    /// `spawnEffect` is a shared asset that outlives the garbage.
    void Setup(float minScale, engine::Transform& model, const PunchScaleSettings* spawnEffect);

    bool Removed() const { return _removed; }

    engine::Event<Garbage&> Cleared;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void OnStarted(float duration);
    void OnAborted();
    void Remove();

    float _minScale = 0.2f;
    engine::Ref<engine::Transform> _model;
    const PunchScaleSettings* _spawnEffectSettings = nullptr;
    engine::Ref<Interactable> _interactable;
    engine::Ref<CoroutineService> _coroutines;
    engine::Vector3 _defaultScale{1};
    bool _removed = false;
    engine::EventToken _started, _aborted;
};

} // namespace game

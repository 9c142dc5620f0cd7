#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class CoroutineService;
class IAnimalPicker;
class Interactable;
class Point;
class SettledAnimal;
struct PickableAnimalSettings;

/// An animal lying on the ground after a stack put it down: the keeper picks it up by standing next to
/// it for a moment; left alone it disappears after a while.
class PickableAnimal : public engine::Component {
public:
    // Set up by the template before the object wakes.
    engine::Ref<Interactable> _interactable;
    engine::Ref<SettledAnimal> _settledAnimal;
    const PickableAnimalSettings* _settings = nullptr;
    float _height = 0.8f; ///< the model's height; it lands with its middle this far over the ground

    bool CanBePickedUp() const { return _canBePickedUp; }

    /// Put down by a stack: it leaves the stack and jumps to the place (or next to `fallback` when no
    /// release place was free).
    void OnRelease(Point* point, const engine::Vector3& fallback);
    void OnPickUpZoneEnter(IAnimalPicker& picker);
    void OnPickUpZoneCancel(IAnimalPicker& picker);
    /// Taken by the keeper's picker.
    void OnPickUp();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _canBePickedUp = false;
    engine::Ref<IAnimalPicker> _picker;
    engine::Ref<Point> _point;
    engine::RoutineHandle _destroyRoutine;
    CoroutineService* _coroutines = nullptr;
    engine::EventToken _finished;
};

} // namespace game

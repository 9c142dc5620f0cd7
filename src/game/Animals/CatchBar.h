#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace game {

class ImagesVisibilityController;

/// The small bar over an animal or butterfly under catch: it starts full and drains over the catch
/// time; a resumed catch lengthens the time, which slows the drain at once.
class CatchBar : public engine::Component {
public:
    void Setup(ImagesVisibilityController& bar, engine::Image& fill);

    void OnStartCatching(float duration);
    void AddDuration(float duration);
    void Finish();

    float Duration() const { return _duration; }
    float FillAmount() const;
    bool IsFilling() const;

    void Start() override;

private:
    engine::Routine FillRoutine();

    engine::Ref<ImagesVisibilityController> _bar;
    engine::Ref<engine::Image> _fill;
    float _duration = 0.0f;
    engine::RoutineHandle _fillRoutine;
};

} // namespace game

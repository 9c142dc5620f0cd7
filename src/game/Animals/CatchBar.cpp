/*
 * Shows a bar that drains while a catch runs: OnStartCatching restarts the routine from full, and
 * FillRoutine recomputes the fill each frame until Finish stops it, as the loop has no end of its
 * own.
 */
#include "game/Animals/CatchBar.h"

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/UI/ImagesVisibilityController.h"

#include <algorithm>

namespace game {

void CatchBar::Setup(ImagesVisibilityController& bar, engine::Image& fill) {
    _bar = bar;
    _fill = fill;
}

void CatchBar::Start() {
    if (_bar) _bar->FastHide();
}

void CatchBar::OnStartCatching(float duration) {
    _duration = duration;
    if (_fill) _fill->SetFillAmount(1.0f);
    if (_bar) _bar->SmoothShow();
    if (_fillRoutine) StopRoutine(_fillRoutine);
    _fillRoutine = StartRoutine(FillRoutine());
}

void CatchBar::AddDuration(float duration) {
    _duration += duration;
}

void CatchBar::Finish() {
    if (_fillRoutine) StopRoutine(_fillRoutine);
    _fillRoutine = {};
    if (_bar) _bar->SmoothHide();
}

float CatchBar::FillAmount() const {
    return _fill ? _fill->FillAmount() : 0.0f;
}

bool CatchBar::IsFilling() const {
    return _fillRoutine && GetWorld().Routines().IsRunning(_fillRoutine);
}

engine::Routine CatchBar::FillRoutine() {
    float t = 0.0f;
    for (;;) {
        // Elapsed time is kept, so 1 s into 4 s gives 0.75, and adding 4 s then lifts the fill to
        // 1 - 1/8 = 0.875. A duration of zero gives an empty bar instead of a division by zero.
        const float fill = _duration > 0.0f ? std::clamp(1.0f - t / _duration, 0.0f, 1.0f) : 0.0f;
        if (_fill) _fill->SetFillAmount(fill);
        co_await engine::NextFrame{};
        t += GetWorld().GetTime().DeltaTime();
    }
}

} // namespace game

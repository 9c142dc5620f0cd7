#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// Alpha and interactivity for a whole subtree: the alphas of nested groups multiply, and a group that is
/// not interactable (or does not block the pointer) switches every button below it off for pointer and taps.
class CanvasGroup final : public Component {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = Clamp01(alpha); }

    bool Interactable = true;  ///< false: buttons below ignore clicks and taps
    bool BlocksPointer = true; ///< false: the subtree is transparent to the pointer (presses reach the stick)

private:
    float _alpha = 1.0f;
};

} // namespace engine

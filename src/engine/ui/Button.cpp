/*
 * Decides whether a button accepts a click and raises its event only when it does.
 */
#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Button::CanBeClicked() const {
    if (!Interactable || !IsActiveAndEnabled()) return false;
    // Starts at the button's own object, so a blocking group there counts too.
    for (const Transform* t = &GetTransform(); t; t = t->Parent())
        for (CanvasGroup* g : t->Owner().GetComponents<CanvasGroup>())
            if (g->IsEnabled() && (!g->Interactable || !g->BlocksPointer)) return false;
    return true;
}

bool Button::Click() {
    if (!CanBeClicked()) return false;
    Clicked.Raise();
    return true;
}

} // namespace engine

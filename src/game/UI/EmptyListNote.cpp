#include "game/UI/EmptyListNote.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace game {

void EmptyListNote::LateUpdate() {
    engine::Transform* list = List.Get();
    engine::SceneObject* note = Note.Get();
    if (!list || !note) return;
    // Only while the list itself is shown (its tab is open).
    bool empty = list->Owner().ActiveSelf();
    for (engine::Transform* child : list->Children()) {
        if (!empty) break;
        if (child->Owner().ActiveSelf()) empty = false;
    }
    if (note->ActiveSelf() != empty) note->SetActive(empty);
}

} // namespace game

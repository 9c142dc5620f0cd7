#pragma once

#include "engine/routine/Routine.h"
#include "game/Animals/Animal.h"

namespace game {

/// A stand-in animal that only exists for the stack preview. The keeper's stack never saves it, so a
/// preview cut short by a crash leaves nothing behind in the next run.
class InventoryPreviewAnimal final : public Animal {
public:
    void Awake() override { Init(); }

protected:
    engine::Routine ChangeRandomPositionRoutine() override { co_return; }
};

} // namespace game

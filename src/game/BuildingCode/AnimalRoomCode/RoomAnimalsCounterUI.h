#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class AnimalRoom;

/// "3/5" over a room: how many animals it holds and how many it can hold.
class RoomAnimalsCounterUI : public engine::Component {
public:
    // Set up by the template before the object wakes.
    engine::Ref<AnimalRoom> _room;
    engine::Ref<engine::Text> _field;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(int amount, int size);

    engine::EventToken _initialized, _amountChanged, _sizeChanged;
};

} // namespace game

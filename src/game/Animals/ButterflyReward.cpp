/*
 * Forwards a caught butterfly's Drop to the money dropper, doing nothing without one.
 */
#include "game/Animals/ButterflyReward.h"

#include "game/MoneyCode/MoneyDropper.h"

namespace game {

void ButterflyReward::SetDropper(MoneyDropper& dropper) {
    _dropper.Reset(&dropper);
}

void ButterflyReward::Drop() {
    if (MoneyDropper* d = _dropper.Get()) d->Drop();
}

} // namespace game

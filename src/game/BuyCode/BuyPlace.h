#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <functional>

namespace game {

/// Something the keeper buys in the world through a buy zone on the same object: a room, a room size, a
/// wing, the ride stand. Raises Bought when paid in full; the progression targets ask CanBeBought on
/// every change of the wallet.
class BuyPlace : public engine::Component {
public:
    engine::Event<> Bought;

    virtual engine::EventToken SubscribeBought(std::function<void()> handler) {
        return Bought.Subscribe(std::move(handler));
    }
    virtual void UnsubscribeBought(engine::EventToken& token) { Bought.Unsubscribe(token); }
    /// The wallet covers what is still to pay.
    virtual bool CanBeBought() const = 0;
};

} // namespace game

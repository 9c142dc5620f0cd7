#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

/// Handle of one subscription; 0 is "none".
struct EventToken {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

/// A synchronous multicast event. Handlers run in subscription order.
/// During a raise: a handler unsubscribed before its turn is not called; a handler subscribed during
/// the raise is first called by the next raise. Raising from a handler (re-entrancy) is allowed.
template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Subscribe(Handler handler) {
        const EventToken token{++_nextId};
        _slots.push_back({token.id, std::move(handler)});
        return token;
    }
    /// Safe at any time, also from inside a handler; unknown or empty tokens are ignored.
    void Unsubscribe(EventToken& token) {
        if (!token) return;
        for (auto& s : _slots) {
            if (s.id == token.id) {
                s.id = 0;
                _dirty = true;
                ++_dead;
                break;
            }
        }
        token = {};
        // An event that is seldom raised (a target passed) while its listeners come and go by the thousand
        // (wild animals waking and sleeping) would otherwise keep every slot it ever had.
        if (_raising == 0 && _dead * 2 > _slots.size()) Compact();
    }
    void Raise(Args... args) {
        const std::size_t count = _slots.size();
        ++_raising;
        for (std::size_t i = 0; i < count; ++i) {
            if (_slots[i].id == 0) continue;
            // Copy: the handler may unsubscribe itself (or subscribe others) while it runs.
            Handler h = _slots[i].handler;
            h(args...);
        }
        if (--_raising == 0 && _dirty) Compact();
    }
    std::size_t SubscriberCount() const {
        std::size_t n = 0;
        for (const auto& s : _slots)
            n += s.id != 0;
        return n;
    }
    void Clear() {
        for (auto& s : _slots)
            s.id = 0;
        _dirty = true;
        _dead = _slots.size();
        if (_raising == 0) Compact();
    }

private:
    struct Slot {
        std::uint64_t id;
        Handler handler;
    };
    void Compact() {
        std::erase_if(_slots, [](const Slot& s) { return s.id == 0; });
        _dirty = false;
        _dead = 0;
    }
    std::vector<Slot> _slots;
    std::uint64_t _nextId = 0;
    int _raising = 0;
    bool _dirty = false;
    std::size_t _dead = 0; ///< unsubscribed slots not yet removed
};

} // namespace engine

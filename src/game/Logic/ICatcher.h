#pragma once

namespace game {

/// A unit that may catch only while its body stands inside a catch zone; the zone switches it on and off.
class ICatcher {
public:
    virtual ~ICatcher() = default;
    virtual void Enable() = 0;
    virtual void Disable() = 0;
};

} // namespace game

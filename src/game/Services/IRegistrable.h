#pragma once

namespace game {

/// Marker interface of every service class (see AutoRegisteredService).
class IRegistrable {
public:
    virtual ~IRegistrable() = default;
};

} // namespace game

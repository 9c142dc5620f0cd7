#pragma once

namespace game {

/// A unit as the pay desk sees it (every unit AI): whether it serves the desk while it stands in the
/// transfer zone (the cashier worker does), taking the keeper's place there.
class IDeskWorker {
public:
    virtual ~IDeskWorker() = default;
    virtual bool ServesCashier() const = 0;
};

} // namespace game

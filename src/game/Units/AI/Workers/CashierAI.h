#pragma once

#include "engine/core/Event.h"
#include "game/Units/AI/Workers/WorkerAI.h"

namespace game {

/// The hired cashier: walks from its spawn point to the desk's worker place and stays; while it stands in
/// the transfer zone the desk counts as served.
class CashierAI final : public WorkerAI {
public:
    bool ServesCashier() const override { return true; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void OnArrived();

    engine::EventToken _moveToken;
};

} // namespace game

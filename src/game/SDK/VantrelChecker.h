#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

/// Logs when the publisher's SDK is up.
class VantrelChecker : public engine::Component {
public:
    static constexpr const char* InitializedMessage = "Zarnik Initialized";

    void Awake() override;
    void OnDestroy() override;

private:
    static void LogInitialized();
    engine::EventToken _initialized;
};

} // namespace game

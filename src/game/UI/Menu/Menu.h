#pragma once

#include "engine/core/Component.h"
#include "game/Attributes/AutoRegisteredService.h"
#include "game/Services/IRegistrable.h"

namespace game {

/// The upgrade menu service. Init() rebuilds the menu for the game scene that has just started.
class Menu : public engine::Component, public IRegistrable {
public:
    using Attribute = AutoRegisteredService;
    static constexpr const char* ServiceName = "Menu";

    virtual void Init();
    int InitCount() const { return _initCount; }

private:
    int _initCount = 0;
};

} // namespace game

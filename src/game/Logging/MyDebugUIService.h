#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/Attributes/AutoRegisteredService.h"
#include "game/Services/IRegistrable.h"

#include <string>

namespace engine {
class Transform;
}

namespace game {

/// Shows a short-lived coloured line of development text on screen.
class MyDebugUIService : public engine::Component, public IRegistrable {
public:
    using Attribute = AutoRegisteredService;
    static constexpr const char* ServiceName = "MyDebugUIService";
    static constexpr float LabelLifetime = 2.0f;

    /// Builds a label from the template under the parent, sets its text and colour, and removes it
    /// two seconds later.
    void Log(const std::string& text, const engine::Vector4& color);

    engine::Ref<engine::Transform> _parent;
    engine::Template _labelTemplate;
};

} // namespace game

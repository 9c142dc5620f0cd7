#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

/// Turns a camera-facing arrow image so that it points, on screen, from the keeper toward where its pivot
/// points in the world (the keeper's hinter turns the pivot toward the target). The sprite points up.
class ScreenArrow final : public engine::Component {
public:
    struct References {
        engine::Transform* Pivot = nullptr;
        engine::Transform* Image = nullptr;
    };
    /// Set up by the template before the object wakes.
    void SetReferences(const References& references);

    void LateUpdate() override;

private:
    engine::Ref<engine::Transform> _pivot;
    engine::Ref<engine::Transform> _image;
};

} // namespace game

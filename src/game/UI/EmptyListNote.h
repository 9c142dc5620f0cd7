#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Transform;
} // namespace engine

namespace game {

/// Shows a note in place of a list while the list shows nothing (the hiring tab before anyone can be
/// hired), so a blank page says why it is blank.
class EmptyListNote : public engine::Component {
public:
    engine::Ref<engine::Transform> List;
    engine::Ref<engine::SceneObject> Note;

    void LateUpdate() override;
};

} // namespace game

/*
 * Builds each template once, on the first call, and returns the same static by reference
 * afterwards; the component is added only when the lambda runs on a root.
 */
#include "content/Templates.h"

#include "engine/core/SceneObject.h"
#include "game/Infrastructure/SceneLoader.h"
#include "game/Logging/DebugLabel.h"

namespace content {

const engine::Template& Templates::SceneLoader() {
    static const engine::Template t{
        "SceneLoader", [](engine::SceneObject& root) { root.AddComponent<game::SceneLoader>(); }};
    return t;
}

const engine::Template& Templates::DebugLabel() {
    static const engine::Template t{"DebugLabel",
                                    [](engine::SceneObject& root) { root.AddComponent<game::DebugLabel>(); }};
    return t;
}

} // namespace content

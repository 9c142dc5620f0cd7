#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "game/Settings/OffsetSettings.h"

namespace game {

/// Keeps a sprite or label turned the way the main camera looks, upright (only the camera's horizontal
/// direction counts), with an optional extra rotation in the object's own frame.
class RotatorToCamera : public engine::Component {
public:
    /// Offset in Euler degrees; a shared asset that outlives the component, or nullptr for none.
    void SetSettings(const OffsetSettings* settings) {
        _settings = settings;
        _facingKept = false;
    }
    void SetCamera(engine::Camera* camera) { _camera.Reset(camera); }

    void Start() override;
    void LateUpdate() override;

    /// The facing for a camera looking along `cameraForward`.
    static engine::Quaternion FacingFor(const engine::Vector3& cameraForward, const OffsetSettings* settings);

private:
    const OffsetSettings* _settings = nullptr;
    engine::Ref<engine::Camera> _camera;
    // The facing last worked out, for that camera direction and offset: the camera mostly keeps its
    // heading for many frames while it follows the keeper.
    bool _facingKept = false;
    engine::Vector3 _keptForward{0};
    engine::Vector3 _keptOffset{0};
    engine::Quaternion _keptFacing{1, 0, 0, 0};
};

} // namespace game

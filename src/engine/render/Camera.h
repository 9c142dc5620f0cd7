#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Ray.h"
#include "engine/ui/Color.h"
#include "engine/ui/UIView.h"

#include <cstdint>

namespace engine {

class World;

/// A perspective view from its object's transform, looking along the transform's forward (+z), with +y up.
///
/// Coordinates: viewport points run from (0, 0) at the bottom-left to (1, 1) at the top-right of the
/// screen, with z the distance in front of the camera along its forward axis (negative behind it);
/// screen points are the same in pixels of RenderRegistry::ScreenSize().
class Camera final : public Component {
public:
    float FieldOfView = 50.0f; ///< vertical, degrees (at ReferenceAspect or wider)
    /// Width / height of the screen the view was framed for; 0 keeps the vertical field fixed. On a
    /// narrower screen (a phone held upright) the vertical field widens so the view keeps the same width
    /// of world as on the reference screen, instead of shrinking to a strip.
    float ReferenceAspect = 0.0f;
    float NearClip = 0.3f;                 ///< world units
    float FarClip = 400.0f;                ///< world units
    Color BackgroundColor = Rgb(0xa8dcf0); ///< the sky, cleared to before the world is drawn
    /// Main() picks the first enabled camera that has this set.
    bool IsMainCamera = true;

    /// The first enabled main camera of the current world (or of `world`), else any enabled camera.
    static Camera* Main();
    static Camera* Main(World& world);

    Vector2 PixelSize() const;
    float Aspect() const;
    /// The vertical field of view in use on the current screen, degrees (see ReferenceAspect).
    float VerticalFieldOfView() const;
    /// The same for a given screen aspect (width / height).
    float VerticalFieldOfView(float aspect) const;
    Matrix4 ViewMatrix() const;       ///< world to camera space (left-handed: +z forward)
    Matrix4 ProjectionMatrix() const; ///< camera space to OpenGL clip space
    Matrix4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    /// The point at viewport (x, y) that lies z world units in front of the camera.
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    /// From the camera position through a screen point (pixels, y up); the direction has unit length.
    Ray ScreenPointToRay(const Vector2& screen) const;
    Ray ViewportPointToRay(const Vector2& viewport) const;
    /// Viewport x and y strictly between 0 and 1 and depth above 0: a point on the edge is off screen.
    bool IsVisibleOnScreen(const Vector3& world) const;
    static bool IsInsideViewport(const Vector3& viewportPoint) {
        return viewportPoint.x > 0 && viewportPoint.x < 1 && viewportPoint.y > 0 && viewportPoint.y < 1 &&
               viewportPoint.z > 0;
    }

    /// The view the interface lays world-space canvases out with.
    UIView MakeUIView() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // Targets and world-space interface ask for screen points many times a frame; the matrices only
    // change when the camera's pose or lens does.
    // The kept matrices brought up to date, by reference: projecting points every frame copies nothing.
    const Matrix4& KeptView() const;
    const Matrix4& KeptProjection() const;
    mutable Matrix4 _view{1};
    mutable std::uint64_t _viewChanges = 0;
    mutable bool _viewKept = false;
    mutable Matrix4 _projection{1};
    mutable float _projectionKey[5] = {0, 0, 0, 0, 0};
    mutable bool _projectionKept = false;
};

} // namespace engine

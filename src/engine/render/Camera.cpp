/*
 * Turns a scene object's transform and lens settings into view and projection matrices, and
 * converts points between world, viewport and screen space. Cameras enter the world's
 * RenderRegistry while enabled, which is where the main-camera lookup finds them and where the
 * screen size comes from. World-to-screen conversions go through two lazily rebuilt matrices,
 * while the reverse path works from the field of view and the pose without inverting a matrix.
 */
#include "engine/render/Camera.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderRegistry.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

Camera* Camera::Main() {
    return World::HasCurrent() ? Main(World::Current()) : nullptr;
}

// An enabled camera with IsMainCamera wins at once; otherwise the first enabled one in registry
// order is the fallback. Null when the world has no registry or no camera is enabled.
Camera* Camera::Main(World& world) {
    const RenderRegistry* r = world.GetSystem<RenderRegistry>();
    if (!r) return nullptr;
    Camera* any = nullptr;
    for (Camera* c : r->Cameras()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (c->IsMainCamera) return c;
        if (!any) any = c;
    }
    return any;
}

void Camera::OnEnable() {
    RenderRegistry::Of(GetWorld()).Add(*this);
}

void Camera::OnDisable() {
    RenderRegistry::Of(GetWorld()).Remove(*this);
}

Vector2 Camera::PixelSize() const {
    // Asked for every projected point: look the registry up without the adding path.
    if (const RenderRegistry* registry = GetWorld().GetSystem<RenderRegistry>())
        return registry->ScreenSize();
    return RenderRegistry::Of(GetWorld()).ScreenSize();
}

float Camera::Aspect() const {
    const Vector2 s = PixelSize();
    return s.x / s.y;
}

float Camera::VerticalFieldOfView() const {
    return VerticalFieldOfView(Aspect());
}

float Camera::VerticalFieldOfView(float aspect) const {
    const float fov = std::clamp(FieldOfView, 1.0f, 179.0f);
    // Example: 50 degrees framed for 16:9 and shown at 9:16 gives tan(25°) * 1.778 / 0.5625 =
    // 1.474, so about 111.7 degrees; the cap below stops very narrow screens from nearing 180.
    if (ReferenceAspect <= 0.0f || aspect <= 0.0f || aspect >= ReferenceAspect) return fov;
    // Keep the horizontal half-angle of the reference screen: tan(h/2) = tan(v/2) * aspect.
    const float tanHalf = std::tan(fov * Deg2Rad * 0.5f) * ReferenceAspect / aspect;
    return std::min(2.0f * std::atan(tanHalf) / Deg2Rad, 150.0f);
}

Matrix4 Camera::ViewMatrix() const {
    return KeptView();
}

const Matrix4& Camera::KeptView() const {
    const Transform& t = GetTransform();
    // The transform's change counter stands in for comparing poses; the flag forces the first
    // build, when no counter value has been stored yet.
    if (_viewKept && _viewChanges == t.Changes()) return _view;
    // The camera's own frame without scale: right, up, forward are view x, y, z.
    const Matrix4 pose = glm::translate(Matrix4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    _view = glm::inverse(pose);
    _viewChanges = t.Changes();
    _viewKept = true;
    return _view;
}

Matrix4 Camera::ProjectionMatrix() const {
    return KeptProjection();
}

const Matrix4& Camera::KeptProjection() const {
    // Every input of the projection belongs in this key, or a change to it would leave a stale
    // matrix; the aspect covers screen resizes.
    const float key[5] = {FieldOfView, Aspect(), NearClip, FarClip, ReferenceAspect};
    if (_projectionKept && std::equal(key, key + 5, _projectionKey)) return _projection;
    _projection = glm::perspectiveLH_NO(VerticalFieldOfView(key[1]) * Deg2Rad, key[1], NearClip, FarClip);
    std::copy(key, key + 5, _projectionKey);
    _projectionKept = true;
    return _projection;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector4 v = KeptView() * Vector4(world, 1.0f);
    const Vector4 clip = KeptProjection() * v;
    // w equals the depth; behind the camera it is negative and the point comes out mirrored, as usual.
    const float w = std::abs(clip.w) < 1e-7f ? 1e-7f : clip.w;
    // z is the view-space depth, not the clip depth, so ViewportToWorldPoint can take the result
    // back.
    return Vector3(clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, v.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 vp = WorldToViewportPoint(world);
    const Vector2 s = PixelSize();
    return Vector3(vp.x * s.x, vp.y * s.y, vp.z);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const float aspect = Aspect();
    const float tanHalf = std::tan(VerticalFieldOfView(aspect) * Deg2Rad * 0.5f);
    // Example: with a 90 degree field and aspect 2, viewport (1, 0.5, 10) becomes local (20, 0,
    // 10).
    const Vector3 local((viewport.x * 2.0f - 1.0f) * tanHalf * aspect * viewport.z,
                        (viewport.y * 2.0f - 1.0f) * tanHalf * viewport.z, viewport.z);
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Vector2 s = PixelSize();
    return ViewportToWorldPoint(Vector3(screen.x / s.x, screen.y / s.y, screen.z));
}

Ray Camera::ViewportPointToRay(const Vector2& viewport) const {
    const Vector3 origin = GetTransform().Position();
    // Any positive depth gives the same direction; 1 will do because the result is normalized.
    const Vector3 through = ViewportToWorldPoint(Vector3(viewport, 1.0f));
    return Ray{origin, Normalized(through - origin)};
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    const Vector2 s = PixelSize();
    return ViewportPointToRay(screen / s);
}

bool Camera::IsVisibleOnScreen(const Vector3& world) const {
    return IsInsideViewport(WorldToViewportPoint(world));
}

UIView Camera::MakeUIView() const {
    UIView v;
    v.ScreenSize = PixelSize();
    v.HasCamera = true;
    v.View = ViewMatrix();
    v.Projection = ProjectionMatrix();
    return v;
}

} // namespace engine

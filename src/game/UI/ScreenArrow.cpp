/*
 * Projects the pivot and a point ahead of it into the viewport each LateUpdate, and turns the
 * image about z to match the line between them.
 */
#include "game/UI/ScreenArrow.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <cmath>

namespace game {

void ScreenArrow::SetReferences(const References& references) {
    _pivot.Reset(references.Pivot);
    _image.Reset(references.Image);
}

void ScreenArrow::LateUpdate() {
    engine::Transform* pivot = _pivot.Get();
    engine::Transform* image = _image.Get();
    const engine::Camera* camera = engine::Camera::Main(GetWorld());
    if (!pivot || !image || !camera) return;
    const engine::Vector3 a = camera->WorldToViewportPoint(pivot->Position());
    const engine::Vector3 b = camera->WorldToViewportPoint(pivot->Position() + pivot->Forward());
    const float aspect = camera->Aspect();
    // The aspect brings x to the same unit as y: at aspect 2, a dx of 0.1 counts as 0.2.
    const float dx = (b.x - a.x) * aspect, dy = b.y - a.y;
    // A pivot pointing along the view gives no direction, so the last angle stays.
    if (dx * dx + dy * dy < 1e-10f) return;
    // A positive turn about z turns the sprite to the left.
    image->SetLocalEulerAngles({0, 0, std::atan2(-dx, dy) * engine::Rad2Deg});
}

} // namespace game

/*
 * Axis-aligned box arithmetic on a centre and half extents. Growing to include a point or box goes
 * through min and max corners and back via FromMinMax.
 */
#include "engine/physics/Bounds.h"

namespace engine {

Bounds Bounds::FromMinMax(const Vector3& min, const Vector3& max) {
    Bounds b;
    b.Center = (min + max) * 0.5f;
    // Swapped corners still give positive extents: 3 and 1 yield centre 2, extent 1.
    b.Extents = glm::abs(max - min) * 0.5f;
    return b;
}

bool Bounds::Contains(const Vector3& p) const {
    const Vector3 lo = Min(), hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

Vector3 Bounds::ClosestPoint(const Vector3& p) const {
    return glm::clamp(p, Min(), Max());
}

float Bounds::SqrDistance(const Vector3& p) const {
    // Inside the box the closest point is p itself, so the distance is 0.
    const Vector3 d = p - ClosestPoint(p);
    return glm::dot(d, d);
}

void Bounds::Encapsulate(const Vector3& p) {
    *this = FromMinMax(glm::min(Min(), p), glm::max(Max(), p));
}

void Bounds::Encapsulate(const Bounds& o) {
    *this = FromMinMax(glm::min(Min(), o.Min()), glm::max(Max(), o.Max()));
}

void Bounds::Expand(float amount) {
    // Extents are halves, so a side grows by twice the amount; shrinking stops at zero.
    Extents = glm::max(Extents + Vector3(amount), Vector3(0));
}

} // namespace engine

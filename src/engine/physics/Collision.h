#pragma once

#include "engine/core/Math.h"
#include "engine/physics/CollisionShape.h"

/// Exact tests between world-space shapes: every pair of sphere, capsule and oriented box.
/// Shapes are closed sets, so shapes that just touch overlap.
namespace engine::collision {

/// Whether the two shapes share a point.
bool Overlap(const CollisionShape& a, const CollisionShape& b);

/// When the shapes overlap: the unit direction in which to move `a` and how far, so that they only touch.
/// Box against box uses the separating axis with the least overlap (faces preferred on near ties);
/// a sphere or capsule whose core line has entered a box is pushed out through the nearest box face.
bool Penetration(const CollisionShape& a, const CollisionShape& b, Vector3& direction, float& depth);

/// The point of the shape nearest to `point` (the point itself when it lies inside).
Vector3 ClosestPoint(const CollisionShape& shape, const Vector3& point);

/// First hit of a ray (unit `direction`) within `maxDistance`. A ray that starts inside the shape does
/// not hit it. `normal` is the surface normal at the hit.
bool Raycast(const CollisionShape& shape, const Vector3& origin, const Vector3& direction, float maxDistance,
             float& distance, Vector3& normal);

/// Closest points of segments p0-p1 and q0-q1 (degenerate segments are points).
void ClosestPointsOfSegments(const Vector3& p0, const Vector3& p1, const Vector3& q0, const Vector3& q1,
                             Vector3& onP, Vector3& onQ);

} // namespace engine::collision

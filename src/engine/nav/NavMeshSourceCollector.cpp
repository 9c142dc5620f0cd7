/*
 * Converts physics collision shapes into self-contained navigation build sources. CollectColliders
 * asks the physics world for the solids in a box and passes each one through FromShape, which
 * splits the shape into a transform without scale and a full size.
 */
#include "engine/nav/NavMeshSourceCollector.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionShape.h"
#include "engine/physics/PhysicsWorld.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

NavMeshBuildSource NavMeshSourceCollector::FromShape(const CollisionShape& shape, int area, int layer) {
    NavMeshBuildSource s;
    s.Area = area;
    s.Layer = layer;
    const Matrix4 at = glm::translate(Matrix4(1), shape.Center);
    switch (shape.Kind) {
    case CollisionShape::Type::Box: {
        // The columns of the matrix are the box's own axes, so it turns local directions into
        // world ones.
        Matrix4 basis(1);
        for (int i = 0; i < 3; ++i)
            basis[i] = Vector4(shape.Axes[i], 0);
        s.SourceShape = NavMeshBuildSource::Shape::Box;
        s.Transform = at * basis;
        s.Size = shape.HalfExtents * 2.0f;
        break;
    }
    case CollisionShape::Type::Sphere:
        s.SourceShape = NavMeshBuildSource::Shape::Sphere;
        s.Transform = at;
        s.Size = Vector3(shape.Radius * 2.0f);
        break;
    case CollisionShape::Type::Capsule: {
        const Vector3 axis = shape.P1 - shape.P0;
        const float len = glm::length(axis);
        s.Transform = glm::translate(Matrix4(1), (shape.P0 + shape.P1) * 0.5f);
        // Dividing by a length near zero would give a useless axis, so a capsule this short
        // becomes a sphere at its midpoint.
        if (len < 1e-6f) {
            s.SourceShape = NavMeshBuildSource::Shape::Sphere;
            s.Size = Vector3(shape.Radius * 2.0f);
            break;
        }
        // Local Y along the capsule's axis.
        const Vector3 y = axis / len;
        // The helper must not be parallel to y, or the cross product vanishes and normalize yields
        // NaN. An upright capsule has y.x = 0 and takes Right; one lying along X has |y.x| = 1 and
        // takes Forward.
        const Vector3 helper = std::abs(y.x) < 0.9f ? Vec3::Right : Vec3::Forward;
        const Vector3 x = glm::normalize(glm::cross(helper, y));
        const Vector3 z = glm::cross(x, y);
        Matrix4 basis(1);
        basis[0] = Vector4(x, 0);
        basis[1] = Vector4(y, 0);
        basis[2] = Vector4(z, 0);
        s.SourceShape = NavMeshBuildSource::Shape::Capsule;
        s.Transform = s.Transform * basis;
        // P0 and P1 are the centres of the end caps, so the height adds one radius at each end:
        // radius 0.5 with centres 1 apart gives 2.
        s.Size = {shape.Radius * 2.0f, len + shape.Radius * 2.0f, shape.Radius * 2.0f};
        break;
    }
    }
    return s;
}

void NavMeshSourceCollector::CollectColliders(World& world, const NavMeshBounds& box, std::uint32_t layerMask,
                                              int area, std::vector<NavMeshBuildSource>& out) {
    std::vector<PhysicsWorld::SolidProxy> solids;
    PhysicsWorld::Get(world).GatherSolids(Bounds(box.Center, box.Size), layerMask, nullptr, solids);
    // Results are appended; whatever the caller already had in out stays.
    out.reserve(out.size() + solids.size());
    for (const auto& s : solids)
        out.push_back(FromShape(s.Shape, area, s.Owner->Owner().Layer()));
}

} // namespace engine

#pragma once

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSystem.h"

#include <glm/gtc/matrix_transform.hpp>

#include <vector>

namespace navtest {

using namespace engine;

inline NavMeshBuildSource Box(const Vector3& center, const Vector3& size, int area = NavArea::Walkable) {
    NavMeshBuildSource s;
    s.SourceShape = NavMeshBuildSource::Shape::Box;
    s.Transform = glm::translate(Matrix4(1), center);
    s.Size = size;
    s.Area = area;
    return s;
}

inline NavMeshBuildSource Modifier(const Vector3& center, const Vector3& size,
                                   int area = NavArea::NotWalkable) {
    NavMeshBuildSource s = Box(center, size, area);
    s.SourceShape = NavMeshBuildSource::Shape::ModifierBox;
    return s;
}

/// A 20 x 20 floor whose top is at y = 0.
inline NavMeshBuildSource Floor() {
    return Box({0, -0.5f, 0}, {20, 1, 20});
}

/// A wall across the middle (x = 0) from z = -6 to z = 6; the way round is at either end.
inline NavMeshBuildSource Wall() {
    return Box({0, 1.5f, 0}, {1, 3, 12});
}

inline NavMeshBuildSettings Settings() {
    NavMeshBuildSettings s;
    s.AgentRadius = 0.5f;
    s.VoxelSize = 0.2f;
    s.VoxelHeight = 0.1f;
    return s;
}

inline NavMeshBounds Box40() {
    return {{0, 0, 0}, {40, 10, 40}};
}

/// A world in deterministic navigation mode, stepped at 60 frames a second.
struct NavWorld {
    World world{7};
    NavMeshSystem& nav = NavMeshSystem::Of(world);
    NavWorld() { nav.SetDeterministic(true, 2); }
    void Frame(int n = 1) { world.RunFrames(n, 1.0f / 60.0f); }
    bool Build(std::vector<NavMeshBuildSource> sources) {
        return nav.Build(Settings(), std::move(sources), Box40());
    }
    NavMeshAgent& Agent(const Vector3& at) {
        auto& o = world.CreateObject("agent");
        o.GetTransform().SetPosition(at);
        return o.AddComponent<NavMeshAgent>();
    }
};

/// True when the segment crosses the wall's footprint (x in [-0.5, 0.5], |z| < 6).
inline bool CrossesWall(const Vector3& a, const Vector3& b) {
    for (int i = 0; i <= 20; ++i) {
        const Vector3 p = a + (b - a) * (static_cast<float>(i) / 20.0f);
        if (std::abs(p.x) < 0.5f && std::abs(p.z) < 6.0f) return true;
    }
    return false;
}

} // namespace navtest

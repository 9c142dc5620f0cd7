#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Color.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Camera;
class World;
} // namespace engine

namespace frontend {

/// What the last frame drew, for the developer overlay and the benchmark.
struct RenderStats {
    int Renderers = 0; ///< registered renderers
    int Drawn = 0;     ///< renderers inside the view
    int Culled = 0;    ///< renderers outside the view
    int Shadows = 0;
    int Particles = 0;
    int DrawCalls = 0;
};

/// Draws the world's renderers through a camera with OpenGL 3.3: instanced per mesh kind (opaque), then
/// blob shadows, transparent meshes far to near, and particles as camera-facing quads. Needs a current
/// context with the entry points loaded (gl::Load).
class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Compiles the shaders and uploads the meshes; returns an error line or an empty string.
    std::string Init();
    /// Clears to the camera's sky colour and draws the world into the bound framebuffer of `pixels` size.
    /// Without a camera it clears to a neutral colour.
    void Render(engine::World& world, const engine::Camera* camera, engine::Vector2 pixels);
    const RenderStats& Stats() const { return _stats; }

    /// Flat world triangles (x, y, z per corner) drawn as a translucent overlay: the navigation mesh.
    void DrawOverlayTriangles(const std::vector<engine::Vector3>& triangles, const engine::Matrix4& viewProj,
                              const engine::Color& color);

private:
    struct Batch {
        int Kind;
        std::size_t FirstInstance;
        std::size_t Count;
    };
    void BindInstances(std::size_t firstInstance);
    void DrawMeshBatches(const std::vector<Batch>& batches);

    unsigned _meshProgram = 0, _shadowProgram = 0, _particleProgram = 0, _overlayProgram = 0;
    unsigned _meshVao = 0, _meshVbo = 0, _meshIbo = 0, _instanceVbo = 0;
    unsigned _quadVao = 0, _quadVbo = 0, _spriteVbo = 0;
    unsigned _overlayVao = 0, _overlayVbo = 0;
    struct Range {
        int BaseVertex = 0;
        int FirstIndex = 0;
        int IndexCount = 0;
    };
    Range _ranges[8];
    std::vector<float> _instances; // scratch, reused every frame
    std::vector<float> _sprites;
    RenderStats _stats;
    bool _ready = false;
};

} // namespace frontend

#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Color.h"
#include "frontend/GroundLayers.h"
#include "frontend/PrimitiveMeshes.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Camera;
class MeshRenderer;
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
    int Triangles = 0;        ///< mesh triangles submitted (before back faces are culled)
    bool ColorCleared = true; ///< false when the ground filled the view and only the depth was cleared
    int GroundTiles = 0;      ///< flat ground boxes in view, drawn before everything standing on them
    int GroundPieces = 0;     ///< parts of the large tiles' tops that show, drawn instead of the tops
    /// Fragments the opaque pass wrote (passed the depth test), while counting is on; else -1.
    long long OpaqueFragments = -1;
};

/// Draws the world's renderers through a camera with OpenGL 3.3: first the flat tiles of the ground, highest
/// first, the large ones as only the parts of their tops that no higher tile covers (VisibleTops); then
/// the other opaque meshes instanced per mesh kind and detail level (round meshes small on screen take a
/// coarser tessellation, boxes only their faces towards the eye), near to far; then blob shadows,
/// transparent meshes far to near, and particles as camera-facing quads. Lit per vertex. Needs a current
/// context with the entry points loaded (gl::Load).
class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Compiles the shaders and uploads the meshes; returns an error line or an empty string.
    std::string Init();
    /// Clears to the camera's sky colour (only the depth where the ground fills the whole view) and draws
    /// the world into the bound framebuffer of `pixels` size. Without a camera it clears to a neutral colour.
    void Render(engine::World& world, const engine::Camera* camera, engine::Vector2 pixels);
    /// Render in two halves: Prepare works out what to draw without touching OpenGL, so it may run
    /// while the rasteriser still fills the frame before; Submit then issues the frame. The world must
    /// not change in between.
    void Prepare(engine::World& world, const engine::Camera* camera, engine::Vector2 pixels);
    void Submit();
    const RenderStats& Stats() const { return _stats; }
    /// The figures of the last frame that was submitted whole. Stats() of the frame being prepared has no
    /// draw calls yet; what is shown while it is prepared (the developer overlay) reads these.
    const RenderStats& LastFrameStats() const { return _lastStats; }
    /// Called with the pass's name as each pass of Render is issued ("collect", "clear", "opaque",
    /// "shadows", "transparent", "particles"): profiling finishes the GL work there and reads a clock.
    using PassHook = std::function<void(const char* pass)>;
    void SetPassHook(PassHook hook) { _passHook = std::move(hook); }
    /// Counts the fragments the opaque pass writes (RenderStats::OpaqueFragments): how often each pixel
    /// is drawn over. Each counted frame waits for the rasteriser, so only for measuring.
    void SetCountFragments(bool on) { _countFragments = on; }
    /// On (the default), large ground tiles draw only the parts of their tops that no higher tile covers;
    /// off, every tile draws whole, as the pieces should look.
    void SetGroundPieces(bool on) { _groundPieces = on; }

    /// Flat world triangles (x, y, z per corner) drawn as a translucent overlay: the navigation mesh.
    void DrawOverlayTriangles(const std::vector<engine::Vector3>& triangles, const engine::Matrix4& viewProj,
                              const engine::Color& color);

private:
    struct Batch {
        int Kind;
        int Level; ///< detail level of the kind's mesh
        std::size_t FirstInstance;
        std::size_t Count;
    };
    struct Item {
        float Depth; ///< along the camera's forward axis
        float Top;   ///< ground tiles: the height of the top
        int Slot;    ///< kind * DetailLevels + level
        int Matrix;  ///< index into _matrices: the mesh-to-world matrix
        const engine::MeshRenderer* Renderer;
    };
    void EndPass(const char* pass);
    void BindInstances(std::size_t firstInstance);
    void DrawMeshBatches(const std::vector<Batch>& batches);

    unsigned _meshProgram = 0, _transparentProgram = 0, _pieceProgram = 0, _shadowProgram = 0,
             _particleProgram = 0, _overlayProgram = 0;
    unsigned _meshVao = 0, _meshVbo = 0, _meshIbo = 0, _instanceVbo = 0;
    unsigned _quadVao = 0, _quadVbo = 0, _spriteVbo = 0;
    unsigned _overlayVao = 0, _overlayVbo = 0;
    struct MeshUniforms {
        int ViewProj = -1, LightDir = -1, LightColor = -1, Sky = -1, Ground = -1, CamPos = -1, FogColor = -1,
            Fog = -1;
    };
    struct Uniforms {
        MeshUniforms Mesh, Piece, Transparent;
        int ShadowViewProj = -1, ShadowColor = -1;
        int ParticleViewProj = -1, CamRight = -1, CamUp = -1;
        int OverlayViewProj = -1, OverlayColor = -1;
    } _u;
    struct Range {
        int BaseVertex = 0;
        int FirstIndex = 0;
        int IndexCount = 0;
    };
    // Beyond the primitives: the sides of a ground slab, a piece of its top, and the three faces of a box
    // towards each of its corners.
    static constexpr int kBoxSides = PrimitiveCount, kTopPiece = PrimitiveCount + 1,
                         kBoxCorner = PrimitiveCount + 2;
    Range _ranges[PrimitiveCount + 10][DetailLevels];
    // Scratch, reused every frame.
    std::vector<Item> _opaque, _ground, _transparent;
    std::vector<engine::Matrix4> _matrices;
    std::vector<Batch> _opaqueBatches, _groundBatches, _pieceBatches, _transparentBatches;
    struct SlabEntry {
        GroundSlab Slab;
        const engine::MeshRenderer* Renderer;
        int Matrix;              ///< into _matrices, -1 when out of view
        engine::Matrix4 Inverse; ///< of the matrix, while in view
    };
    std::vector<SlabEntry> _slabs;                     ///< this frame's, sorted the same way every frame
    std::vector<GroundSlab> _slabShapes, _coverShapes; ///< this frame's and those _pieces were made for
    std::vector<GroundPiece> _pieces;
    std::vector<GroundTile> _tiles; ///< this frame's ground tiles with their sides along the axes
    std::vector<float> _instances;
    std::vector<float> _shadows;
    std::vector<float> _sprites;
    RenderStats _stats;
    RenderStats _lastStats;
    // What Prepare found for Submit.
    struct Frame {
        engine::World* World = nullptr;
        const engine::Camera* Camera = nullptr;
        engine::Vector2 Pixels{0, 0};
        engine::Matrix4 ViewProj{1};
        std::array<engine::Vector4, 6> Planes{};
    } _frame;
    PassHook _passHook;
    unsigned _fragmentQuery = 0;
    bool _countFragments = false;
    bool _groundPieces = true;
    bool _ready = false;
};

} // namespace frontend

#include "frontend/SceneRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderRegistry.h"
#include "frontend/Gl.h"
#include "frontend/GroundLayers.h"
#include "frontend/PrimitiveMeshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>

namespace frontend {

using namespace engine;

namespace {

constexpr int kInstanceFloats = 28;         // mat4, colour, emissive + unlit, params
constexpr float kGroundLayerHeight = 0.12f; ///< flat boxes no higher than this are tiles of the ground
constexpr float kSlabSide = 1.5f;           ///< tiles at least this wide both ways take part in covering
constexpr float kPieceOverlap = 0.01f;      ///< metres a piece of a top reaches under its neighbours
constexpr float kShadowMergeSpan = 0.2f;    ///< shadows this close (share of the smaller radius) are one

// Light, rim and fog are worked out per vertex and the fragments only take the interpolated colour: on the
// software rasteriser fragment work is most of the frame, and our primitives are smooth and finely enough
// tessellated (see DetailLevelFor) for the soft toy lighting to look the same.
// The vertex inputs and light of every mesh, shared by the whole meshes and the pieces of ground tops.
// Opaque meshes hand the rasteriser only the colour's red, green and blue to interpolate across each
// triangle (their alpha is 1 anyway): a quarter less per-pixel work on most of the frame's pixels.
const char* kMeshCommon = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aInner;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmissive;
layout(location = 9) in vec4 iParams;
uniform mat4 uViewProj;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uCamPos;
uniform vec3 uFogColor;
uniform vec2 uFog;
#ifdef OPAQUE
out vec3 vColor;
#define Out(c) (c).rgb
#else
out vec4 vColor;
#define Out(c) (c)
#endif
// The colour of world point w of a mesh drawn with matrix m, whose normal there is `normal` in mesh space.
vec4 Shade(vec3 w, mat4 m, vec3 normal) {
    vec3 toCam = uCamPos - w;
    float d = length(toCam);
    vec3 lit = iColor.rgb;
    if (iEmissive.w < 0.5) {
        // Our matrices are rotation times scale, so the inverse transpose is the matrix with each column
        // divided by its squared length: no per-vertex inverse.
        mat3 r = mat3(m);
        vec3 s2 = vec3(dot(r[0], r[0]), dot(r[1], r[1]), dot(r[2], r[2]));
        vec3 n = normalize(r * (normal / max(s2, vec3(1e-8))));
        // Wrapped diffuse keeps the shaded side soft, like painted toys.
        float wrap = clamp(dot(n, -uLightDir) * 0.6 + 0.4, 0.0, 1.0);
        vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
        lit = lit * (ambient + uLightColor * wrap);
        float edge = 1.0 - max(dot(n, toCam / max(d, 1e-4)), 0.0);
        lit += edge * edge * edge * 0.10;
    }
    lit += iEmissive.rgb;
    float fog = clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    return vec4(mix(lit, uFogColor, fog * 0.7), iColor.a);
}
)";

const char* kMeshVs = R"(
void main() {
    vec3 p = aPos;
    if (aInner > 0.5) p.xz *= iParams.x;
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    vec4 w = m * vec4(p, 1.0);
    vColor = Out(Shade(w.xyz, m, aNormal));
    gl_Position = uViewProj * w;
}
)";

// A piece of a box's top: iParams holds its rectangle (x0, z0, x1, z1) in the box's own unit space. The
// box's top is two triangles split from (-0.5, 0.5) to (0.5, -0.5), each coloured by mixing the light of
// its corners; a piece mixes them by the same weights, so it looks like the part of the top it covers.
const char* kTopPieceVs = R"(
vec4 Corner(mat4 m, vec2 c) {
    return Shade((m * vec4(c.x, 0.5, c.y, 1.0)).xyz, m, vec3(0.0, 1.0, 0.0));
}
void main() {
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    vec2 p = mix(iParams.xy, iParams.zw, aPos.xz);
    vec2 a = vec2(-0.5, 0.5), c = vec2(0.5, -0.5);
    vec2 o = p.x + p.y >= 0.0 ? vec2(0.5, 0.5) : vec2(-0.5, -0.5);
    vec2 e0 = o - a, e1 = c - a, q = p - a;
    float den = e0.x * e1.y - e1.x * e0.y;
    float wo = (q.x * e1.y - e1.x * q.y) / den;
    float wc = (e0.x * q.y - q.x * e0.y) / den;
    vColor = Out((1.0 - wo - wc) * Corner(m, a) + wo * Corner(m, o) + wc * Corner(m, c));
    gl_Position = uViewProj * (m * vec4(p.x, 0.5, p.y, 1.0));
}
)";

const char* kOpaqueHeader = "#version 330 core\n#define OPAQUE\n";
const char* kTransparentHeader = "#version 330 core\n";

const char* kOpaqueFs = R"(#version 330 core
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

const char* kTransparentFs = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

const char* kShadowVs = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCentre; // xyz centre, w radius
layout(location = 2) in vec4 iData;   // x opacity
uniform mat4 uViewProj;
out vec2 vCorner;
out float vOpacity;
// Past this share of the radius the disc darkens the ground by under 5% of its full depth (a level or two
// of colour): the quad stops there, and the rasteriser blends some 15% fewer pixels.
const float kReach = 0.92;
void main() {
    vCorner = aCorner * kReach;
    vOpacity = iData.x;
    vec3 p = iCentre.xyz + vec3(vCorner.x, 0.0, vCorner.y) * iCentre.w;
    gl_Position = uViewProj * vec4(p, 1.0);
}
)";

const char* kShadowFs = R"(#version 330 core
in vec2 vCorner;
in float vOpacity;
uniform vec3 uShadowColor;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    float a = vOpacity * (1.0 - smoothstep(0.35, 1.0, r));
    fragColor = vec4(uShadowColor, a);
}
)";

const char* kParticleVs = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPos; // xyz, w size
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCorner;
    vColor = iColor;
    vec3 p = iPos.xyz + (uCamRight * aCorner.x + uCamUp * aCorner.y) * iPos.w * 0.5;
    gl_Position = uViewProj * vec4(p, 1.0);
}
)";

const char* kParticleFs = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    float a = vColor.a * (1.0 - smoothstep(0.7, 1.0, r));
    if (a <= 0.0) discard;
    fragColor = vec4(vColor.rgb, a);
}
)";

const char* kOverlayVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * vec4(aPos + vec3(0.0, 0.05, 0.0), 1.0); }
)";

const char* kOverlayFs = R"(#version 330 core
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

unsigned Compile(unsigned type, const char* src, std::string& error) {
    const unsigned s = gl::CreateShader(type);
#ifdef __EMSCRIPTEN__
    // The same shaders in WebGL2's language: its version line, and the precision it asks for.
    std::string es(src);
    if (const std::string desktop = "#version 330 core\n"; es.starts_with(desktop))
        es.replace(0, desktop.size(), "#version 300 es\nprecision highp float;\n");
    src = es.c_str();
#endif
    gl::ShaderSource(s, 1, &src, nullptr);
    gl::CompileShader(s);
    int ok = 0;
    gl::GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl::GetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader compile failed: ") + log;
    }
    return s;
}

unsigned Program(const char* vs, const char* fs, std::string& error) {
    const unsigned v = Compile(GL_VERTEX_SHADER, vs, error);
    const unsigned f = Compile(GL_FRAGMENT_SHADER, fs, error);
    const unsigned p = gl::CreateProgram();
    gl::AttachShader(p, v);
    gl::AttachShader(p, f);
    gl::LinkProgram(p);
    int ok = 0;
    gl::GetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok && error.empty()) {
        char log[1024] = {};
        gl::GetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("shader link failed: ") + log;
    }
    gl::DeleteShader(v);
    gl::DeleteShader(f);
    return p;
}

int Loc(unsigned program, const char* name) {
    return gl::GetUniformLocation(program, name);
}

void SetVec3(int location, const Vector3& v) {
    gl::Uniform3fv(location, 1, &v.x);
}

// Frustum planes (a, b, c, d) from a view-projection matrix; inside means dot >= 0.
std::array<Vector4, 6> FrustumPlanes(const Matrix4& m) {
    const Vector4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vector4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vector4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vector4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    std::array<Vector4, 6> p = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (Vector4& q : p)
        q /= glm::length(Vector3(q));
    return p;
}

bool SphereVisible(const std::array<Vector4, 6>& planes, const Vector3& c, float r) {
    for (const Vector4& p : planes)
        if (glm::dot(Vector3(p), c) + p.w < -r) return false;
    return true;
}

// The box along the axes round c with half sizes e: outside when it lies wholly behind one plane. Tighter
// than the sphere round it for the long and flat parts of a park (paths, fences, rails) along the view's
// edges, whose vertices would otherwise all be shaded to draw nothing.
bool BoxVisible(const std::array<Vector4, 6>& planes, const Vector3& c, const Vector3& e) {
    for (const Vector4& p : planes)
        if (glm::dot(Vector3(p), c) + p.w < -glm::dot(glm::abs(Vector3(p)), e)) return false;
    return true;
}

// A matrix that turns the unit box (centred on the origin) into a box with its sides along the world's
// axes, top up.
bool AxisAligned(const Matrix4& m) {
    const auto alongOne = [](const Vector3& v, int axis) {
        const float tolerance = 1e-5f * glm::length(v);
        for (int a = 0; a < 3; ++a)
            if (a != axis && std::abs(v[a]) > tolerance) return false;
        return true;
    };
    const Vector3 x(m[0]), y(m[1]), z(m[2]);
    return alongOne(y, 1) && y.y > 0 &&
           ((alongOne(x, 0) && alongOne(z, 2)) || (alongOne(x, 2) && alongOne(z, 0)));
}

void PushInstance(std::vector<float>& out, const Matrix4& m, const MeshRenderer& r, const Vector4& params) {
    const float* mp = &m[0][0];
    out.insert(out.end(), mp, mp + 16);
    const Material& mat = r.GetMaterial();
    const Color c = mat.BaseColor;
    out.insert(out.end(), {c.x, c.y, c.z, c.w, mat.Emissive.x, mat.Emissive.y, mat.Emissive.z,
                           mat.Unlit ? 1.0f : 0.0f, params.x, params.y, params.z, params.w});
}

void PushInstance(std::vector<float>& out, const Matrix4& m, const MeshRenderer& r) {
    PushInstance(out, m, r, {r.RingInner, 0.0f, 0.0f, 0.0f});
}

} // namespace

SceneRenderer::~SceneRenderer() {
    if (!_ready) return;
    gl::DeleteProgram(_meshProgram);
    gl::DeleteProgram(_transparentProgram);
    gl::DeleteProgram(_pieceProgram);
    gl::DeleteProgram(_shadowProgram);
    gl::DeleteProgram(_particleProgram);
    gl::DeleteProgram(_overlayProgram);
    const unsigned buffers[] = {_meshVbo, _meshIbo, _instanceVbo, _quadVbo, _spriteVbo, _overlayVbo};
    gl::DeleteBuffers(6, buffers);
    const unsigned vaos[] = {_meshVao, _quadVao, _overlayVao};
    gl::DeleteVertexArrays(3, vaos);
    if (_fragmentQuery) gl::DeleteQueries(1, &_fragmentQuery);
}

std::string SceneRenderer::Init() {
    std::string error;
    _meshProgram = Program((std::string(kOpaqueHeader) + kMeshCommon + kMeshVs).c_str(), kOpaqueFs, error);
    _transparentProgram =
        Program((std::string(kTransparentHeader) + kMeshCommon + kMeshVs).c_str(), kTransparentFs, error);
    _pieceProgram =
        Program((std::string(kOpaqueHeader) + kMeshCommon + kTopPieceVs).c_str(), kOpaqueFs, error);
    _shadowProgram = Program(kShadowVs, kShadowFs, error);
    _particleProgram = Program(kParticleVs, kParticleFs, error);
    _overlayProgram = Program(kOverlayVs, kOverlayFs, error);
    if (!error.empty()) return error;
    // Looked up once: the driver finds a uniform by comparing its name with every one of the program's.
    for (auto [program, u] : {std::pair{_meshProgram, &_u.Mesh}, std::pair{_pieceProgram, &_u.Piece},
                              std::pair{_transparentProgram, &_u.Transparent}}) {
        u->ViewProj = Loc(program, "uViewProj");
        u->LightDir = Loc(program, "uLightDir");
        u->LightColor = Loc(program, "uLightColor");
        u->Sky = Loc(program, "uSky");
        u->Ground = Loc(program, "uGround");
        u->CamPos = Loc(program, "uCamPos");
        u->FogColor = Loc(program, "uFogColor");
        u->Fog = Loc(program, "uFog");
    }
    _u.ShadowViewProj = Loc(_shadowProgram, "uViewProj");
    _u.ShadowColor = Loc(_shadowProgram, "uShadowColor");
    _u.ParticleViewProj = Loc(_particleProgram, "uViewProj");
    _u.CamRight = Loc(_particleProgram, "uCamRight");
    _u.CamUp = Loc(_particleProgram, "uCamUp");
    _u.OverlayViewProj = Loc(_overlayProgram, "uViewProj");
    _u.OverlayColor = Loc(_overlayProgram, "uColor");

    // Every primitive in one vertex and one index buffer.
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    const auto add = [&](const MeshData& d) {
        const Range r{static_cast<int>(vertices.size()), static_cast<int>(indices.size()),
                      static_cast<int>(d.Indices.size())};
        vertices.insert(vertices.end(), d.Vertices.begin(), d.Vertices.end());
        indices.insert(indices.end(), d.Indices.begin(), d.Indices.end());
        if constexpr (!gl::HasBaseVertex) { // the indices carry the offset instead
            for (auto i = indices.end() - static_cast<std::ptrdiff_t>(d.Indices.size()); i != indices.end();
                 ++i)
                *i += static_cast<std::uint32_t>(r.BaseVertex);
            return Range{0, r.FirstIndex, r.IndexCount};
        }
        return r;
    };
    for (int k = 0; k < PrimitiveCount; ++k)
        for (int level = 0; level < DetailLevels; ++level)
            _ranges[k][level] = level < DetailLevelsOf(static_cast<PrimitiveMesh>(k))
                                    ? add(BuildPrimitive(static_cast<PrimitiveMesh>(k), level))
                                    : _ranges[k][level - 1];
    _ranges[kBoxSides][0] = add(BuildBoxSides());
    _ranges[kTopPiece][0] = add(BuildTopPiece());
    for (int corner = 0; corner < 8; ++corner)
        _ranges[kBoxCorner + corner][0] = add(BuildBoxCorner(corner));
    gl::GenVertexArrays(1, &_meshVao);
    gl::BindVertexArray(_meshVao);
    gl::GenBuffers(1, &_meshVbo);
    gl::BindBuffer(GL_ARRAY_BUFFER, _meshVbo);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                   vertices.data(), GL_STATIC_DRAW);
    gl::GenBuffers(1, &_meshIbo);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _meshIbo);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                   indices.data(), GL_STATIC_DRAW);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                            reinterpret_cast<void*>(offsetof(MeshVertex, Position)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                            reinterpret_cast<void*>(offsetof(MeshVertex, Normal)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                            reinterpret_cast<void*>(offsetof(MeshVertex, Inner)));
    gl::GenBuffers(1, &_instanceVbo);
    gl::BindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    for (unsigned a = 3; a <= 9; ++a) {
        gl::EnableVertexAttribArray(a);
        gl::VertexAttribDivisor(a, 1);
    }
    BindInstances(0);

    // Unit quad corners for shadows and particles, with their own instance stream. (An octagon around the
    // soft disc blends fewer pixels, but the rasteriser spends more on its extra edges than it saves.)
    const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    gl::GenVertexArrays(1, &_quadVao);
    gl::BindVertexArray(_quadVao);
    gl::GenBuffers(1, &_quadVbo);
    gl::BindBuffer(GL_ARRAY_BUFFER, _quadVbo);
    gl::BufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    gl::GenBuffers(1, &_spriteVbo);
    gl::BindBuffer(GL_ARRAY_BUFFER, _spriteVbo);
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
    gl::VertexAttribDivisor(1, 1);
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                            reinterpret_cast<void*>(4 * sizeof(float)));
    gl::VertexAttribDivisor(2, 1);

    gl::GenVertexArrays(1, &_overlayVao);
    gl::BindVertexArray(_overlayVao);
    gl::GenBuffers(1, &_overlayVbo);
    gl::BindBuffer(GL_ARRAY_BUFFER, _overlayVbo);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    gl::BindVertexArray(0);
#ifndef __EMSCRIPTEN__ // WebGL2 cannot count fragments: counting stays off there
    gl::GenQueries(1, &_fragmentQuery);
#endif
    _ready = true;
    return {};
}

void SceneRenderer::EndPass(const char* pass) {
    if (_passHook) _passHook(pass);
}

void SceneRenderer::BindInstances(std::size_t firstInstance) {
    gl::BindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    const std::size_t stride = kInstanceFloats * sizeof(float);
    const std::size_t base = firstInstance * stride;
    for (unsigned a = 0; a < 7; ++a)
        gl::VertexAttribPointer(3 + a, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                                reinterpret_cast<void*>(base + a * 4 * sizeof(float)));
}

void SceneRenderer::DrawMeshBatches(const std::vector<Batch>& batches) {
    for (const Batch& b : batches) {
        if (b.Count == 0) continue;
        BindInstances(b.FirstInstance);
        const Range& r = _ranges[b.Kind][b.Level];
        gl::DrawElementsInstancedBaseVertex(
            GL_TRIANGLES, r.IndexCount, GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<std::size_t>(r.FirstIndex) * 4),
            static_cast<GLsizei>(b.Count), r.BaseVertex);
        ++_stats.DrawCalls;
        _stats.Triangles += r.IndexCount / 3 * static_cast<int>(b.Count);
    }
}

void SceneRenderer::Render(World& world, const Camera* camera, Vector2 pixels) {
    Prepare(world, camera, pixels);
    Submit();
}

void SceneRenderer::Prepare(World& world, const Camera* camera, Vector2 pixels) {
    _lastStats = _stats; // the frame before, submitted by now
    _stats = {};
    _frame.World = &world;
    _frame.Camera = _ready ? camera : nullptr;
    _frame.Pixels = pixels;
    if (!_frame.Camera) return;

    const RenderRegistry& reg = RenderRegistry::Of(world);
    const Matrix4 viewProj = camera->ViewProjectionMatrix();
    const auto planes = FrustumPlanes(viewProj);
    _frame.ViewProj = viewProj;
    _frame.Planes = planes;
    const Transform& ct = camera->GetTransform();
    const Vector3 camPos = ct.Position();
    const Vector3 camForward = ct.Forward();

    // Collect what is in view. Opaque meshes are grouped by kind and detail (one instanced draw each) and
    // go near to far inside a group, so hidden fragments fail the depth test before they are shaded;
    // transparent ones go far to near.
    const float pixelsPerUnit =
        pixels.y * 0.5f / std::tan(glm::radians(camera->VerticalFieldOfView()) * 0.5f);
    _opaque.clear();
    _ground.clear();
    _slabs.clear();
    _tiles.clear();
    _transparent.clear();
    _matrices.clear();
    _shadows.clear(); // centre xyz, radius, opacity, merge weights x2, pad
    const Light* light = Light::Main(world);
    const float shadowStrength = light ? light->ShadowStrength : 0.35f;
    _stats.Renderers = static_cast<int>(reg.Renderers().size());
    const std::vector<MeshRenderer*>& renderers = reg.Renderers();
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        // Thousands of renderers, each on its own in memory: ask for the ones a little ahead early, so
        // that the loop does not wait on each in turn.
        if (i + 16 < renderers.size()) renderers[i + 16]->Prefetch(false);
        if (i + 8 < renderers.size()) renderers[i + 8]->Prefetch(true);
        const MeshRenderer* r = renderers[i];
        if (!r->ShouldDraw()) continue;
        // The mesh's matrix and bounds, kept while it stands still: for its culling, detail and instance.
        const MeshRenderer::Placement& placed = r->CurrentPlacement();
        const Matrix4& m = placed.MeshToWorld;
        const Bounds& b = placed.World;
        const Vector3 c = b.Center;
        const Vector3 size = b.Size();
        const float radius = glm::length(size) * 0.5f;
        if (r->CastShadow) {
            const float shadowRadius = std::max(size.x, size.z) * 0.62f * r->ShadowScale;
            const float height = std::max(0.0f, b.Min().y);
            const float opacity =
                shadowStrength * r->GetMaterial().BaseColor.w * Clamp01(1.0f - height / 6.0f);
            if (opacity > 0.003f && SphereVisible(planes, {c.x, 0.0f, c.z}, shadowRadius)) {
                // Parts of one model stacked over the same spot (a visitor's skirt, shirt and hat brim)
                // come one after another: they cast one disc, as dark in the middle as theirs over each
                // other and as wide as their mean (weighted by opacity), so those pixels blend once.
                float* last = _shadows.empty() ? nullptr : &_shadows[_shadows.size() - 8];
                const float span = kShadowMergeSpan * std::min(last ? last[3] : 0.0f, shadowRadius);
                if (last && std::abs(last[0] - c.x) <= span && std::abs(last[2] - c.z) <= span) {
                    last[5] += opacity;
                    last[6] += opacity * shadowRadius * shadowRadius;
                    last[3] = std::sqrt(last[6] / last[5]);
                    last[4] = 1.0f - (1.0f - last[4]) * (1.0f - opacity);
                } else {
                    // Past the opacity: the weights of the merged radius (ignored by the shader).
                    _shadows.insert(_shadows.end(), {c.x, 0.02f, c.z, shadowRadius, opacity, opacity,
                                                     opacity * shadowRadius * shadowRadius, 0});
                    ++_stats.Shadows;
                }
            }
        }
        const bool transparent = r->GetMaterial().Transparent || r->GetMaterial().BaseColor.w < 1.0f;
        // A tile of the ground (grass, paths, floors): whether one fills the view decides the clear, and
        // the large ones (slabs) are drawn as the parts of their tops that no higher slab covers. They
        // all count, in view or not, so what covers what stays the same as the camera moves.
        const bool tile = !transparent && r->Mesh == PrimitiveMesh::Box && size.y <= kGroundLayerHeight &&
                          b.Max().y <= kGroundLayerHeight && AxisAligned(m);
        const bool slab = tile && _groundPieces && std::min(size.x, size.z) >= kSlabSide;
        if (slab) {
            // The box's top is split from its corner (-0.5, 0.5) to (0.5, -0.5).
            const Vector4 p = m * Vector4(-0.5f, 0.5f, 0.5f, 1.0f), q = m * Vector4(0.5f, 0.5f, -0.5f, 1.0f);
            _slabs.push_back({{{b.Min().x, b.Min().z},
                               {b.Max().x, b.Max().z},
                               b.Min().y,
                               b.Max().y,
                               (p.x - q.x) * (p.z - q.z) > 0},
                              r,
                              -1,
                              Matrix4(1)});
        }
        if (!SphereVisible(planes, c, radius) || !BoxVisible(planes, c, b.Extents)) {
            ++_stats.Culled;
            continue;
        }
        ++_stats.Drawn;
        const float depth = glm::dot(c - camPos, camForward);
        const int matrix = static_cast<int>(_matrices.size());
        _matrices.push_back(m);
        if (tile) {
            _tiles.push_back({{b.Min().x, b.Min().z}, {b.Max().x, b.Max().z}, b.Max().y});
            if (slab) {
                _slabs.back().Matrix = matrix;
                _slabs.back().Inverse = glm::inverse(m);
            }
            const int corner = BoxCornerFacing(m, camPos);
            const int mesh =
                slab ? kBoxSides : (corner < 0 ? static_cast<int>(r->Mesh) : kBoxCorner + corner);
            _ground.push_back({depth, b.Max().y, mesh * DetailLevels, matrix, r});
            continue;
        }
        if (transparent) {
            _transparent.push_back({depth, 0.0f, 0, matrix, r});
            continue;
        }
        int kind = static_cast<int>(r->Mesh);
        int level = 0;
        if (DetailLevelsOf(r->Mesh) > 1) {
            // The segments run round the mesh's y axis, so the width across it sets how round the outline
            // must be (a thin post needs few, however tall); spheres are round every way. Its nearest part
            // sets how large it can look.
            float across = std::max(glm::length(Vector3(m[0])), glm::length(Vector3(m[2])));
            if (r->Mesh == PrimitiveMesh::Sphere) across = std::max(across, glm::length(Vector3(m[1])));
            const float nearest = std::max(depth - radius, camera->NearClip);
            level = DetailLevelFor(across * 0.5f * pixelsPerUnit / nearest);
        } else if (r->Mesh == PrimitiveMesh::Box) {
            // Only the faces towards the eye: the others would be culled after their vertices were shaded.
            if (const int corner = BoxCornerFacing(m, camPos); corner >= 0) kind = kBoxCorner + corner;
        }
        _opaque.push_back({depth, 0.0f, kind * DetailLevels + level, matrix, r});
    }
    std::sort(_opaque.begin(), _opaque.end(), [](const Item& a, const Item& b) {
        return a.Slot != b.Slot ? a.Slot < b.Slot : a.Depth < b.Depth;
    });
    // The ground's highest layer first, so the ones under it fail the depth test where they still overlap.
    std::sort(_ground.begin(), _ground.end(), [](const Item& a, const Item& b) {
        if (a.Slot != b.Slot) return a.Slot < b.Slot;
        return a.Top != b.Top ? a.Top > b.Top : a.Depth < b.Depth;
    });
    _stats.GroundTiles = static_cast<int>(_ground.size());
    // What covers what changes only when the ground does (a room built): in the same order every frame,
    // the slabs' shapes are compared with the last ones.
    std::sort(_slabs.begin(), _slabs.end(), [](const SlabEntry& a, const SlabEntry& b) {
        const auto key = [](const SlabEntry& e) {
            const Color c = e.Renderer->GetMaterial().BaseColor;
            return std::array{e.Slab.Top,   e.Slab.Bottom, e.Slab.Min.x, e.Slab.Min.y, e.Slab.Max.x,
                              e.Slab.Max.y, c.x,           c.y,          c.z};
        };
        return key(a) < key(b);
    });
    _slabShapes.clear();
    for (const SlabEntry& e : _slabs)
        _slabShapes.push_back(e.Slab);
    if (_slabShapes != _coverShapes) {
        _coverShapes = _slabShapes;
        _pieces = VisibleTops(_coverShapes);
    }
    std::sort(_transparent.begin(), _transparent.end(),
              [](const Item& a, const Item& b) { return a.Depth > b.Depth; });

    _instances.clear();
    _opaqueBatches.clear();
    _groundBatches.clear();
    _transparentBatches.clear();
    const auto batchOpaque = [this](const std::vector<Item>& items, std::vector<Batch>& batches) {
        for (const Item& it : items) {
            if (batches.empty() || batches.back().Kind * DetailLevels + batches.back().Level != it.Slot)
                batches.push_back(
                    {it.Slot / DetailLevels, it.Slot % DetailLevels, _instances.size() / kInstanceFloats, 0});
            ++batches.back().Count;
            PushInstance(_instances, _matrices[static_cast<std::size_t>(it.Matrix)], *it.Renderer);
        }
    };
    batchOpaque(_opaque, _opaqueBatches);
    batchOpaque(_ground, _groundBatches);
    _pieceBatches.clear();
    for (const GroundPiece& piece : _pieces) {
        const SlabEntry& e = _slabs[static_cast<std::size_t>(piece.Slab)];
        if (e.Matrix < 0) continue;
        const Vector2 mid = (piece.Min + piece.Max) * 0.5f;
        if (!SphereVisible(planes, {mid.x, e.Slab.Top, mid.y}, glm::length(piece.Max - piece.Min) * 0.5f))
            continue;
        // The piece's rectangle in the box's own space, where the shader finds its share of the top. A
        // hair wider inside the box's top: pieces meet their neighbours at corners of their own, and the
        // rasteriser could leave a pixel open between edges that only touch. Not past the box's sides.
        const Vector4 a =
            e.Inverse * Vector4(piece.Min.x - kPieceOverlap, e.Slab.Top, piece.Min.y - kPieceOverlap, 1.0f);
        const Vector4 b =
            e.Inverse * Vector4(piece.Max.x + kPieceOverlap, e.Slab.Top, piece.Max.y + kPieceOverlap, 1.0f);
        const auto inside = [&](float v) {
            const float limit = 0.5f - 1e-4f;
            return v <= -limit ? -0.5f : (v >= limit ? 0.5f : v);
        };
        const Vector4 rect(inside(std::min(a.x, b.x)), inside(std::min(a.z, b.z)), inside(std::max(a.x, b.x)),
                           inside(std::max(a.z, b.z)));
        if (_pieceBatches.empty())
            _pieceBatches.push_back({kTopPiece, 0, _instances.size() / kInstanceFloats, 0});
        ++_pieceBatches.back().Count;
        PushInstance(_instances, _matrices[static_cast<std::size_t>(e.Matrix)], *e.Renderer, rect);
    }
    _stats.GroundPieces = _pieceBatches.empty() ? 0 : static_cast<int>(_pieceBatches.back().Count);
    // Far to near; neighbours of the same kind share one draw. Transparent meshes are few and often large
    // (zone rings, fading walls), so they keep the finest tessellation.
    for (const Item& it : _transparent) {
        const int k = static_cast<int>(it.Renderer->Mesh);
        if (_transparentBatches.empty() || _transparentBatches.back().Kind != k)
            _transparentBatches.push_back({k, 0, _instances.size() / kInstanceFloats, 0});
        ++_transparentBatches.back().Count;
        PushInstance(_instances, _matrices[static_cast<std::size_t>(it.Matrix)], *it.Renderer);
    }

    // Where the ground fills the view every pixel is drawn over: the colour needs no clearing.
    _stats.ColorCleared = !GroundFillsView(_tiles, viewProj);
    EndPass("collect");
}

void SceneRenderer::Submit() {
    const Camera* camera = _frame.Camera;
    const Vector2 pixels = _frame.Pixels;
    gl::Viewport(0, 0, static_cast<int>(pixels.x), static_cast<int>(pixels.y));
    const Color sky = camera ? camera->BackgroundColor : Rgb(0x808890);
    gl::ClearColor(sky.x, sky.y, sky.z, 1.0f);
    gl::DepthMask(GL_TRUE);
    if (!camera) {
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        EndPass("clear");
        return;
    }
    World& world = *_frame.World;
    const RenderRegistry& reg = RenderRegistry::Of(world);
    const Matrix4& viewProj = _frame.ViewProj;
    const auto& planes = _frame.Planes;
    const Transform& ct = camera->GetTransform();
    const Vector3 camPos = ct.Position();
    const Light* light = Light::Main(world);
    gl::Clear(_stats.ColorCleared ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);
    EndPass("clear");
    // Light and fog.
    const Vector3 lightDir = light ? light->Direction() : Normalized(Vector3(0.4f, -1.0f, 0.6f));
    const Color lc = light ? light->LightColor * light->Intensity : Color(0.75f);
    const float ai = light ? light->AmbientIntensity : 0.5f;
    const Color skyAmb = (light ? light->AmbientSky : Rgb(0xc8dcff)) * ai;
    const Color groundAmb = (light ? light->AmbientGround : Rgb(0xd8c8b0)) * ai;

    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::Enable(GL_CULL_FACE);
    gl::CullFace(GL_BACK);
    gl::FrontFace(GL_CCW);
    gl::Disable(GL_BLEND);

    const float fogStart = camera->FarClip * 0.25f, fogEnd = camera->FarClip;
    for (auto [program, u] : {std::pair{_transparentProgram, &_u.Transparent},
                              std::pair{_pieceProgram, &_u.Piece}, std::pair{_meshProgram, &_u.Mesh}}) {
        gl::UseProgram(program);
        gl::UniformMatrix4fv(u->ViewProj, 1, GL_FALSE, &viewProj[0][0]);
        SetVec3(u->LightDir, lightDir);
        SetVec3(u->LightColor, Vector3(lc));
        SetVec3(u->Sky, Vector3(skyAmb));
        SetVec3(u->Ground, Vector3(groundAmb));
        SetVec3(u->CamPos, camPos);
        SetVec3(u->FogColor, Vector3(sky));
        gl::Uniform2f(u->Fog, fogStart, fogEnd);
    }

    gl::BindVertexArray(_meshVao);
    gl::BindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instances.size() * sizeof(float)),
                   _instances.data(), GL_STREAM_DRAW);
    const bool counting = _countFragments && _fragmentQuery != 0;
    if (counting) gl::BeginQuery(GL_SAMPLES_PASSED, _fragmentQuery);
    // The ground first: drawn in the parts that show, it is about one layer of pixels, and sent on its own
    // the rasteriser threads fill it while the vertices of everything standing on it are shaded here. A
    // lower layer at the same depth as the one over it stays hidden.
    gl::DepthFunc(GL_LESS);
    if (!_pieceBatches.empty()) {
        gl::UseProgram(_pieceProgram);
        DrawMeshBatches(_pieceBatches);
        gl::UseProgram(_meshProgram);
    }
    DrawMeshBatches(_groundBatches);
    gl::DepthFunc(GL_LEQUAL);
    gl::Flush();
    DrawMeshBatches(_opaqueBatches);
    if (counting) {
        gl::EndQuery(GL_SAMPLES_PASSED);
        unsigned written = 0;
        gl::GetQueryObjectuiv(_fragmentQuery, GL_QUERY_RESULT, &written);
        _stats.OpaqueFragments = written;
    }
    // Most of the frame's pixels: let the rasteriser threads start on them while the shadows, the
    // transparent meshes and the interface are prepared.
    gl::Flush();
    EndPass("opaque");

    // Blob shadows: blended over the ground, under everything that stands on it.
    gl::Enable(GL_BLEND);
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::DepthMask(GL_FALSE);
    gl::Disable(GL_CULL_FACE);
    if (!_shadows.empty()) {
        // Lifted a few depth steps towards the camera: a shadow lies at the height of the paths and floors
        // it falls on and would otherwise show through them in stripes.
        gl::Enable(GL_POLYGON_OFFSET_FILL);
        gl::PolygonOffset(-1.0f, -4.0f);
        gl::UseProgram(_shadowProgram);
        gl::UniformMatrix4fv(_u.ShadowViewProj, 1, GL_FALSE, &viewProj[0][0]);
        SetVec3(_u.ShadowColor, Vector3(0.22f, 0.18f, 0.32f));
        gl::BindVertexArray(_quadVao);
        gl::BindBuffer(GL_ARRAY_BUFFER, _spriteVbo);
        gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_shadows.size() * sizeof(float)),
                       _shadows.data(), GL_STREAM_DRAW);
        gl::DrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(_shadows.size() / 8));
        ++_stats.DrawCalls;
        gl::Disable(GL_POLYGON_OFFSET_FILL);
    }

    EndPass("shadows");
    // Transparent meshes, far to near.
    if (!_transparentBatches.empty()) {
        gl::Enable(GL_CULL_FACE);
        gl::UseProgram(_transparentProgram);
        gl::BindVertexArray(_meshVao);
        DrawMeshBatches(_transparentBatches);
        gl::Disable(GL_CULL_FACE);
    }

    EndPass("transparent");
    // Particles as camera-facing soft discs.
    _sprites.clear();
    for (const ParticleEffect* e : reg.Particles()) {
        if (!e->IsActiveAndEnabled()) continue;
        for (const Particle& p : e->Particles()) {
            const float size = e->SizeOf(p);
            const Color c = e->ColorOf(p);
            if (size <= 0 || c.w <= 0 || !SphereVisible(planes, p.Position, size)) continue;
            _sprites.insert(_sprites.end(),
                            {p.Position.x, p.Position.y, p.Position.z, size, c.x, c.y, c.z, c.w});
        }
    }
    _stats.Particles = static_cast<int>(_sprites.size() / 8);
    if (!_sprites.empty()) {
        gl::UseProgram(_particleProgram);
        gl::UniformMatrix4fv(_u.ParticleViewProj, 1, GL_FALSE, &viewProj[0][0]);
        SetVec3(_u.CamRight, ct.Right());
        SetVec3(_u.CamUp, ct.Up());
        gl::BindVertexArray(_quadVao);
        gl::BindBuffer(GL_ARRAY_BUFFER, _spriteVbo);
        gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_sprites.size() * sizeof(float)),
                       _sprites.data(), GL_STREAM_DRAW);
        gl::DrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(_sprites.size() / 8));
        ++_stats.DrawCalls;
    }

    EndPass("particles");
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    gl::Disable(GL_DEPTH_TEST);
    gl::BindVertexArray(0);
    gl::UseProgram(0);
}

void SceneRenderer::DrawOverlayTriangles(const std::vector<Vector3>& triangles, const Matrix4& viewProj,
                                         const Color& color) {
    if (!_ready || triangles.empty()) return;
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl::Disable(GL_CULL_FACE);
    gl::Disable(GL_DEPTH_TEST);
    gl::UseProgram(_overlayProgram);
    gl::UniformMatrix4fv(_u.OverlayViewProj, 1, GL_FALSE, &viewProj[0][0]);
    gl::Uniform4fv(_u.OverlayColor, 1, &color.x);
    gl::BindVertexArray(_overlayVao);
    gl::BindBuffer(GL_ARRAY_BUFFER, _overlayVbo);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(Vector3)),
                   triangles.data(), GL_STREAM_DRAW);
    gl::DrawArraysInstanced(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles.size()), 1);
    gl::BindVertexArray(0);
    gl::UseProgram(0);
    gl::Disable(GL_BLEND);
}

} // namespace frontend

/*
 * Draws ImGui's command lists with two shader programs that share one vertex shader and one vertex
 * array. Init has to succeed first, since Render and the destructor do nothing until it sets
 * _ready. Render uploads each list's vertices and indices, walks its commands, and splits each
 * command into runs of triangles that need the texture and runs that don't. The program changes
 * only where the kind of run changes, and _drawCalls counts the draws of the latest Render.
 */
#include "frontend/InterfaceRenderer.h"

#include "frontend/Gl.h"

#include <imgui.h>

#include <cstddef>
#include <cstdint>

namespace frontend {

namespace {

const char* kVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProj * vec4(aPos, 0.0, 1.0);
}
)";

// The atlas's white pixel reads as exactly 1, so leaving the fetch out changes nothing on screen.
const char* kSolidFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

const char* kTexturedFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// Returns the shader's name even when compiling fails; failure is reported through `error`, which
// keeps only the first message so that later failures caused by it don't hide it.
unsigned Compile(unsigned type, const char* src, std::string& error) {
    const unsigned s = gl::CreateShader(type);
    gl::ShaderSource(s, 1, &src, nullptr);
    gl::CompileShader(s);
    int ok = 0;
    gl::GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok && error.empty()) {
        char log[1024] = {};
        gl::GetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("interface shader compile failed: ") + log;
    }
    return s;
}

unsigned Program(const char* fs, std::string& error) {
    const unsigned v = Compile(GL_VERTEX_SHADER, kVs, error);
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
        error = std::string("interface shader link failed: ") + log;
    }
    // A linked program no longer needs its shader objects; while still attached they are only
    // marked, and go when the program is deleted.
    gl::DeleteShader(v);
    gl::DeleteShader(f);
    return p;
}

} // namespace

// The GL context must still be current here, because the names are deleted through it.
InterfaceRenderer::~InterfaceRenderer() {
    if (!_ready) return;
    gl::DeleteProgram(_solidProgram);
    gl::DeleteProgram(_texturedProgram);
    const unsigned buffers[] = {_vbo, _ibo};
    gl::DeleteBuffers(2, buffers);
    gl::DeleteVertexArrays(1, &_vao);
}

std::string InterfaceRenderer::Init() {
    std::string error;
    _solidProgram = Program(kSolidFs, error);
    _texturedProgram = Program(kTexturedFs, error);
    if (!error.empty()) return error;
    _solidProj = gl::GetUniformLocation(_solidProgram, "uProj");
    _texturedProj = gl::GetUniformLocation(_texturedProgram, "uProj");
    _texturedSampler = gl::GetUniformLocation(_texturedProgram, "uTexture");
    gl::GenVertexArrays(1, &_vao);
    // The vertex array records the attribute layout, the buffer each attribute reads from and the
    // index buffer binding, so Render only has to bind it and refill the same buffers.
    gl::BindVertexArray(_vao);
    gl::GenBuffers(1, &_vbo);
    gl::GenBuffers(1, &_ibo);
    gl::BindBuffer(GL_ARRAY_BUFFER, _vbo);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                            reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                            reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    gl::EnableVertexAttribArray(2);
    // GL_TRUE scales the four colour bytes from 0..255 to 0..1, as the shaders' vec4 expects.
    gl::VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                            reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
    gl::BindVertexArray(0);
    _ready = true;
    return {};
}

void InterfaceRenderer::Render(const ImDrawData& data, int pixelsW, int pixelsH) {
    _drawCalls = 0;
    if (!_ready || pixelsW <= 0 || pixelsH <= 0 || data.CmdListsCount == 0) return;
    const ImVec2 scale = data.FramebufferScale;
    const ImVec2 origin = data.DisplayPos;
    const float l = origin.x, r = origin.x + data.DisplaySize.x;
    const float t = origin.y, b = origin.y + data.DisplaySize.y;
    // Column by column, as GL reads it with no transpose. For a display at (0, 0) of 800 x 600, x
    // = 0 and 800 land on -1 and 1, while y = 0 and 600 land on 1 and -1, which turns ImGui's
    // downward y into GL's upward one.
    const float proj[16] = {
        2.0f / (r - l),    0, 0, 0, 0, 2.0f / (t - b), 0, 0, 0, 0, -1, 0, (r + l) / (l - r),
        (t + b) / (b - t), 0, 1};

    gl::Viewport(0, 0, pixelsW, pixelsH);
    gl::Enable(GL_BLEND);
    gl::BlendEquation(GL_FUNC_ADD);
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::Disable(GL_CULL_FACE);
    gl::Disable(GL_DEPTH_TEST);
    gl::Enable(GL_SCISSOR_TEST);
    // Uniforms belong to a program, so both get the projection before drawing; the solid one is
    // set last and stays bound, matching `current`.
    gl::UseProgram(_texturedProgram);
    gl::UniformMatrix4fv(_texturedProj, 1, GL_FALSE, proj);
    gl::Uniform1i(_texturedSampler, 0);
    gl::UseProgram(_solidProgram);
    gl::UniformMatrix4fv(_solidProj, 1, GL_FALSE, proj);
    unsigned current = _solidProgram;
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindVertexArray(_vao);

    // The comparison is exact because ImGui gives untextured shapes this very coordinate; text has
    // others and falls to the textured program.
    const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
    const auto solid = [&](const ImDrawVert& v) { return v.uv.x == white.x && v.uv.y == white.y; };
    constexpr GLenum indexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;

    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        gl::BindBuffer(GL_ARRAY_BUFFER, _vbo);
        gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.VtxBuffer.Size) * sizeof(ImDrawVert),
                       list.VtxBuffer.Data, GL_STREAM_DRAW);
        gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
        gl::BufferData(GL_ELEMENT_ARRAY_BUFFER,
                       static_cast<GLsizeiptr>(list.IdxBuffer.Size) * sizeof(ImDrawIdx), list.IdxBuffer.Data,
                       GL_STREAM_DRAW);
        for (int c = 0; c < list.CmdBuffer.Size; ++c) {
            const ImDrawCmd& cmd = list.CmdBuffer[c];
            if (cmd.UserCallback) {
                // ImDrawCallback_ResetRenderState is a marker value and not a real function, so it
                // must not be called.
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(&list, &cmd);
                continue;
            }
            const float x0 = (cmd.ClipRect.x - origin.x) * scale.x,
                        y0 = (cmd.ClipRect.y - origin.y) * scale.y;
            const float x1 = (cmd.ClipRect.z - origin.x) * scale.x,
                        y1 = (cmd.ClipRect.w - origin.y) * scale.y;
            if (x1 <= x0 || y1 <= y0) continue;
            // GL counts scissor rows from the bottom: in a framebuffer 600 high, a clip from y =
            // 100 to 150 starts at row 450 and is 50 high.
            gl::Scissor(static_cast<int>(x0), static_cast<int>(static_cast<float>(pixelsH) - y1),
                        static_cast<int>(x1 - x0), static_cast<int>(y1 - y0));
            gl::BindTexture(GL_TEXTURE_2D,
                            static_cast<unsigned>(reinterpret_cast<std::intptr_t>(cmd.GetTexID())));
            // Cut the command into runs of solid and of textured triangles, kept in order.
            const ImDrawIdx* idx = list.IdxBuffer.Data + cmd.IdxOffset;
            const ImDrawVert* vtx = list.VtxBuffer.Data + cmd.VtxOffset;
            const auto isSolid = [&](unsigned tri) {
                return solid(vtx[idx[tri * 3]]) && solid(vtx[idx[tri * 3 + 1]]) &&
                       solid(vtx[idx[tri * 3 + 2]]);
            };
            const unsigned triangles = cmd.ElemCount / 3;
            // Each pass takes the longest run of one kind. Triangles solid, solid, text, text,
            // solid become three draws of 2, 2 and 1 triangles, with overlaps still blended in
            // order.
            for (unsigned start = 0; start < triangles;) {
                const bool s = isSolid(start);
                unsigned end = start + 1;
                while (end < triangles && isSolid(end) == s)
                    ++end;
                const unsigned program = s ? _solidProgram : _texturedProgram;
                if (program != current) {
                    gl::UseProgram(program);
                    current = program;
                }
                // The start is a byte offset into the index buffer, and VtxOffset is added to
                // every index, the same shift `vtx` applies when the corners are tested.
                gl::DrawElementsBaseVertex(
                    GL_TRIANGLES, static_cast<GLsizei>((end - start) * 3), indexType,
                    reinterpret_cast<void*>((cmd.IdxOffset + start * 3) * sizeof(ImDrawIdx)),
                    static_cast<GLint>(cmd.VtxOffset));
                ++_drawCalls;
                start = end;
            }
        }
    }
    gl::Disable(GL_SCISSOR_TEST);
    gl::Disable(GL_BLEND);
    gl::BindVertexArray(0);
    gl::UseProgram(0);
}

} // namespace frontend

#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ImDrawData;

namespace frontend {

/// Draws ImGui's draw lists with OpenGL 3.3. Untextured runs of triangles (every corner on the font
/// atlas's white pixel: the panels, buttons and icons of our interface) go through a shader that reads no
/// texture, which on the software rasteriser costs far less per pixel; text keeps the atlas. Draw order
/// and blending are ImGui's, so the picture is the same. Needs a current context with the entry points
/// loaded (gl::Load) and ImGui's font texture made (the OpenGL backend's NewFrame does that).
class InterfaceRenderer {
public:
    InterfaceRenderer() = default;
    ~InterfaceRenderer();
    InterfaceRenderer(const InterfaceRenderer&) = delete;
    InterfaceRenderer& operator=(const InterfaceRenderer&) = delete;

    /// Compiles the shaders; returns an error line or an empty string.
    std::string Init();
    /// Draws into the bound framebuffer of `pixelsW` x `pixelsH`.
    void Render(const ImDrawData& data, int pixelsW, int pixelsH);
    int DrawCalls() const { return _drawCalls; }

private:
    unsigned _solidProgram = 0, _texturedProgram = 0;
    int _solidProj = -1, _texturedProj = -1, _texturedSampler = -1;
    unsigned _vao = 0, _vbo = 0, _ibo = 0;
    int _drawCalls = 0;
    bool _ready = false;
};

} // namespace frontend

/*
 * Gives the renderer one set of GL names, without the gl prefix, that is called the same way on
 * the desktop and in the browser. A single macro list drives it: on the desktop it expands here
 * into extern pointers and in the source file into their definitions and lookups, while in the
 * browser it expands into small forwarding functions. On the desktop the pointers stay null until
 * Load has run with a context current, so Load comes before any other call. The base-vertex draw
 * stands outside the list because the two platforms need different code for it, and HasBaseVertex
 * tells callers which one they have.
 */
#pragma once

// OpenGL 3.3 core entry points, loaded at run time through SDL (no loader library needed). In the browser
// the same names reach WebGL2 (OpenGL ES 3.0) directly.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <GL/glcorearb.h>
#endif

namespace frontend::gl {

// Each entry pairs a pointer type with the function's name less its gl prefix, and X decides what
// becomes of it. X(PFNGLCLEARPROC, Clear), for instance, turns into the declaration of Clear, its
// null definition and a lookup of "glClear". The type must belong to the name: the lookup casts to
// it blindly, so a mismatch compiles and fails only when called. Every line but the last needs its
// trailing backslash, and a // comment inside the list would swallow the entries after it, as
// lines are joined before comments are removed.
#define ZOO_GL_FUNCTIONS(X)                                                                                  \
    X(PFNGLCLEARPROC, Clear)                                                                                 \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                                                       \
    X(PFNGLVIEWPORTPROC, Viewport)                                                                           \
    X(PFNGLENABLEPROC, Enable)                                                                               \
    X(PFNGLDISABLEPROC, Disable)                                                                             \
    X(PFNGLBLENDFUNCPROC, BlendFunc)                                                                         \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                                                         \
    X(PFNGLDEPTHMASKPROC, DepthMask)                                                                         \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                                                                         \
    X(PFNGLCULLFACEPROC, CullFace)                                                                           \
    X(PFNGLFRONTFACEPROC, FrontFace)                                                                         \
    X(PFNGLPOLYGONOFFSETPROC, PolygonOffset)                                                                 \
    X(PFNGLGETERRORPROC, GetError)                                                                           \
    X(PFNGLFINISHPROC, Finish)                                                                               \
    X(PFNGLFLUSHPROC, Flush)                                                                                 \
    X(PFNGLGETSTRINGPROC, GetString)                                                                         \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                                                                     \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                                                       \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                                                     \
    X(PFNGLCREATESHADERPROC, CreateShader)                                                                   \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                                                   \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                                                 \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                                                     \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                                                           \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                                                   \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                                                 \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                                                   \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                                                     \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                                                   \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                                                         \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                                                 \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                                                       \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                                                       \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                                                       \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                                                         \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                                                                         \
    X(PFNGLUNIFORM3FVPROC, Uniform3fv)                                                                       \
    X(PFNGLUNIFORM4FVPROC, Uniform4fv)                                                                       \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                                                           \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                                                             \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                                             \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                                                       \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                                                       \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                                                       \
    X(PFNGLBUFFERDATAPROC, BufferData)                                                                       \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                                                                 \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                                                 \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                                             \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                                                     \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)                                                     \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)                                                 \
    X(PFNGLDRAWARRAYSINSTANCEDPROC, DrawArraysInstanced)                                                     \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                                                             \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                                                             \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                                                       \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)                                             \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                                               \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                                                           \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                                                           \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                                                     \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)                                                     \
    X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, RenderbufferStorageMultisample)                               \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                                                             \
    X(PFNGLGENQUERIESPROC, GenQueries)                                                                       \
    X(PFNGLDELETEQUERIESPROC, DeleteQueries)                                                                 \
    X(PFNGLBEGINQUERYPROC, BeginQuery)                                                                       \
    X(PFNGLENDQUERYPROC, EndQuery)                                                                           \
    X(PFNGLGETQUERYOBJECTUIVPROC, GetQueryObjectuiv)

#ifdef __EMSCRIPTEN__
// Linked, not looked up: by name emscripten hands out WebGL1 extensions for some (queries among them).
#define ZOO_GL_FORWARD(type, name)                                                                           \
    template <class... A> inline auto name(A... a) {                                                         \
        return gl##name(a...);                                                                               \
    }
// Clear(mask) becomes a template that calls glClear(mask). The type column goes unused here, so
// the desktop's pointer types need not exist in the ES header. Being templates, the forwarders are
// checked only where they are called: a listed function that ES 3.0 lacks causes no error until
// somebody uses it. Arguments are deduced and passed by value, so a null pointer has to be written
// nullptr; a plain 0 would arrive as an int and not convert to a pointer.
ZOO_GL_FUNCTIONS(ZOO_GL_FORWARD)
#undef ZOO_GL_FORWARD
/// WebGL2 has no base vertex: there the renderer adds it into the indices it uploads, and passes 0.
inline void DrawElementsInstancedBaseVertex(GLenum mode, GLsizei count, GLenum type, const void* indices,
                                            GLsizei instances, GLint baseVertex) {
    (void)baseVertex;
    // The base vertex is dropped, so any value but 0 would silently draw the wrong vertices. For a
    // mesh whose vertices start at 100 in a shared buffer, its index 2 must already be stored as
    // 102 when it gets here.
    glDrawElementsInstanced(mode, count, type, indices, instances);
}
// The browser has no counting occlusion query; the renderer never starts one there.
#define GL_SAMPLES_PASSED 0x8914
/// Base vertices are part of the desktop's OpenGL 3.3, not of WebGL2.
constexpr bool HasBaseVertex = false;
#else
// Without extern, each source file including this header would define its own copy of the pointers
// and the link would fail. The one definition comes from expanding the same list in the source
// file, so a new entry needs no second edit there.
#define ZOO_GL_DECLARE(type, name) extern type name;
// These are variables shared by the whole program, called with ordinary function syntax. Some
// platforms tie the addresses to the context they were fetched from, so a newly created context
// calls for Load again. When Load names a missing function the set is only partly filled, and none
// of it should be relied on.
ZOO_GL_FUNCTIONS(ZOO_GL_DECLARE)
#undef ZOO_GL_DECLARE
extern PFNGLDRAWELEMENTSINSTANCEDBASEVERTEXPROC DrawElementsInstancedBaseVertex;
// As a compile-time constant it lets callers choose how to build their index data without a
// run-time test. Where it is true, indices can stay relative to their own mesh: index 2 with base
// vertex 100 reads vertex 102. The sum is not limited to the index type's range, so 16-bit indices
// can still reach vertices beyond 65535 in a large shared buffer.
constexpr bool HasBaseVertex = true;
#endif

/// Loads every entry point from the current context; returns the name of the first missing one, or nullptr.
const char* Load();

} // namespace frontend::gl

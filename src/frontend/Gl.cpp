/*
 * Defines the desktop's GL function pointers as null and fills them by name from SDL; the browser
 * build has nothing to look up.
 */
#include "frontend/Gl.h"

#include <SDL.h>

namespace frontend::gl {

#ifdef __EMSCRIPTEN__
const char* Load() {
    return nullptr; // linked directly
}
#else
#define ZOO_GL_DEFINE(type, name) type name = nullptr;
ZOO_GL_FUNCTIONS(ZOO_GL_DEFINE)
ZOO_GL_DEFINE(PFNGLDRAWELEMENTSINSTANCEDBASEVERTEXPROC, DrawElementsInstancedBaseVertex)
#undef ZOO_GL_DEFINE

const char* Load() {
// Stops at the first missing name: earlier pointers are already set, that one is null, later ones
// keep their old value.
#define ZOO_GL_LOAD(type, name)                                                                              \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));                                        \
    if (!name) return "gl" #name;
    ZOO_GL_FUNCTIONS(ZOO_GL_LOAD)
    ZOO_GL_LOAD(PFNGLDRAWELEMENTSINSTANCEDBASEVERTEXPROC, DrawElementsInstancedBaseVertex)
#undef ZOO_GL_LOAD
    return nullptr;
}
#endif

} // namespace frontend::gl

/*
 * Defines the OpenGL function pointers, null at first, and fills them through SDL when Load runs.
 */
#include "frontend/Gl.h"

#include <SDL.h>

namespace frontend::gl {

#define ZOO_GL_DEFINE(type, name) type name = nullptr;
ZOO_GL_FUNCTIONS(ZOO_GL_DEFINE)
#undef ZOO_GL_DEFINE

const char* Load() {
// The return leaves Load itself, so entries after the first missing one are not looked up.
#define ZOO_GL_LOAD(type, name)                                                                              \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));                                        \
    if (!name) return "gl" #name;
    ZOO_GL_FUNCTIONS(ZOO_GL_LOAD)
#undef ZOO_GL_LOAD
    return nullptr;
}

} // namespace frontend::gl

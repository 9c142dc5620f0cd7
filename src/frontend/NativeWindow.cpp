/*
 * Asks the X server for a window's size through an Xlib function looked up at run time; each check
 * that fails gives an empty result, so callers need a size to fall back on.
 */
#include "frontend/NativeWindow.h"

#include <SDL.h>

#include <cstring>

#ifndef __EMSCRIPTEN__ // a page has no window system to ask
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#define ZOO_ASK_X11 1
#endif
#endif

namespace frontend {

std::optional<WindowPixels> NativeWindowSize(SDL_Window* window) {
#ifdef ZOO_ASK_X11
    if (!window) return std::nullopt;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return std::nullopt;
    SDL_SysWMinfo info;
    // SDL reads this version to learn which struct layout the caller was built with, so it must be
    // set before the query.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    // SDL has loaded Xlib already; the game links no X library of its own.
    using GetAttributes = Status (*)(Display*, Window, XWindowAttributes*);
    // Looked up on the first call only; a failed lookup is kept as null, so later calls return
    // empty without retrying.
    static const GetAttributes getAttributes = [] {
        void* lib = SDL_LoadObject("libX11.so.6");
        return lib ? reinterpret_cast<GetAttributes>(SDL_LoadFunction(lib, "XGetWindowAttributes")) : nullptr;
    }();
    if (!getAttributes) return std::nullopt;
    XWindowAttributes a;
    // A zero status means the attributes were not filled in, so it is tested before the width and
    // height.
    if (!getAttributes(info.info.x11.display, info.info.x11.window, &a) || a.width <= 0 || a.height <= 0)
        return std::nullopt;
    return WindowPixels{a.width, a.height};
#else
    (void)window;
    return std::nullopt;
#endif
}

} // namespace frontend

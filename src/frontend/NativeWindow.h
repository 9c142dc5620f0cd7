#pragma once

#include <optional>

struct SDL_Window;

namespace frontend {

struct WindowPixels {
    int Width = 0;
    int Height = 0;
};

/// The size the window system itself gives the window, where SDL's own record of it may lag or be wrong:
/// without a window manager, SDL takes a window switched to full screen for as large as the display while
/// the X server keeps it as it was. Empty where the window system cannot be asked (not X11).
std::optional<WindowPixels> NativeWindowSize(SDL_Window* window);

} // namespace frontend

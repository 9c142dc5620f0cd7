/*
 * Owns the game's window, its OpenGL context and the ImGui interface, and turns SDL events into
 * stick movement, menu focus and pause. Open builds everything in order of dependence and Close
 * takes it down; a failed Open returns a message and leaves nothing half open. In a running game
 * PumpEvents comes first, then Draw, which prepares a frame, shows the one before it, and submits
 * the new one for a later Present. The pause flag, the pending screenshot and the
 * drawn-but-not-shown flag carry state between these calls. DrawBusy stands apart: it draws and
 * shows a whole progress frame by itself.
 */
#include "frontend/Frontend.h"
#include "frontend/NativeWindow.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Joystick.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"
#include "frontend/GamepadHapticSink.h"
#include "frontend/Gamepads.h"
#include "frontend/Gl.h"
#include "frontend/InputMapper.h"
#include "frontend/Screenshot.h"
#include "frontend/SdlAudioBackend.h"
#include "frontend/UIDrawer.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace frontend {

namespace {
#ifdef __EMSCRIPTEN__
Frontend* g_pageWindow = nullptr; // the page's one window, for its pause button
#endif
constexpr const char* kFontRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kFontBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr float kFontBaseSize = 36.0f; // interface text is scaled from this; sharp from ~12 to ~50 px
// Frame times kept for the developer overlay; 240 are about four seconds at 60 frames a second.
constexpr std::size_t kFrameHistory = 240;

// Whether an element belongs to what the interface pins to the top edge of the screen: the outermost
// rectangle of its branch that does not simply fill its parent is anchored at the top. The counters, the
// goal line and the settings gear are; the edge arrow (it moves about) and open panels are not.
bool PinnedToTop(const engine::UIElement& e) {
    const engine::UIRect* outermost = nullptr;
    for (const engine::Transform* t = &e.Object->GetTransform(); t; t = t->Parent()) {
        // Stops at the canvas's own object, so a rectangle on the canvas itself does not count.
        if (&t->Owner() == &e.OwnerCanvas->Owner()) break;
        const auto* rect = t->Owner().GetComponent<engine::UIRect>();
        // Later matches overwrite earlier ones, so after the walk up the last one kept is the
        // nearest to the canvas.
        if (rect && (rect->AnchorMin != engine::Vector2(0, 0) || rect->AnchorMax != engine::Vector2(1, 1)))
            outermost = rect;
    }
    // Anchors run from 0 at the bottom of the parent to 1 at the top, so a lower anchor at 1 means
    // both are on the top edge. A rectangle stretched over the full height has a lower anchor of 0
    // and fails.
    return outermost && outermost->AnchorMin.y >= 1.0f;
}

// The lowest edge (y down, pixels) of what the interface pins along the top of the screen, so that a
// banner goes below the counters and the goal line instead of over them.
float TopBandBottom(const std::vector<engine::UIElement>& elements, engine::Vector2 screen) {
    // Zero means nothing is pinned there, and the banner then sits near the very top.
    float bottom = 0.0f;
    for (const engine::UIElement& e : elements) {
        if (!e.OwnerCanvas || e.OwnerCanvas->Mode != engine::CanvasMode::ScreenSpaceOverlay) continue;
        // Elements faded almost to nothing, or with neither image nor text, cover nothing the
        // banner would have to avoid.
        if (e.Alpha < 0.05f || (!e.ImagePart && !e.TextPart) || !PinnedToTop(e)) continue;
        engine::Vector2 c[4];
        e.Corners(c);
        // Corners are y up, so the lowest one has the smallest y: on a 720 pixel high screen a
        // corner at y 640 gives 80. The limit below is then 288 pixels.
        const float low = screen.y - std::min({c[0].y, c[1].y, c[2].y, c[3].y}); // y down
        // A tall panel hanging from the top (a menu) leaves the banner at the top, over it.
        if (low <= screen.y * 0.4f) bottom = std::max(bottom, low);
    }
    return bottom;
}

// Returns null for a missing file instead of failing, so those who use the font must cope with
// null. ImGui's PushFont takes null as the default font.
ImFont* LoadFont(const char* path, float size) {
    if (!std::filesystem::exists(path)) {
        engine::Log::Warning(std::string("font ") + path + " is missing; using the built-in font");
        return nullptr;
    }
    return ImGui::GetIO().Fonts->AddFontFromFileTTF(path, size);
}
} // namespace

Frontend::Frontend() = default;

Frontend::~Frontend() {
    Close();
}

// Returns a reference, so without a renderer it needs an empty object that outlives the call.
const RenderStats& Frontend::Stats() const {
    static const RenderStats none;
    return _renderer ? _renderer->Stats() : none;
}

const RenderStats& Frontend::OverlayStats() const {
    static const RenderStats none;
    return _renderer ? _renderer->LastFrameStats() : none;
}

int Frontend::DrawnUIElements() const {
    return _ui ? _ui->DrawnElements() : 0;
}

// Returns an empty string on success and a message for the player otherwise. Calling it with a
// window already open counts as success and ignores the new options. Each failure after video has
// started goes through Close, which copes with whatever has been built so far.
std::string Frontend::Open(const FrontendOptions& options) {
    if (_window) return {};
    _options = options;
    const std::string noDisplay = "no display available: run the game under xvfb-run, or with --headless "
                                  "(SDL_VIDEODRIVER=offscreen renders without showing a window)";
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    // A variable that is set but empty counts as not asked for.
    const bool driverAsked = requested && *requested;
    // Without a display SDL would probe (and complain about) every backend, then quietly fall back to one
    // that shows nothing; say it plainly instead. An explicit SDL_VIDEODRIVER is always honoured.
#ifndef __EMSCRIPTEN__ // the page's canvas is always there
    if (!driverAsked && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) return noDisplay;
#endif
    // If something else already started SDL video, it is used as it is and _ownsVideo stays false,
    // so Close will not shut it down under its owner.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return std::string("no display available (") + SDL_GetError() +
                   "): run the game under xvfb-run, or with --headless";
        _ownsVideo = true;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL settled on a driver that shows nothing although nobody asked for one, so this is treated
    // as having no display.
    if (!driverAsked && driver &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        Close();
        return noDisplay;
    }
    // Touch and mouse stay apart: touches arrive as finger events only.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
#ifdef __EMSCRIPTEN__ // WebGL2
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.Resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.Fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Sizes below 64 are raised, so zero or negative options still give a usable window.
    const int w = std::max(options.Width, 64), h = std::max(options.Height, 64);
    _window =
        SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!_window) {
        const std::string error = std::string("cannot open a window (") + SDL_GetError() +
                                  "): run the game under xvfb-run, or with --headless";
        Close();
        return error;
    }
    // Kept so that leaving full screen has a size to go back to, also when the window was opened
    // full screen.
    _windowedW = w;
    _windowedH = h;
    // Opened full screen: as after F11, make sure the window system did make it so.
    if (options.Fullscreen && NativeWindowSize(_window)) _pumpsSinceFullscreen = 0;
    _glContext = SDL_GL_CreateContext(_window);
    if (!_glContext) {
        const std::string error = std::string("cannot create an OpenGL 3.3 context (") + SDL_GetError() + ")";
        Close();
        return error;
    }
    // The context has to be current before the swap interval is set, the entry points are loaded
    // and the renderer creates its objects.
    SDL_GL_MakeCurrent(_window, _glContext);
    SDL_GL_SetSwapInterval(options.VSync ? 1 : 0);
    // Null means everything was found; otherwise it is the name of the first thing reported
    // missing.
    if (const char* missing = gl::Load()) {
        Close();
        return std::string("OpenGL 3.3 entry point ") + missing + " is missing";
    }
    _renderer = std::make_unique<SceneRenderer>();
    // A hook may have been set before there was a renderer; SetPassHook stored it, and it is
    // handed over here.
    _renderer->SetPassHook(_passHook);
    if (std::string error = _renderer->Init(); !error.empty()) {
        Close();
        return error;
    }

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    // Tells Close that the ImGui context and its backends need shutting down. The failures above
    // return before this point, so it stays false for them.
    _imgui = true;
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // nothing of the overlay is worth a file in the working directory
    io.LogFilename = nullptr;
    _fontSmall = LoadFont(kFontRegular, 16.0f);
    _fontRegular = LoadFont(kFontRegular, kFontBaseSize);
    _fontBold = LoadFont(kFontBold, kFontBaseSize);
    // Gives the atlas a font to fall back on when the small one could not be loaded.
    if (!_fontSmall) io.Fonts->AddFontDefault();
    ApplyStyle();
    ImGui_ImplSDL2_InitForOpenGL(_window, _glContext);
#ifdef __EMSCRIPTEN__
    ImGui_ImplOpenGL3_Init("#version 300 es");
#else
    ImGui_ImplOpenGL3_Init("#version 330 core");
#endif

    _ui = std::make_unique<UIDrawer>();
    _ui->SetFonts(_fontRegular, _fontBold);
    _input = std::make_unique<InputMapper>();
    _pads = std::make_unique<Gamepads>();
    if (options.Gamepads) _pads->Open();
    // The sink works on the pads object, so the pads have to exist first.
    _haptics = std::make_unique<GamepadHapticSink>(*_pads);
    _audio = std::make_unique<SdlAudioBackend>();
    if (options.Sound) _audio->Open();
    // Starts the clock here, so the first frame time does not include opening the window.
    _lastCounter = SDL_GetPerformanceCounter();
#ifdef __EMSCRIPTEN__
    // Set only once Open has succeeded, so the page cannot reach a half-built window.
    g_pageWindow = this;
#endif
    return {};
}

// Takes down whatever Open managed to build, in reverse order of dependence. Each handle is tested
// and then cleared, so it may run after a failed Open, twice in a row, or again from the
// destructor.
void Frontend::Close() {
#ifdef __EMSCRIPTEN__
    if (g_pageWindow == this) g_pageWindow = nullptr;
#endif
    if (_audio) _audio->Close();
    if (_pads) _pads->Close();
    // The ImGui backends hold OpenGL objects of their own, so they go while the context still
    // exists.
    if (_imgui) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        _imgui = false;
    }
    if (_glContext) {
        // The renderer is destroyed before the context, because its OpenGL objects can be deleted
        // only while the context is there.
        _renderer.reset();
        if (_fbo) gl::DeleteFramebuffers(1, &_fbo);
        const unsigned rbs[] = {_colorRb, _depthRb};
        // EnsureTarget makes both renderbuffers together, so testing one answers for both.
        if (_colorRb) gl::DeleteRenderbuffers(2, rbs);
        _fbo = _colorRb = _depthRb = 0;
        _targetW = _targetH = 0;
        _frameKept = false;
        // Without this a window opened later would have Present swap a frame that was never drawn
        // in it.
        _drawnNotShown = false;
        SDL_GL_DeleteContext(_glContext);
        _glContext = nullptr;
    }
    _renderer.reset();
    if (_window) SDL_DestroyWindow(_window);
    _window = nullptr;
    if (_ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    _ownsVideo = false;
}

engine::IAudioBackend& Frontend::Audio() {
    if (!_audio) _audio = std::make_unique<SdlAudioBackend>(); // silent until opened
    return *_audio;
}

// May be called before Open; the pads are then created but not opened. They come first because the
// sink is built on them.
engine::HapticSink& Frontend::Haptics() {
    if (!_pads) _pads = std::make_unique<Gamepads>();
    if (!_haptics) _haptics = std::make_unique<GamepadHapticSink>(*_pads);
    return *_haptics;
}

// Size in window units, the units SDL reports mouse positions in. Without a window it is the size
// asked for in the options.
engine::Vector2 Frontend::ScreenSize() const {
    if (!_window) return {static_cast<float>(_options.Width), static_cast<float>(_options.Height)};
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    // SDL's record can be wrong after a change of full screen; the window system's answer is the truth.
    if (const auto native = NativeWindowSize(_window)) {
        w = native->Width;
        h = native->Height;
    }
    // At least 1 each way, because MatchInterfaceToWindow divides by these numbers.
    return {static_cast<float>(std::max(w, 1)), static_cast<float>(std::max(h, 1))};
}

// Size in real pixels, which can exceed the window units on a dense display: a 1280x720 window at
// double density has 2560x1440.
engine::Vector2 Frontend::DrawableSize() const {
    if (!_window) return ScreenSize();
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    if (const auto native = NativeWindowSize(_window)) { // X11 draws a pixel a window unit
        w = native->Width;
        h = native->Height;
    }
    return {static_cast<float>(std::max(w, 1)), static_cast<float>(std::max(h, 1))};
}

// Returns the size in window units first and in pixels second. When the window system answers, the
// two are the same.
std::pair<engine::Vector2, engine::Vector2> Frontend::WindowSizes() const {
    // One question to the window system for both (it is a round trip to the X server).
    if (const auto native = NativeWindowSize(_window)) {
        const engine::Vector2 size(static_cast<float>(native->Width), static_cast<float>(native->Height));
        return {size, size};
    }
    return {ScreenSize(), DrawableSize()};
}

// Full screen comes in two kinds: SDL's own, seen in the window flags, and the borderless window
// from KeepFullscreenAsked, which SDL knows nothing of and _ownFullscreen records.
bool Frontend::IsFullscreen() const {
    return _window && (_ownFullscreen || (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0);
}

void Frontend::ToggleFullscreen() {
    if (!_window) return;
    // Drops a check still running from an earlier switch, which could otherwise force full screen
    // after the player has left it.
    _pumpsSinceFullscreen = -1;
    if (_ownFullscreen) {
        // The borderless kind was made by hand, so border, size and place are put back by hand
        // too.
        _ownFullscreen = false;
        SDL_SetWindowBordered(_window, SDL_TRUE);
        if (_windowedW > 0 && _windowedH > 0) SDL_SetWindowSize(_window, _windowedW, _windowedH);
        SDL_SetWindowPosition(_window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    } else if (IsFullscreen()) {
        SDL_SetWindowFullscreen(_window, 0);
        if (_windowedW > 0 && _windowedH > 0) SDL_SetWindowSize(_window, _windowedW, _windowedH);
    } else {
        // Must be read before the switch, since afterwards SDL reports the full screen size.
        SDL_GetWindowSize(_window, &_windowedW, &_windowedH);
        SDL_SetWindowFullscreen(_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        // Starts the check in KeepFullscreenAsked, but only where the window system can be asked
        // for the real size.
        if (NativeWindowSize(_window)) _pumpsSinceFullscreen = 0;
    }
}

void Frontend::MatchInterfaceToWindow(const engine::Vector2& screen, const engine::Vector2& pixels) {
    // The SDL backend took the window's size from SDL's record; the panels follow the real window.
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(screen.x, screen.y);
    // Pixels per window unit: 2560 pixels across a 1280 unit window give 2, and ImGui then scales
    // its clipping rectangles to match.
    io.DisplayFramebufferScale = ImVec2(pixels.x / screen.x, pixels.y / screen.y);
}

// Checks whether a requested full screen really happened and, if not, imitates it.
// _pumpsSinceFullscreen is -1 when there is nothing to check; otherwise it counts the calls since
// the request. PumpEvents calls this once each time, so the wait is measured in pumps, not in
// seconds.
void Frontend::KeepFullscreenAsked() {
    if (_pumpsSinceFullscreen < 0) return;
    const auto native = NativeWindowSize(_window);
    SDL_Rect display;
    // Without the real size, the display's bounds or a full screen state there is nothing to
    // compare, so the check is given up.
    if (!native || !IsFullscreen() ||
        SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(_window), &display) != 0) {
        _pumpsSinceFullscreen = -1;
        return;
    }
    if (native->Width == display.w && native->Height == display.h) {
        _pumpsSinceFullscreen = -1; // the window manager did it
        return;
    }
    // A window manager answers within a few frames; after half a second nobody will.
    if (++_pumpsSinceFullscreen < 30) return;
    _pumpsSinceFullscreen = -1;
    // SDL's full screen state is cleared first, so that the window can be resized freely; then a
    // window without a border is laid over the whole display.
    SDL_SetWindowFullscreen(_window, 0);
    SDL_SetWindowBordered(_window, SDL_FALSE);
    SDL_SetWindowPosition(_window, display.x, display.y);
    SDL_SetWindowSize(_window, display.w, display.h);
    // SDL's flag is off now, so from here on only this tells IsFullscreen and ToggleFullscreen
    // which way to go back.
    _ownFullscreen = true;
}

void Frontend::SetPaused(bool paused) {
    _paused = paused;
}

// Drains SDL's queue once per frame and then updates the stick. Keys go first to an open menu,
// then to the frontend's own shortcuts, then to movement. While the game is paused, new presses of
// the mouse or a finger are ignored and the stick is not updated.
void Frontend::PumpEvents(engine::World& world, engine::Joystick& stick) {
    if (!_window) return;
    KeepFullscreenAsked();
    const engine::Vector2 screen = ScreenSize();
    engine::RenderRegistry::Of(world).SetScreenSize(screen);
    engine::UISystem& ui = engine::UISystem::Of(world);
    // Pointer positions are passed on as SDL gives them, with y down, so the mapper is told the
    // height as well.
    _input->SetScreenHeight(screen.y);
    // Compared after the loop, to catch a pause that began among these events.
    const bool wasPaused = _paused;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (_imgui) ImGui_ImplSDL2_ProcessEvent(&e);
        _pads->HandleEvent(e);
        // ImGui works this out in NewFrame, so it speaks of the panels as they were last drawn.
        const bool overlayHasMouse = _imgui && ImGui::GetIO().WantCaptureMouse;
        switch (e.type) {
        case SDL_QUIT:
            _quit = true;
            break;
        case SDL_WINDOWEVENT:
            // Without focus the window gets no key releases, and a key held at that moment would
            // seem to stay down.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) _input->ReleaseAll(stick);
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) _quit = true;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            const SDL_Scancode sc = e.key.keysym.scancode;
            // A window with a focus scope (the upgrade menu) takes Tab, arrows, Enter and Esc.
            if (!_paused && ui.HasFocusScope()) {
                const bool back = (e.key.keysym.mod & KMOD_SHIFT) != 0;
                bool taken = true;
                if (sc == SDL_SCANCODE_TAB) {
                    // Key repeats are let through here, so holding the key walks along the
                    // buttons; a click or a cancel below needs a fresh press.
                    if (down) ui.MoveFocus(back ? -1 : 1);
                } else if (sc == SDL_SCANCODE_UP || sc == SDL_SCANCODE_LEFT || sc == SDL_SCANCODE_W ||
                           sc == SDL_SCANCODE_A) {
                    if (down) ui.MoveFocus(-1);
                } else if (sc == SDL_SCANCODE_DOWN || sc == SDL_SCANCODE_RIGHT || sc == SDL_SCANCODE_S ||
                           sc == SDL_SCANCODE_D) {
                    if (down) ui.MoveFocus(1);
                } else if (sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER ||
                           sc == SDL_SCANCODE_SPACE) {
                    if (down && !e.key.repeat) ui.ClickFocused();
                } else if (sc == SDL_SCANCODE_ESCAPE) {
                    if (down && !e.key.repeat) ui.CancelFocusScope();
                } else {
                    // Other keys, such as F3 and F11, fall through to the shortcuts below even
                    // with a menu open.
                    taken = false;
                }
                if (taken) {
                    // Releases are swallowed here as well as presses, so a movement key held since
                    // before the menu opened would otherwise never be let go.
                    _input->ReleaseAll(stick); // the keeper stands still while the player chooses
                    break;
                }
            }
            if (down && !e.key.repeat) {
                // While the offer to play without saving is up, Esc does nothing: the player has
                // to pick one of its buttons.
                if (sc == SDL_SCANCODE_ESCAPE && _noSaveOffer.empty()) _paused = !_paused;
                if (sc == SDL_SCANCODE_F3) _overlay = !_overlay;
                if (sc == SDL_SCANCODE_F11) ToggleFullscreen();
                if (sc == SDL_SCANCODE_F12) {
                    const std::filesystem::path folder = _options.ScreenshotDir.empty()
                                                             ? std::filesystem::current_path()
                                                             : _options.ScreenshotDir;
                    _pendingShot = ScreenshotPath(folder); // the next frame is drawn where it can be read
                }
            }
            // Presses and releases both arrive here, paused or not, so the mapper's idea of which
            // keys are held stays current.
            if (sc == SDL_SCANCODE_W || sc == SDL_SCANCODE_UP) _input->SetKey(InputMapper::Up, down);
            if (sc == SDL_SCANCODE_S || sc == SDL_SCANCODE_DOWN) _input->SetKey(InputMapper::Down, down);
            if (sc == SDL_SCANCODE_A || sc == SDL_SCANCODE_LEFT) _input->SetKey(InputMapper::Left, down);
            if (sc == SDL_SCANCODE_D || sc == SDL_SCANCODE_RIGHT) _input->SetKey(InputMapper::Right, down);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
            // Controller buttons serve only an open menu here; outside one they are ignored.
            if (_paused || !ui.HasFocusScope()) break;
            switch (e.cbutton.button) {
            case SDL_CONTROLLER_BUTTON_DPAD_UP:
            case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                ui.MoveFocus(-1);
                break;
            case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                ui.MoveFocus(1);
                break;
            case SDL_CONTROLLER_BUTTON_A:
                ui.ClickFocused();
                break;
            case SDL_CONTROLLER_BUTTON_B:
            case SDL_CONTROLLER_BUTTON_BACK:
                ui.CancelFocusScope();
                break;
            default:
                break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // A mouse event that SDL made from a touch is dropped, since the finger event itself
            // is handled below and would count twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (_paused || overlayHasMouse) break;
            // The mouse uses -1 as its pointer id, while fingers bring their own ids from SDL.
            _input->PointerDown(-1, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}, &ui,
                                stick);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            _input->PointerMove(-1, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}, stick);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            // Not held back by pause or by the overlay, unlike a press: a drag that began in the
            // game must be able to end.
            _input->PointerUp(-1, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}, &ui,
                              stick);
            break;
        case SDL_FINGERDOWN:
            if (_paused || overlayHasMouse) break;
            // Finger positions run from 0 to 1 across the window, so 0.5 on a 1280 wide screen
            // becomes 640.
            _input->PointerDown(static_cast<std::int64_t>(e.tfinger.fingerId),
                                {e.tfinger.x * screen.x, e.tfinger.y * screen.y}, &ui, stick);
            break;
        case SDL_FINGERMOTION:
            _input->PointerMove(static_cast<std::int64_t>(e.tfinger.fingerId),
                                {e.tfinger.x * screen.x, e.tfinger.y * screen.y}, stick);
            break;
        case SDL_FINGERUP:
            _input->PointerUp(static_cast<std::int64_t>(e.tfinger.fingerId),
                              {e.tfinger.x * screen.x, e.tfinger.y * screen.y}, &ui, stick);
            break;
        default:
            break;
        }
    }
    // Done once after the loop, so it also lets go of keys pressed in the same batch of events as
    // the pause.
    if (_paused && !wasPaused) _input->ReleaseAll(stick);
    if (_paused) return;
    _input->SetGamepadStick(_pads->LeftStick());
    _input->Update(stick);
}

// Makes the offscreen target fit the given size. The framebuffer and its two buffers are created
// once; a new size only gives them new storage, and an unchanged size costs nothing.
void Frontend::EnsureTarget(int width, int height) {
    if (_fbo && width == _targetW && height == _targetH) return;
    if (!_fbo) {
        gl::GenFramebuffers(1, &_fbo);
        gl::GenRenderbuffers(1, &_colorRb);
        gl::GenRenderbuffers(1, &_depthRb);
    }
    gl::BindRenderbuffer(GL_RENDERBUFFER, _colorRb);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    gl::BindRenderbuffer(GL_RENDERBUFFER, _depthRb);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    gl::BindFramebuffer(GL_FRAMEBUFFER, _fbo);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colorRb);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depthRb);
    // Only logged: drawing goes on, because a game with blank kept frames is still better than
    // none.
    if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        engine::Log::Error("render target is incomplete; frames will be blank");
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    _targetW = width;
    _targetH = height;
}

// Draws and shows in one go. Calling Draw and Present apart leaves room for other work while the
// frame is being filled.
void Frontend::Render(engine::World& world, const engine::Joystick* stick) {
    Draw(world, stick);
    Present();
}

// Builds a frame in two stages. First the scene and the interface are worked out on the processor
// without touching the window's picture. Then the previous frame is shown, and this one is sent to
// OpenGL but left unshown until Present or the next Draw.
void Frontend::Draw(engine::World& world, const engine::Joystick* stick) {
    if (!_window) return;
    const std::uint64_t now = SDL_GetPerformanceCounter();
    // Time from the start of one Draw to the start of the next, in milliseconds, so it covers the
    // whole loop and not just the drawing.
    _frameMs.push_back(static_cast<float>(static_cast<double>(now - _lastCounter) * 1000.0 /
                                          static_cast<double>(SDL_GetPerformanceFrequency())));
    if (_frameMs.size() > kFrameHistory) _frameMs.pop_front();
    _lastCounter = now;

    const auto [screen, pixels] = WindowSizes();
    engine::RenderRegistry::Of(world).SetScreenSize(screen);
    engine::UISystem& ui = engine::UISystem::Of(world);
    const engine::Camera* camera = engine::Camera::Main(world);
    if (camera) {
        ui.SetView(camera->MakeUIView());
    } else {
        // A fresh view has HasCamera false, so screen canvases are still laid out and world-space
        // ones are left out.
        engine::UIView v;
        v.ScreenSize = screen;
        ui.SetView(v);
    }

    // What to draw, scene and interface, is worked out while the rasteriser threads still fill the frame
    // before; that one is shown only then, just before this one is handed over.
    _renderer->Prepare(world, camera, pixels);
    if (_overlay && camera && _hooks.NavMeshTriangles) {
        _navTriangles.clear();
        _hooks.NavMeshTriangles(_navTriangles);
    }
    // Order matters: the backends set up ImGui's input and size, the real window size then
    // overrides theirs, and only after that may ImGui begin the frame.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    MatchInterfaceToWindow(screen, pixels);
    ImGui::NewFrame();
    // Finding the focused button lays the interface out; nothing changes before it is drawn, so draw that
    // layout instead of walking every interface object a second time.
    _ui->Focused = ui.FocusedButton();
    // The background list lies beneath ImGui's windows, so the overlay, the notice and the pause
    // panel cover the game's interface.
    _ui->Draw(*ImGui::GetBackgroundDrawList(), ui.Elements(), screen);
    // Measured only when there is a banner to place, since it goes through all the elements.
    if (!_banner.empty()) _bannerTop = TopBandBottom(ui.Elements(), screen);
    if (stick && !_paused) _ui->DrawStick(*ImGui::GetBackgroundDrawList(), *stick, screen);
    if (_overlay) DrawOverlay(world);
    if (!_paused && IsNoticeShown()) DrawNotice();
    // The panel that offers to play without saving says the same itself.
    if (!_banner.empty() && _noSaveOffer.empty()) DrawBanner();
    if (_paused) DrawPausePanel();
    ImGui::Render();

    // The older frame still sits in the window's back buffer; it must be swapped out before the
    // new one is drawn over it.
    Present(); // a frame drawn and not shown yet goes first
    // A screenshot turns keeping on for this one frame even when frames are not kept otherwise.
    // The window's own buffer cannot be relied on for reading back.
    const bool keep = _options.KeepFrames || !_pendingShot.empty();
    if (keep) EnsureTarget(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
    gl::BindFramebuffer(GL_FRAMEBUFFER, keep ? _fbo : 0);
    _renderer->Submit();
    // After the scene and before the interface, so the translucent blue triangles tint the ground
    // but not the buttons.
    if (_overlay && camera && _hooks.NavMeshTriangles)
        _renderer->DrawOverlayTriangles(_navTriangles, camera->ViewProjectionMatrix(),
                                        engine::Color(0.25f, 0.55f, 1.0f, 0.35f));
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    if (_passHook) _passHook("interface");

    // Has to be set before the screenshot below, because ReadFrame refuses when it is false.
    _frameKept = keep;
    if (keep) {
        gl::BindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
        gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // The frame was drawn offscreen, so it is copied into the window's back buffer; both have
        // the same size, so nothing is scaled.
        gl::BlitFramebuffer(0, 0, _targetW, _targetH, 0, 0, _targetW, _targetH, GL_COLOR_BUFFER_BIT,
                            GL_NEAREST);
        gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    if (!_pendingShot.empty()) {
        const std::string error = SaveScreenshot(_pendingShot);
        if (error.empty())
            engine::Log::Info("screenshot written to " + _pendingShot.string());
        else
            engine::Log::Warning(error);
        // Cleared after a failure too, so a folder that cannot be written gives one warning
        // instead of one per frame.
        _pendingShot.clear();
    }
    // The rasteriser threads start on what they have not been handed yet while the caller goes on.
    gl::Flush();
    _drawnNotShown = true;
}

// Does nothing unless a drawn frame is waiting, so Draw, DrawBusy and Render can call it freely
// without swapping twice.
void Frontend::Present() {
    if (!_window || !_drawnNotShown) return;
    _drawnNotShown = false;
    SDL_GL_SwapWindow(_window);
    if (_passHook) _passHook("present");
}

void Frontend::SetPassHook(SceneRenderer::PassHook hook) {
    // Kept here as well as passed on, so a renderer created by a later Open gets the same hook.
    _passHook = hook;
    if (_renderer) _renderer->SetPassHook(std::move(hook));
}

// Takes effect only while there is a renderer. The setting is not remembered for a later Open,
// unlike the pass hook.
void Frontend::SetCountFragments(bool on) {
    if (_renderer) _renderer->SetCountFragments(on);
}

void Frontend::SetGroundPieces(bool on) {
    if (_renderer) _renderer->SetGroundPieces(on);
}

// Copies the last kept frame out as RGBA rows from the top down. Returns false, leaving the
// arguments untouched, when no frame was kept; DrawBusy clears that flag as well.
bool Frontend::ReadFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) const {
    if (!_frameKept || !_fbo || _targetW <= 0) return false;
    width = _targetW;
    height = _targetH;
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> raw(stride * static_cast<std::size_t>(height));
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    rgba.resize(raw.size());
    // With a height of 720, output row 0 comes from row 719 as read, and row 719 from row 0.
    for (int y = 0; y < height; ++y) // OpenGL reads bottom-up
        std::copy_n(&raw[static_cast<std::size_t>(height - 1 - y) * stride], stride,
                    &rgba[static_cast<std::size_t>(y) * stride]);
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255; // the frame is opaque, whatever blending left in alpha
    return true;
}

// Returns an empty string on success, otherwise the message to log. The reason given depends on
// the options: either frames are kept and none has been drawn, or they are not kept.
std::string Frontend::SaveScreenshot(const std::filesystem::path& path) const {
    std::vector<std::uint8_t> pixels;
    int w = 0, h = 0;
    if (!ReadFrame(pixels, w, h))
        return "screenshot " + path.string() +
               (_options.KeepFrames ? ": nothing has been drawn yet"
                                    : ": the window does not keep its frames");
    return WritePng(path, w, h, pixels, false);
}

void Frontend::DrawOverlay(engine::World& world) {
    ImGui::PushFont(_fontSmall);
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.8f);
    // The window's close cross clears _overlay just as F3 does. A collapsed window returns false
    // and skips the contents, but End is still due.
    if (ImGui::Begin("Developer (F3)", &_overlay, ImGuiWindowFlags_AlwaysAutoResize)) {
        std::vector<float> ms(_frameMs.begin(), _frameMs.end());
        float avg = 0, worst = 0;
        for (float v : ms) {
            avg += v;
            worst = std::max(worst, v);
        }
        if (!ms.empty()) avg /= static_cast<float>(ms.size());
        // Frames per second come from the average: 20 ms gives 50. With no measured time it shows
        // 0 instead of dividing by zero.
        ImGui::Text("frame %.2f ms avg, %.2f ms worst (%.0f fps)", avg, worst,
                    avg > 0 ? 1000.0f / avg : 0.0f);
        // The scale is fixed at 0 to 50 ms, so a spike looks the same height whatever the other
        // frames are like.
        ImGui::PlotLines("##frames", ms.data(), static_cast<int>(ms.size()), 0, nullptr, 0.0f, 50.0f,
                         ImVec2(320, 60));
        // This frame is being prepared: its draw calls are not issued yet, so show the last whole frame's.
        const RenderStats& s = OverlayStats();
        ImGui::Text("objects %zu", world.ObjectCount());
        ImGui::Text("renderers %d: drawn %d, culled %d", s.Renderers, s.Drawn, s.Culled);
        ImGui::Text("shadows %d, particles %d, draw calls %d, triangles %d", s.Shadows, s.Particles,
                    s.DrawCalls, s.Triangles);
        ImGui::Text("interface elements %d", _ui->DrawnElements());
        ImGui::Text("tweens %zu", world.Tweens().Count());
        // The hooks are optional; without one the line says so in grey instead of vanishing.
        if (_hooks.AgentCount)
            ImGui::Text("agents %zu", _hooks.AgentCount());
        else
            ImGui::TextDisabled("agents: no navigation");
        if (_hooks.NavMeshTriangles)
            ImGui::Text("navigation mesh: %zu triangles", _navTriangles.size() / 3);
        else
            ImGui::TextDisabled("navigation mesh: none");
        ImGui::Text("game time %.1f s, scale %.2f", world.GetTime().TimeSinceStart(),
                    world.GetTime().TimeScale());
        if (_hooks.ParkHealthLines && ImGui::CollapsingHeader("park health", ImGuiTreeNodeFlags_DefaultOpen))
            for (const std::string& line : _hooks.ParkHealthLines())
                ImGui::TextUnformatted(line.c_str());
    }
    ImGui::End();
    ImGui::PopFont();
}

// Draws one of two panels: the offer to play without saving, as long as its text is set, or the
// ordinary pause menu. The buttons only change flags; quitting and switching games are left to
// whoever reads them.
void Frontend::DrawPausePanel() {
    const ImGuiIO& io = ImGui::GetIO();
    // Dim the game behind the panel.
    ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0, 0), io.DisplaySize, IM_COL32(40, 30, 70, 110));
    // The pivot of 0.5 puts the panel's middle, not its corner, at the middle of the screen,
    // whatever size it grows to.
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f), ImGuiCond_Always,
                            ImVec2(0.5f, 0.5f));
    ImGui::PushFont(_fontBold);
    ImGui::Begin("##pause", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings);
    // As wide as the longest caption ("Play the dinosaur park"), never cut.
    float width = 260.0f;
    for (const char* caption : {"Resume", "Quit", "Play without saving", _switchLabel.c_str()})
        width = std::max(width, ImGui::CalcTextSize(caption).x + ImGui::GetStyle().FramePadding.x * 2.0f);
    if (!_noSaveOffer.empty()) {
        // Before play starts: the save cannot be written, and the player decides.
        ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + width);
        ImGui::TextUnformatted(_noSaveOffer.c_str());
        ImGui::PopTextWrapPos();
        ImGui::Spacing();
        if (ImGui::Button("Play without saving", ImVec2(width, 0))) {
            // Dropping the text is what ends the offer: Esc works again, the banner may appear,
            // and the next pause shows the ordinary menu.
            _noSaveOffer.clear();
            _paused = false;
        }
        ImGui::Spacing();
        if (ImGui::Button("Quit", ImVec2(width, 0))) _quit = true;
        // This early way out has to close the window and pop the font itself, as ImGui needs each
        // Begin and PushFont matched.
        ImGui::End();
        ImGui::PopFont();
        return;
    }
    const ImVec2 title = ImGui::CalcTextSize("Paused");
    // Cursor positions count from the window's edge, so the padding is added: a title 80 wide in a
    // width of 260 starts at 90 + 22 = 112.
    ImGui::SetCursorPosX((width - title.x) * 0.5f + ImGui::GetStyle().WindowPadding.x);
    ImGui::TextUnformatted("Paused");
    ImGui::Spacing();
    if (ImGui::Button("Resume", ImVec2(width, 0))) _paused = false;
    ImGui::Spacing();
    // An empty label means there is nothing to switch to, and the button is not created at all.
    if (!_switchLabel.empty() && ImGui::Button(_switchLabel.c_str(), ImVec2(width, 0))) {
        _switchRequested = true;
        _paused = false;
    }
    if (!_switchLabel.empty()) ImGui::Spacing();
#ifndef __EMSCRIPTEN__ // a page is left, not quit
    if (ImGui::Button("Quit", ImVec2(width, 0))) _quit = true;
#endif
    ImGui::End();
    ImGui::PopFont();
}

// Draws the message directly as a rounded box with text, not as an ImGui window, so it takes no
// mouse clicks from the game.
void Frontend::DrawBanner() {
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::PushFont(_fontBold);
    // Leaves 40 pixels free on both sides, but does not wrap narrower than 200.
    const float wrap = std::max(200.0f, io.DisplaySize.x - 80.0f);
    const ImVec2 text = ImGui::CalcTextSize(_banner.c_str(), nullptr, false, wrap);
    const float padX = 18.0f, padY = 10.0f;
    // On a 1280 wide screen, text 400 wide gives a box from 422 to 858: the text is centred and
    // the padding lies outside it.
    const ImVec2 min((io.DisplaySize.x - text.x) * 0.5f - padX, _bannerTop + 12.0f);
    const ImVec2 max(min.x + text.x + 2 * padX, min.y + text.y + 2 * padY);
    // The foreground list lies over ImGui's windows, so the banner stays readable above the pause
    // panel too.
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    draw->AddRectFilled(min, max, IM_COL32(196, 52, 60, 235), 14.0f);
    // A null font and size 0 mean the font pushed above at its own size; the same wrap width as in
    // the measurement keeps the text inside the box.
    draw->AddText(nullptr, 0.0f, ImVec2(min.x + padX, min.y + padY), IM_COL32(255, 255, 255, 255),
                  _banner.c_str(), nullptr, wrap);
    ImGui::PopFont();
}

// Shows progress during long work that does not return to the game loop. It needs no world, and it
// runs a complete ImGui frame, so it must not be called between NewFrame and Render of another
// one.
void Frontend::DrawBusy(const std::string& title, float done) {
    if (!_window) return;
    SDL_Event e;
    // Emptying the queue keeps the window responding during the work. Closing is remembered in
    // _quit; other input is dropped, so presses made while waiting do not reach the game.
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE))
            _quit = true;
    }
    Present(); // a frame handed over before goes first
    const auto [screen, pixels] = WindowSizes();
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    MatchInterfaceToWindow(screen, pixels);
    ImGui::NewFrame();
    const ImGuiIO& io = ImGui::GetIO();
    // The corners go clockwise from the top left, so the first two colours are the sky and the
    // last two the grass.
    ImGui::GetBackgroundDrawList()->AddRectFilledMultiColor(
        ImVec2(0, 0), io.DisplaySize, IM_COL32(158, 220, 248, 255), IM_COL32(158, 220, 248, 255),
        IM_COL32(134, 209, 96, 255), IM_COL32(134, 209, 96, 255));
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f), ImGuiCond_Always,
                            ImVec2(0.5f, 0.5f));
    ImGui::PushFont(_fontBold);
    ImGui::Begin("##busy", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoInputs);
    // At most 420 wide and at most 80 percent of the screen: a screen 390 wide gives 312.
    const float width = std::min(420.0f, io.DisplaySize.x * 0.8f);
    const ImVec2 size = ImGui::CalcTextSize(title.c_str());
    if (size.x <= width) {
        ImGui::SetCursorPosX((width - size.x) * 0.5f + ImGui::GetStyle().WindowPadding.x);
        ImGui::TextUnformatted(title.c_str());
    } else { // a phone held upright: the title in lines as wide as the bar
        ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + width);
        ImGui::TextUnformatted(title.c_str());
        ImGui::PopTextWrapPos();
    }
    ImGui::Spacing();
    ImGui::PushStyleColor(ImGuiCol_PlotHistogram, ImVec4(0.45f, 0.78f, 0.36f, 1.0f));
    // The empty text hides the percentage ImGui would otherwise write on the bar.
    ImGui::ProgressBar(std::clamp(done, 0.0f, 1.0f), ImVec2(width, 0), "");
    ImGui::PopStyleColor();
    ImGui::End();
    ImGui::PopFont();
    ImGui::Render();
    // Drawn straight into the window, whatever framebuffer was bound before. No scene pass runs
    // here, so the viewport and the clearing are done by hand.
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::Viewport(0, 0, static_cast<int>(pixels.x), static_cast<int>(pixels.y));
    gl::ClearColor(0.62f, 0.86f, 0.97f, 1.0f);
    gl::Clear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    // The kept target no longer matches what is on screen, so ReadFrame must refuse until the next
    // kept Draw.
    _frameKept = false;
    // Shown at once instead of waiting for Present, because the caller goes straight back to its
    // work.
    SDL_GL_SwapWindow(_window);
}

// Replaces a notice that is still up; they do not queue.
void Frontend::ShowNotice(std::string title, std::vector<std::string> lines) {
    _noticeTitle = std::move(title);
    _noticeLines = std::move(lines);
}

void Frontend::DrawNotice() {
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f), ImGuiCond_Always,
                            ImVec2(0.5f, 0.5f));
    // Fonts are pushed and popped inside the window: each push belongs to the draw list it was made on.
    ImGui::Begin("##notice", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings);
    const float pad = ImGui::GetStyle().WindowPadding.x;
    ImGui::PushFont(_fontBold);
    const ImVec2 title = ImGui::CalcTextSize(_noticeTitle.c_str());
    // A narrow (portrait) screen wraps the lines instead of cutting them.
    const float width = std::min(std::max(360.0f, title.x), io.DisplaySize.x * 0.9f - 2.0f * pad);
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + width);
    // A title too wide for this starts at the left and wraps, since centring it would put its
    // start outside the window.
    if (title.x < width) ImGui::SetCursorPosX((width - title.x) * 0.5f + pad);
    ImGui::TextUnformatted(_noticeTitle.c_str());
    ImGui::PopFont();
    ImGui::Spacing();
    if (_fontRegular) ImGui::PushFont(_fontRegular);
    for (const std::string& line : _noticeLines)
        ImGui::TextUnformatted(line.c_str());
    if (_fontRegular) ImGui::PopFont();
    ImGui::PopTextWrapPos();
    ImGui::Spacing();
    ImGui::PushFont(_fontBold);
    const bool close = ImGui::Button("Back to the park", ImVec2(width, 0));
    ImGui::PopFont();
    ImGui::End();
    // The texts are dropped only after the window has been ended, and clearing both dismisses the
    // notice from the next frame on.
    if (close) {
        _noticeTitle.clear();
        _noticeLines.clear();
    }
}

// Sets the look shared by the panels. The paddings are more than looks: the pause panel, the
// notice and the progress screen read them back to size buttons and centre titles.
void Frontend::ApplyStyle() {
    ImGuiStyle& style = ImGui::GetStyle();
    // Fills in the whole colour table, so it has to come before the single colours set below.
    ImGui::StyleColorsLight();
    style.WindowRounding = 18.0f;
    style.FrameRounding = 14.0f;
    style.GrabRounding = 10.0f;
    style.WindowPadding = ImVec2(22, 18);
    style.FramePadding = ImVec2(16, 10);
    style.ItemSpacing = ImVec2(10, 10);
    style.WindowBorderSize = 0.0f;
    ImVec4* c = style.Colors;
    c[ImGuiCol_WindowBg] = ImVec4(1.0f, 0.97f, 0.92f, 0.97f);
    c[ImGuiCol_Text] = ImVec4(0.27f, 0.2f, 0.36f, 1.0f);
    c[ImGuiCol_Button] = ImVec4(0.45f, 0.78f, 0.36f, 1.0f);
    c[ImGuiCol_ButtonHovered] = ImVec4(0.52f, 0.85f, 0.42f, 1.0f);
    c[ImGuiCol_ButtonActive] = ImVec4(0.38f, 0.68f, 0.3f, 1.0f);
    c[ImGuiCol_TitleBgActive] = ImVec4(0.98f, 0.66f, 0.36f, 1.0f);
    c[ImGuiCol_TitleBg] = ImVec4(0.98f, 0.75f, 0.5f, 1.0f);
    c[ImGuiCol_PlotLines] = ImVec4(0.95f, 0.42f, 0.45f, 1.0f);
}

} // namespace frontend

#ifdef __EMSCRIPTEN__
/// The page's pause button: a phone has no Esc key. Pressed again, it resumes.
extern "C" EMSCRIPTEN_KEEPALIVE void zoo_toggle_pause() {
    // The pointer is null until Open has succeeded and again after Close, so a press at such a
    // time does nothing.
    if (frontend::g_pageWindow) frontend::g_pageWindow->SetPaused(!frontend::g_pageWindow->IsPaused());
}
#endif

#pragma once

#include "engine/core/Math.h"
#include "frontend/SceneRenderer.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct SDL_Window;
struct ImFont;

namespace engine {
class HapticSink;
class IAudioBackend;
class Joystick;
class World;
} // namespace engine

namespace frontend {

class Gamepads;
class GamepadHapticSink;
class InputMapper;
class SdlAudioBackend;
class UIDrawer;

struct FrontendOptions {
    int Width = 1280; ///< window size in screen points
    int Height = 720;
    bool Fullscreen = false;
    bool VSync = true;
    bool Resizable = true;
    std::string Title = "Zoo Keeper";
    /// Where F12 writes its screenshots (the data folder); empty means the working directory.
    std::filesystem::path ScreenshotDir;
    /// Draw into an off-screen target so the last frame can be read back at any time (screenshots, tests).
    /// Off, frames go straight to the window: on a software rasteriser the extra full-frame copy costs
    /// about a tenth of the frame. F12 works either way.
    bool KeepFrames = false;
    bool Sound = true;    ///< open the audio device
    bool Gamepads = true; ///< open game controllers (hot-plug)
};

/// What the developer overlay (F3) can show from modules the front end does not know.
struct DebugHooks {
    /// Number of navigation agents, if navigation is present.
    std::function<std::size_t()> AgentCount;
    /// The navigation mesh as world triangles (three points each), drawn over the world.
    std::function<void(std::vector<engine::Vector3>& triangles)> NavMeshTriangles;
    /// The park's health as short lines (workers, rooms, spawners, stuck units), listed under the figures.
    std::function<std::vector<std::string>()> ParkHealthLines;
};

/// The desktop window: SDL2 with an OpenGL 3.3 core context, the world drawn through its main camera, the
/// engine interface drawn with Dear ImGui, pointer / touch / keyboard / gamepad mapped to the stick and the
/// buttons, the sound device and gamepad rumble, the pause panel (Esc), the developer overlay (F3), full
/// screen (F11) and screenshots (F12).
///
/// A frame in the app: PumpEvents -> (unless IsPaused) world.Step -> Render.
class Frontend {
public:
    Frontend();
    ~Frontend();
    Frontend(const Frontend&) = delete;
    Frontend& operator=(const Frontend&) = delete;

    /// Opens the window; returns an error line (empty on success). Without a display the line says to use
    /// xvfb-run or --headless.
    std::string Open(const FrontendOptions& options);
    void Close();
    bool IsOpen() const { return _window != nullptr; }
    /// The SDL window (nullptr while closed), for asking the window system about it.
    SDL_Window* Handle() const { return _window; }

    /// Handles every pending event: window, pointer and touch (interface first, then the stick),
    /// keyboard and gamepad (the stick), Esc / F3 / F11 / F12. Also tells the world the screen size.
    void PumpEvents(engine::World& world, engine::Joystick& stick);
    /// Draws the world, its interface and the stick (when given and shown), then presents the frame.
    void Render(engine::World& world, const engine::Joystick* stick = nullptr);
    /// Render in two halves: Draw hands the frame to the rasteriser threads and returns while they fill
    /// its pixels; Present shows it (waiting for them), and does nothing when no frame is waiting. The
    /// game steps its world between the two, so the next frame's simulation runs beside the rasterising.
    /// Draw itself first works out the scene and the interface, then shows the frame still waiting, then
    /// hands over the new one: that work, too, runs beside the rasterising of the last frame.
    void Draw(engine::World& world, const engine::Joystick* stick = nullptr);
    void Present();
    /// Writes the last rendered frame as a PNG; returns an error line or an empty string. Needs KeepFrames.
    std::string SaveScreenshot(const std::filesystem::path& path) const;
    /// The last rendered frame, RGBA rows from the top; false when nothing has been drawn or frames are
    /// not kept.
    bool ReadFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) const;
    void SetKeepFrames(bool keep) { _options.KeepFrames = keep; }
    bool KeepsFrames() const { return _options.KeepFrames; }
    /// Called as each pass of a frame is issued: the scene's passes (SceneRenderer::SetPassHook), then
    /// "interface" and "present". For profiling; empty in the game.
    void SetPassHook(SceneRenderer::PassHook hook);
    /// Counts the fragments of each frame's opaque pass into Stats() (SceneRenderer::SetCountFragments).
    void SetCountFragments(bool on);
    /// Large ground tiles drawn in the pieces that show (the default) or whole
    /// (SceneRenderer::SetGroundPieces).
    void SetGroundPieces(bool on);

    bool ShouldQuit() const { return _quit; }
    void RequestQuit() { _quit = true; }
    /// Paused by Esc: the app stops stepping the world (game time stands still) until Resume.
    bool IsPaused() const { return _paused; }
    void SetPaused(bool paused);
    void SetOverlayVisible(bool visible) { _overlay = visible; }
    /// Adds a button to the pause panel that asks to play the other park (empty label: none).
    void OfferParkSwitch(std::string label) { _switchLabel = std::move(label); }
    /// True once after the player pressed it.
    bool TakeParkSwitch() { return std::exchange(_switchRequested, false); }
    /// A line near the top of the screen, below the counters and the goal line, that stays while it is set
    /// (empty: none), for what the player must know while playing, such as a save that fails.
    void SetBanner(std::string text) {
        if (text != _banner) _banner = std::move(text);
    }
    const std::string& Banner() const { return _banner; }
    /// Pauses at once with `why` and asks the player to play on without saving or to quit.
    void OfferPlayWithoutSaving(std::string why) {
        _noSaveOffer = std::move(why);
        _paused = true;
    }
    bool IsFullscreen() const;
    /// F11: full screen, or back to the window as it was before (window managers do not always restore
    /// its size themselves). Every frame is drawn at the window's size of that frame either way, as the
    /// window system has it. Where no window manager makes the window full screen, the window is made
    /// borderless and as large as its display instead.
    void ToggleFullscreen();

    /// While the game is busy without play (the catch-up on the time away): takes the window's events
    /// (only quitting and resizing count, so nothing reaches the game) and shows a title over a progress
    /// bar, `done` from 0 to 1, in place of the world. A complete frame, presented at once.
    void DrawBusy(const std::string& title, float done);
    /// A panel over the game until the player closes it: a title, lines of text and a button.
    void ShowNotice(std::string title, std::vector<std::string> lines);
    bool IsNoticeShown() const { return !_noticeTitle.empty(); }

    engine::IAudioBackend& Audio(); ///< silent when no device could be opened
    engine::HapticSink& Haptics();  ///< rumble on the current gamepad
    DebugHooks& Debug() { return _hooks; }

    engine::Vector2 ScreenSize() const;   ///< in screen points (the engine's screen coordinates)
    engine::Vector2 DrawableSize() const; ///< in pixels (differs on high-DPI screens)
    const RenderStats& Stats() const;
    /// What the developer overlay shows: the figures of the last frame submitted whole (while a frame is
    /// prepared its own draw calls are still to come).
    const RenderStats& OverlayStats() const;
    int DrawnUIElements() const;

private:
    void EnsureTarget(int width, int height);
    void DrawOverlay(engine::World& world);
    void DrawPausePanel();
    void DrawBanner();
    void DrawNotice();
    void ApplyStyle();

    SDL_Window* _window = nullptr;
    void* _glContext = nullptr;
    bool _imgui = false;
    bool _ownsVideo = false;
    FrontendOptions _options;
    std::unique_ptr<SceneRenderer> _renderer;
    std::unique_ptr<UIDrawer> _ui;
    std::unique_ptr<InputMapper> _input;
    std::unique_ptr<Gamepads> _pads;
    std::unique_ptr<GamepadHapticSink> _haptics;
    std::unique_ptr<SdlAudioBackend> _audio;
    DebugHooks _hooks;
    ImFont* _fontRegular = nullptr;
    ImFont* _fontBold = nullptr;
    ImFont* _fontSmall = nullptr;

    // Off-screen target the frame is drawn into, so a screenshot can be read at any time.
    unsigned _fbo = 0, _colorRb = 0, _depthRb = 0;
    int _targetW = 0, _targetH = 0;
    bool _frameKept = false;            // the last frame went through the target
    bool _drawnNotShown = false;        // Draw issued a frame that Present has not shown yet
    std::filesystem::path _pendingShot; // F12: written from the next frame
    SceneRenderer::PassHook _passHook;

    void KeepFullscreenAsked();
    /// The window's size in interface units and in pixels.
    std::pair<engine::Vector2, engine::Vector2> WindowSizes() const;
    void MatchInterfaceToWindow(const engine::Vector2& screen, const engine::Vector2& pixels);
    int _windowedW = 0, _windowedH = 0; // the window's size before it went full screen
    // Full screen without a window manager: nobody resizes the window, so it is made borderless and as
    // large as its display by the game itself.
    bool _ownFullscreen = false;
    int _pumpsSinceFullscreen = -1; // counting while the window system has not shown full screen yet
    bool _quit = false;
    bool _paused = false;
    bool _overlay = false;
    std::string _switchLabel;
    std::string _noticeTitle;
    std::vector<std::string> _noticeLines;
    bool _switchRequested = false;
    std::string _banner;
    float _bannerTop = 0.0f;  // below the interface along the top of the screen
    std::string _noSaveOffer; // set until the player answers it
    std::uint64_t _lastCounter = 0;
    std::deque<float> _frameMs;
    std::vector<engine::Vector3> _navTriangles;
};

} // namespace frontend

#include "engine/core/World.h"
#include "engine/input/Joystick.h"
#include "frontend/Frontend.h"
#include "frontend/NativeWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The window on a real X server with no window manager (as under xvfb-run): SDL's own record of the
// window's size is wrong after a change of full screen there, which is what this checks against. A run
// without a display starts this one test again under xvfb-run.
class WindowOnX : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) {
            const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
            if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
            const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
            const std::string command = "env -u SDL_VIDEODRIVER xvfb-run -a -s '-screen 0 1280x720x24' '" +
                                        self + "' --gtest_filter=WindowOnX." + test + " >/dev/null 2>&1";
            rerunStatus = std::system(command.c_str());
            rerun = true;
            return;
        }
        if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver && std::string(driver) != "x11")
            GTEST_SKIP() << "the window tests before this one chose SDL's " << driver << " driver";
        setenv("LP_NUM_THREADS", "2", 0);
        // Never closed, as the other window tests' one: closing unloads the GL driver with the records of
        // its allocations, which the leak checker would then report.
        static frontend::Frontend* shared = new frontend::Frontend;
        window = shared;
        frontend::FrontendOptions o;
        o.Width = 800;
        o.Height = 600;
        o.VSync = false;
        o.Sound = false;
        o.Gamepads = false;
        o.KeepFrames = true;
        const std::string error = window->Open(o);
        if (!error.empty()) GTEST_SKIP() << error;
    }

    // A few frames as the game runs them; the last frame's size and the window system's size.
    void Frames(int& frameW, int& frameH, frontend::WindowPixels& real) {
        std::vector<std::uint8_t> rgba;
        for (int i = 0; i < 45; ++i) {
            window->PumpEvents(world, stick);
            window->Render(world);
        }
        ASSERT_TRUE(window->ReadFrame(rgba, frameW, frameH));
        const auto native = frontend::NativeWindowSize(window->Handle());
        ASSERT_TRUE(native.has_value()) << "an X11 window";
        real = *native;
    }

    bool rerun = false;
    int rerunStatus = 0;
    frontend::Frontend* window = nullptr;
    engine::World world{3};
    engine::Joystick stick;
};

TEST_F(WindowOnX, FullScreenAndBackDrawEveryFrameAtTheWindowsOwnSize) {
    if (rerun) {
        EXPECT_EQ(rerunStatus, 0) << "the test failed under xvfb-run";
        return;
    }
    int w = 0, h = 0;
    frontend::WindowPixels real;
    Frames(w, h, real);
    EXPECT_EQ(real.Width, 800);
    EXPECT_EQ(real.Height, 600);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);

    struct Step {
        const char* what;
        bool fullscreen;
        int width, height;
    };
    // Twice there and back: the second time starts from a window that has been full screen.
    for (const Step& s : {Step{"full screen", true, 1280, 720}, Step{"back", false, 800, 600},
                          Step{"full screen again", true, 1280, 720}, Step{"back again", false, 800, 600}}) {
        window->ToggleFullscreen();
        Frames(w, h, real);
        EXPECT_EQ(window->IsFullscreen(), s.fullscreen) << s.what;
        EXPECT_EQ(real.Width, s.width) << s.what << ": the window covers the screen or is as it was";
        EXPECT_EQ(real.Height, s.height) << s.what;
        EXPECT_EQ(w, real.Width) << s.what << ": the frame is drawn at the window's size";
        EXPECT_EQ(h, real.Height) << s.what;
    }
}

} // namespace

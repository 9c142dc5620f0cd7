#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Joystick.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "frontend/Frontend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct Pixel {
    int r, g, b;
};

// A tiny known scene drawn off screen: sky, a red box in the middle, a half-filled radial disc.
class RenderPixelTest : public ::testing::Test {
protected:
    static constexpr int W = 320, H = 240;

    // One window for the whole program, never closed: the GL driver is unloaded on close and takes the
    // records of its own allocations with it, which the leak checker would then report as ours.
    static frontend::Frontend* Shared(std::string& error) {
        static std::string openError;
        static frontend::Frontend* shared = [] {
            // No X server: SDL's offscreen driver renders through EGL on Mesa.
            if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
                setenv("SDL_VIDEODRIVER", "offscreen", 0);
            // The software rasteriser starts a thread per core, and they all outlive the tests: the leak
            // checker must stop every one at exit, and on a busy many-core machine that stop has crashed
            // it. Two threads draw these small frames as well.
            setenv("LP_NUM_THREADS", "2", 0);
            auto* f = new frontend::Frontend;
            frontend::FrontendOptions o;
            o.Width = W;
            o.Height = H;
            o.VSync = false;
            o.Sound = false;
            o.Gamepads = false;
            o.Resizable = false;
            o.KeepFrames = true;
            openError = f->Open(o);
            return f;
        }();
        error = openError;
        return openError.empty() ? shared : nullptr;
    }

    void SetUp() override {
        std::string error;
        fe = Shared(error);
        if (!fe) GTEST_SKIP() << "no OpenGL context: " << error;
    }

    Pixel At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    void Draw() {
        fe->Render(world);
        ASSERT_TRUE(fe->ReadFrame(rgba, w, h));
        ASSERT_EQ(w, W); // no high-DPI scaling off screen
        ASSERT_EQ(h, H);
    }

    World world{7};
    frontend::Frontend* fe = nullptr;
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    const Color sky = Rgb(0x5080c0);
};

TEST_F(RenderPixelTest, RedBoxInTheMiddleUnderSkyCorners) {
    auto& cam = world.CreateObject("Camera");
    cam.GetTransform().SetPosition({0, 0, -5});
    auto& camera = cam.AddComponent<Camera>();
    camera.BackgroundColor = sky;
    auto& sun = world.CreateObject("Sun");
    sun.GetTransform().SetForward({0, 0, 1}); // straight at the box's front face
    sun.AddComponent<Light>();
    auto& box = world.CreateObject("Box");
    box.AddComponent<MeshRenderer>().SetColor(Rgb(0xff0000));
    world.Step(0.02f);
    Draw();

    const Pixel centre = At(W / 2, H / 2);
    EXPECT_GT(centre.r, 150);
    EXPECT_LT(centre.g, 60);
    EXPECT_LT(centre.b, 60);
    for (auto [x, y] : {std::pair{1, 1}, {W - 2, 1}, {1, H - 2}, {W - 2, H - 2}}) {
        const Pixel p = At(x, y);
        EXPECT_NEAR(p.r, 0x50, 2) << x << "," << y;
        EXPECT_NEAR(p.g, 0x80, 2) << x << "," << y;
        EXPECT_NEAR(p.b, 0xc0, 2) << x << "," << y;
    }
}

// Opaque and faded meshes go through different shader programs (the opaque one drops the alpha): a mesh
// keeps its exact colour when opaque and blends over what is behind it by its alpha when faded. Unlit, so
// the colours are known to the level.
TEST_F(RenderPixelTest, FadedMeshBlendsByItsAlphaOverAnOpaqueOne) {
    struct Case {
        float alpha;
        bool flaggedTransparent; // Material::Transparent with a full alpha still blends (nothing to mix)
    };
    const Case cases[] = {{1.0f, false}, {1.0f, true}, {0.75f, false}, {0.5f, false}, {0.25f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "alpha " << c.alpha << (c.flaggedTransparent ? " flagged" : ""));
        World scene{7};
        auto& cam = scene.CreateObject("Camera");
        cam.GetTransform().SetPosition({0, 0, -5});
        cam.AddComponent<Camera>().BackgroundColor = sky;
        auto& wall = scene.CreateObject("Wall");
        wall.GetTransform().SetPosition({0, 0, 3});
        auto& back = wall.AddComponent<MeshRenderer>();
        back.Size = {40, 40, 0.1f};
        back.SetColor(Rgb(0x00ff00));
        back.GetMaterial().Unlit = true;
        auto& box = scene.CreateObject("Box");
        auto& front = box.AddComponent<MeshRenderer>();
        front.SetColor(Rgb(0xff0000, c.alpha));
        front.GetMaterial().Unlit = true;
        front.GetMaterial().Transparent = c.flaggedTransparent;
        scene.Step(0.02f);
        fe->Render(scene);
        ASSERT_TRUE(fe->ReadFrame(rgba, w, h));

        const Pixel centre = At(W / 2, H / 2);
        EXPECT_NEAR(centre.r, 255.0f * c.alpha, 3);
        EXPECT_NEAR(centre.g, 255.0f * (1.0f - c.alpha), 3);
        EXPECT_LE(centre.b, 2);
        const Pixel corner = At(2, 2);
        EXPECT_LE(corner.r, 2);
        EXPECT_GE(corner.g, 253);
        EXPECT_LE(corner.b, 2);
    }
}

TEST_F(RenderPixelTest, HalfRadialFillCoversHalfTheDisc) {
    auto& cam = world.CreateObject("Camera");
    cam.AddComponent<Camera>().BackgroundColor = sky;
    auto& canvasObject = world.CreateObject("Canvas");
    auto& canvas = canvasObject.AddComponent<Canvas>();
    canvas.ReferenceResolution = {W, H}; // one canvas unit per pixel
    auto& disc = world.CreateObject("Disc", &canvasObject.GetTransform());
    disc.AddComponent<UIRect>().Place({0.5f, 0.5f}, {0, 0}, {160, 160});
    auto& image = disc.AddComponent<Image>();
    image.Sprite = Sprites::Circle;
    image.SetColor(Rgb(0x00ff00));
    image.Fill = FillMethod::Radial360;
    image.Origin = FillOrigin::Top;
    image.Clockwise = true;
    image.SetFillAmount(0.5f);
    world.Step(0.02f);
    Draw();

    // Clockwise from the top, half a turn covers the right half of the disc.
    int right = 0, left = 0, rightTotal = 0, leftTotal = 0;
    for (int y = H / 2 - 70; y <= H / 2 + 70; ++y)
        for (int x = W / 2 - 70; x <= W / 2 + 70; ++x) {
            const float dx = x + 0.5f - W / 2.0f, dy = y + 0.5f - H / 2.0f;
            if (dx * dx + dy * dy > 70 * 70 || std::abs(dx) < 3) continue; // inside the disc, off the seam
            const Pixel p = At(x, y);
            const bool green = p.g > 200 && p.r < 60 && p.b < 60;
            (dx > 0 ? right : left) += green;
            (dx > 0 ? rightTotal : leftTotal) += 1;
        }
    EXPECT_EQ(right, rightTotal);
    EXPECT_EQ(left, 0);
    const Pixel outside = At(W / 2 + 100, H / 2);
    EXPECT_NEAR(outside.g, 0x80, 2);
}

// Panels are drawn without reading the font atlas, text with it: a translucent panel still blends over
// the sky, and a caption over the panel still shows its glyphs, in order, clipped to nothing outside.
TEST_F(RenderPixelTest, TranslucentPanelBlendsAndCaptionDrawsOverIt) {
    auto& cam = world.CreateObject("Camera");
    cam.AddComponent<Camera>().BackgroundColor = sky;
    auto& canvasObject = world.CreateObject("Canvas");
    auto& canvas = canvasObject.AddComponent<Canvas>();
    canvas.ReferenceResolution = {W, H};
    auto& panel = world.CreateObject("Panel", &canvasObject.GetTransform());
    panel.AddComponent<UIRect>().Place({0.5f, 0.5f}, {0, 0}, {240, 120});
    auto& image = panel.AddComponent<Image>();
    image.Sprite = Sprites::Rect;
    image.SetColor(Rgb(0xff0000, 0.5f));
    auto& caption = world.CreateObject("Caption", &panel.GetTransform());
    caption.AddComponent<UIRect>().Stretch();
    auto& text = caption.AddComponent<Text>();
    text.SetText("MMMM");
    text.FontSize = 60;
    text.SetColor(Rgb(0xffffff));
    text.OutlineWidth = 0;
    world.Step(0.02f);
    Draw();

    // Half red over the sky (0x50, 0x80, 0xc0) near the panel's corner, away from the caption.
    const Pixel blended = At(W / 2 - 112, H / 2 - 52);
    EXPECT_NEAR(blended.r, (0xff + 0x50) / 2, 3);
    EXPECT_NEAR(blended.g, 0x80 / 2, 3);
    EXPECT_NEAR(blended.b, 0xc0 / 2, 3);
    // The caption's strokes: white pixels in the middle row, and panel pixels between the letters.
    int white = 0, panelColoured = 0;
    for (int x = W / 2 - 100; x < W / 2 + 100; ++x) {
        const Pixel p = At(x, H / 2);
        white += p.r > 240 && p.g > 240 && p.b > 240;
        panelColoured += std::abs(p.r - blended.r) < 4 && std::abs(p.b - blended.b) < 4;
    }
    EXPECT_GT(white, 20);
    EXPECT_GT(panelColoured, 10);
    // Outside the panel the sky is untouched.
    const Pixel outside = At(W / 2, H / 2 + 90);
    EXPECT_NEAR(outside.r, 0x50, 2);
    EXPECT_NEAR(outside.b, 0xc0, 2);
}

// The banner of a save that fails sits below what the interface pins to the top edge (counters, the goal
// line), never over it; an element that only passes near the top (the edge arrow, anchored elsewhere) does
// not push it down.
TEST_F(RenderPixelTest, BannerGoesBelowTheInterfacePinnedToTheTop) {
    auto& cam = world.CreateObject("Camera");
    cam.AddComponent<Camera>().BackgroundColor = sky;
    auto& canvasObject = world.CreateObject("Canvas");
    canvasObject.AddComponent<Canvas>().ReferenceResolution = {W, H};
    const Color counterColour = Rgb(0x20c040);
    auto& counter = world.CreateObject("Counter", &canvasObject.GetTransform());
    counter.AddComponent<UIRect>().Place({0.5f, 1.0f}, {0, -10}, {280, 40}); // y 10 to 50 from the top
    counter.AddComponent<Image>().SetColor(counterColour);
    auto& arrow = world.CreateObject("Arrow", &canvasObject.GetTransform());
    arrow.AddComponent<UIRect>().Place({0, 0}, {20, H - 80}, {30, 30}); // y 65 to 95, near the left edge
    arrow.AddComponent<Image>().SetColor(Rgb(0xffffff));
    world.Step(0.02f);
    fe->SetBanner("Progress can't be saved: the disk is full");
    Draw();
    fe->SetBanner("");

    // The counter keeps its colour in the middle, where the banner would lie at the top of the screen.
    const Pixel onCounter = At(W / 2, 30);
    EXPECT_NEAR(onCounter.g, 0xc0, 3);
    EXPECT_NEAR(onCounter.r, 0x20, 3);
    // The banner's red starts a little under the counter's lower edge (above its text) and not above it.
    const Pixel banner = At(W / 2, 66);
    EXPECT_GT(banner.r, 150);
    EXPECT_LT(banner.g, 90);
    const Pixel gap = At(W / 2, 55);
    EXPECT_NEAR(gap.b, 0xc0, 3); // sky between the two
}

// Large ground tiles draw only the parts of their tops that no higher tile covers; the picture must be the
// one the whole tiles make: the light and fog across each top (the near fog runs over the lawn) come out
// the same, and no pixel is left open where the pieces meet each other or the tiles' sides. (No two tiles
// of the same height overlap here: drawn whole, those fight over their pixels.)
TEST_F(RenderPixelTest, GroundInPiecesLooksLikeWholeTiles) {
    auto& cam = world.CreateObject("Camera");
    cam.GetTransform().SetPosition({3, 9, -12});
    cam.GetTransform().LookAt({0, 0, 2});
    auto& camera = cam.AddComponent<Camera>();
    camera.BackgroundColor = sky;
    camera.FarClip = 40; // fog from 10 m on
    auto& sun = world.CreateObject("Sun");
    sun.GetTransform().SetLocalEulerAngles({52, -38, 0});
    sun.AddComponent<Light>();
    const auto tile = [&](Vector3 centre, Vector3 size, Color color, float yaw = 0) {
        auto& o = world.CreateObject("Tile");
        o.GetTransform().SetPosition(centre);
        o.GetTransform().SetEulerAngles({0, yaw, 0});
        auto& r = o.AddComponent<MeshRenderer>();
        r.Size = size;
        r.SetColor(color);
    };
    tile({0, -0.05f, 0}, {60, 0.1f, 60}, Rgb(0x7ed957)); // the ground
    for (float x : {-6.0f, 2.0f, 10.0f})
        tile({x, 0.004f, 0}, {4, 0.02f, 60}, Rgb(0x9be36f));    // stripes over it
    tile({-1, 0.016f, 0}, {3.5f, 0.02f, 40.5f}, Rgb(0xc9b28a)); // a path's border
    tile({-1, 0.02f, 0}, {3, 0.02f, 40}, Rgb(0xf2dfb0));        // the path, reaching down
    tile({3, 0.03f, 5}, {6, 0.02f, 5}, Rgb(0x6fa8ff));          // a floor with a gap under it
    tile({-1, 0.05f, -2}, {1, 0.02f, 0.6f}, Rgb(0xffd84d));     // a small mat on the path
    tile({6, 0.04f, -3}, {3, 0.02f, 3}, Rgb(0xff7f7f), 30);     // a pad turned askew
    world.Step(0.02f);

    fe->SetGroundPieces(false);
    Draw();
    const std::vector<std::uint8_t> whole = rgba;
    fe->SetGroundPieces(true);
    Draw();
    EXPECT_GT(fe->Stats().GroundPieces, 0);

    int differing = 0, worst = 0;
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        int d = 0;
        for (std::size_t c = 0; c < 3; ++c)
            d = std::max(d, std::abs(static_cast<int>(rgba[i + c]) - static_cast<int>(whole[i + c])));
        differing += d > 3;
        worst = std::max(worst, d);
    }
    // A few pixels on the outlines may go either way where two surfaces meet at the same depth.
    EXPECT_LE(differing, W * H / 1000) << "worst difference " << worst;
}

// Shadow-casting parts stacked over one spot (a visitor's skirt and shirt) cast one disc, as dark as the
// parts' discs over each other; parts standing apart keep a disc each. Seen from straight above, beside
// the parts, on a plain lawn.
TEST_F(RenderPixelTest, StackedPartsCastOneShadowAsDarkAsTheirs) {
    struct Case {
        const char* name;
        std::vector<Vector3> parts; // centres of 1 m boxes
        int shadows;
    };
    const Case cases[] = {
        {"one part", {{0, 0.5f, 0}}, 1},
        {"stacked", {{0, 0.5f, 0}, {0, 1.5f, 0}}, 1},
        {"a little off centre", {{0, 0.5f, 0}, {0.1f, 1.5f, 0}}, 1},
        {"apart", {{-3, 0.5f, 0}, {3, 0.5f, 0}}, 2},
    };
    const auto lawnAt = [&](const Case& c, Vector3 point, int& shadows) {
        World scene{7};
        auto& cam = scene.CreateObject("Camera");
        cam.GetTransform().SetPosition({0, 20, 0});
        cam.GetTransform().SetEulerAngles({90, 0, 0});
        auto& camera = cam.AddComponent<Camera>();
        camera.BackgroundColor = sky;
        scene.CreateObject("Sun").AddComponent<Light>();
        auto& lawn = scene.CreateObject("Lawn");
        lawn.GetTransform().SetPosition({0, -0.05f, 0});
        auto& grass = lawn.AddComponent<MeshRenderer>();
        grass.Size = {40, 0.1f, 40};
        grass.SetColor(Rgb(0xffffff));
        for (Vector3 at : c.parts) {
            auto& part = scene.CreateObject("Part");
            part.GetTransform().SetPosition(at);
            auto& r = part.AddComponent<MeshRenderer>();
            r.SetColor(Rgb(0xff0000));
            r.CastShadow = true;
            r.ShadowScale = 3; // a disc well past the box, so its inner part shows beside it
        }
        scene.Step(0.02f);
        fe->Render(scene);
        shadows = fe->Stats().Shadows;
        EXPECT_TRUE(fe->ReadFrame(rgba, w, h));
        const Vector3 s = Camera::Main(scene)->WorldToScreenPoint(point);
        const Pixel p = At(static_cast<int>(s.x), H - 1 - static_cast<int>(s.y));
        return p.r + p.g + p.b;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Beside the first part, against the bare lawn and the first part alone at the same spot (the lawn's
        // light and fog change across the view).
        const Vector3 beside = c.parts[0] + Vector3(1, -c.parts[0].y, 0);
        int shadows = 0;
        const int bare = lawnAt({"no parts", {}, 0}, beside, shadows);
        const int single = lawnAt({"the first part", {c.parts[0]}, 1}, beside, shadows);
        ASSERT_LT(single, bare - 30) << "no shadow beside the part";
        const int shade = lawnAt(c, beside, shadows);
        EXPECT_EQ(shadows, c.shadows);
        if (c.parts.size() > 1 && c.shadows == 1) {
            // The upper part stands higher, so its own disc is fainter: darker than one, less than twice.
            EXPECT_LT(shade, single - 10);
            EXPECT_GT(shade, bare - 2 * (bare - single));
        } else {
            EXPECT_NEAR(shade, single, 6);
        }
    }
}

// A mesh is culled when its box lies wholly outside the view, even while the sphere round it reaches in
// (a long rail just above the top edge); one that shows in part is drawn.
TEST_F(RenderPixelTest, MeshesOutsideTheViewAreCulledByTheirBox) {
    auto& cam = world.CreateObject("Camera");
    cam.GetTransform().SetPosition({0, 0, -5});
    cam.AddComponent<Camera>().BackgroundColor = sky;
    struct Case {
        const char* name;
        Vector3 position, size;
        bool drawn;
    };
    // The view (50 degrees high, 4:3) reaches 2.3 m up and 3.1 m sideways at the meshes' distance (5 m).
    const Case cases[] = {
        {"rail above the view", {0, 4.0f, 0}, {20, 0.2f, 0.2f}, false},
        {"rail along the top edge", {0, 2.2f, 0}, {20, 0.2f, 0.2f}, true},
        {"post beside the view", {3.8f, 0, 0}, {0.2f, 0.2f, 1.5f}, false},
        {"post reaching in at the side", {3.2f, 0, 0}, {0.2f, 0.2f, 1.5f}, true},
        {"box in the middle", {0, 0, 0}, {1, 1, 1}, true},
    };
    for (const Case& c : cases) {
        auto& o = world.CreateObject(c.name);
        o.GetTransform().SetPosition(c.position);
        auto& r = o.AddComponent<MeshRenderer>();
        r.Size = c.size;
        r.SetColor(Rgb(0xff0000));
        world.Step(0.02f);
        Draw();
        EXPECT_EQ(fe->Stats().Drawn, c.drawn ? 1 : 0) << c.name;
        EXPECT_EQ(fe->Stats().Culled, c.drawn ? 0 : 1) << c.name;
        o.SetActive(false);
    }
}

// Full screen and back: each frame is drawn at the window's size of that frame, and leaving full screen
// gives the window its own size back.
TEST_F(RenderPixelTest, FullScreenAndBackDrawAtTheWindowsOwnSize) {
    auto& cam = world.CreateObject("Camera");
    cam.AddComponent<Camera>().BackgroundColor = sky;
    Joystick stick;
    for (int i = 0; i < 2; ++i) {
        fe->ToggleFullscreen();
        for (int frame = 0; frame < 3; ++frame) {
            fe->PumpEvents(world, stick);
            world.Step(0.02f);
            fe->Render(world);
        }
        std::vector<std::uint8_t> frame;
        int fw = 0, fh = 0;
        ASSERT_TRUE(fe->ReadFrame(frame, fw, fh));
        EXPECT_EQ(fw, static_cast<int>(fe->DrawableSize().x)) << (i == 0 ? "full screen" : "back");
        EXPECT_EQ(fh, static_cast<int>(fe->DrawableSize().y)) << (i == 0 ? "full screen" : "back");
    }
    EXPECT_FALSE(fe->IsFullscreen());
    EXPECT_EQ(fe->ScreenSize(), engine::Vector2(W, H));
}

// The developer overlay is drawn while the next frame is prepared, before its draw calls are issued: it
// must show the figures of the frame drawn last, not the empty ones of the frame under way.
TEST_F(RenderPixelTest, OverlayShowsTheDrawCallsOfTheLastWholeFrame) {
    auto& cam = world.CreateObject("Camera");
    cam.GetTransform().SetPosition({0, 0, -5});
    cam.AddComponent<Camera>().BackgroundColor = sky;
    world.CreateObject("Box").AddComponent<MeshRenderer>().SetColor(Rgb(0xff0000));
    world.Step(0.02f);
    Draw();
    const frontend::RenderStats drawn = fe->Stats();
    ASSERT_GT(drawn.DrawCalls, 0);
    ASSERT_GT(drawn.Triangles, 0);
    fe->SetOverlayVisible(true);
    world.Step(0.02f);
    Draw();
    fe->SetOverlayVisible(false);
    EXPECT_EQ(fe->OverlayStats().DrawCalls, drawn.DrawCalls);
    EXPECT_EQ(fe->OverlayStats().Triangles, drawn.Triangles);
}

} // namespace

// An outlined caption gets its dark rim on all four sides of each stroke, whether its outline lies wholly
// on screen (laid out once and repeated) or runs off the top edge (each copy laid out on its own).
TEST_F(RenderPixelTest, OutlinedCaptionHasItsRimOnEverySide) {
    struct Case {
        const char* name;
        VerticalAlign align;
    };
    const Case cases[] = {{"in the middle", VerticalAlign::Middle},
                          {"against the top edge", VerticalAlign::Top}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World scene{7};
        auto& cam = scene.CreateObject("Camera");
        cam.AddComponent<Camera>().BackgroundColor = sky;
        auto& canvasObject = scene.CreateObject("Canvas");
        canvasObject.AddComponent<Canvas>().ReferenceResolution = {W, H};
        auto& caption = scene.CreateObject("Caption", &canvasObject.GetTransform());
        caption.AddComponent<UIRect>().Stretch();
        auto& text = caption.AddComponent<Text>();
        text.SetText("I");
        text.FontSize = 60;
        text.HAlign = HorizontalAlign::Center;
        text.VAlign = c.align;
        text.SetColor(Rgb(0xffffff));
        text.OutlineWidth = 3;
        text.OutlineColor = Rgb(0x000000);
        scene.Step(0.02f);
        fe->Render(scene);
        ASSERT_TRUE(fe->ReadFrame(rgba, w, h));

        int left = W, right = -1, top = H, bottom = -1;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const Pixel p = At(x, y);
                if (p.r > 240 && p.g > 240 && p.b > 240) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        ASSERT_GE(right, left) << "no glyph drawn";
        ASSERT_GE(top, 3);
        ASSERT_LT(bottom, H - 3);
        const int cx = (left + right) / 2, cy = (top + bottom) / 2;
        // Well over halfway from the sky to the black rim on every channel.
        const auto dark = [](Pixel p) { return p.r < 45 && p.g < 70 && p.b < 105; };
        // The rim starts where the glyph's soft edge ends, a pixel or two out.
        const auto rim = [&](int x, int y, int dx, int dy) {
            for (int k = 1; k <= 4; ++k)
                if (dark(At(x + k * dx, y + k * dy))) return true;
            return false;
        };
        EXPECT_TRUE(rim(left, cy, -1, 0)) << "left";
        EXPECT_TRUE(rim(right, cy, 1, 0)) << "right";
        EXPECT_TRUE(rim(cx, top, 0, -1)) << "top";
        EXPECT_TRUE(rim(cx, bottom, 0, 1)) << "bottom";
        EXPECT_TRUE(rim(left, top, -1, -1)) << "corner";
        // Beyond the rim the sky is left as it was.
        const Pixel beyond = At(right + 12, cy);
        EXPECT_NEAR(beyond.r, 0x50, 2);
        EXPECT_NEAR(beyond.b, 0xc0, 2);
    }
}

// The game steps its world between handing a frame over and showing it: every frame drawn is shown once,
// before the next one is drawn, and showing with none waiting does nothing.
TEST_F(RenderPixelTest, EveryFrameDrawnIsShownOnceBeforeTheNext) {
    world.CreateObject("Camera").AddComponent<Camera>().BackgroundColor = sky;
    world.Step(0.02f);
    enum Call { DrawIt, PresentIt, RenderIt };
    struct Case {
        const char* name;
        std::vector<Call> calls;
        int shown;
    };
    const Case cases[] = {
        {"drawn, not yet shown", {DrawIt}, 0},
        {"drawn and shown", {DrawIt, PresentIt}, 1},
        {"shown twice", {DrawIt, PresentIt, PresentIt}, 1},
        {"the next drawn shows the last", {DrawIt, DrawIt}, 1},
        {"nothing drawn", {PresentIt}, 0},
        {"render after a draw", {DrawIt, RenderIt}, 2},
        {"draw after a render", {RenderIt, DrawIt, PresentIt}, 2},
    };
    for (const Case& c : cases) {
        fe->Present(); // nothing left over from before
        int shown = 0;
        fe->SetPassHook([&shown](const char* pass) { shown += std::string(pass) == "present"; });
        for (Call call : c.calls) {
            if (call == DrawIt) fe->Draw(world);
            if (call == PresentIt) fe->Present();
            if (call == RenderIt) fe->Render(world);
        }
        fe->SetPassHook({});
        EXPECT_EQ(shown, c.shown) << c.name;
    }
    fe->Present();
}

// The next frame is worked out while the last one is still being filled: it is shown only once the scene
// has been collected, and before anything of the new frame reaches the framebuffer.
TEST_F(RenderPixelTest, TheLastFrameIsShownAfterTheNextIsCollectedAndBeforeItIsDrawn) {
    world.CreateObject("Camera").AddComponent<Camera>().BackgroundColor = sky;
    world.CreateObject("Box").AddComponent<MeshRenderer>();
    world.Step(0.02f);
    fe->Draw(world);
    std::vector<std::string> passes;
    fe->SetPassHook([&passes](const char* pass) { passes.emplace_back(pass); });
    fe->Draw(world);
    fe->SetPassHook({});
    fe->Present();
    const auto at = [&passes](const char* pass) {
        return std::find(passes.begin(), passes.end(), pass) - passes.begin();
    };
    ASSERT_LT(at("present"), static_cast<long>(passes.size()));
    EXPECT_LT(at("collect"), at("present"));
    EXPECT_LT(at("present"), at("clear"));
    EXPECT_LT(at("present"), at("opaque"));
    EXPECT_LT(at("present"), at("interface"));
}

// A frame handed over and not shown yet is whole: what is read back is this frame, not the last one.
TEST_F(RenderPixelTest, AFrameDrawnAndNotShownReadsBackWhole) {
    auto& cam = world.CreateObject("Camera");
    cam.GetTransform().SetPosition({0, 0, -5});
    cam.AddComponent<Camera>().BackgroundColor = sky;
    auto& box = world.CreateObject("Box");
    auto& mesh = box.AddComponent<MeshRenderer>();
    mesh.GetMaterial().Unlit = true;
    mesh.SetColor(Rgb(0xff0000));
    world.Step(0.02f);
    fe->Render(world);
    mesh.SetColor(Rgb(0x00ff00));
    fe->Draw(world);
    ASSERT_TRUE(fe->ReadFrame(rgba, w, h));
    const Pixel centre = At(W / 2, H / 2);
    EXPECT_LT(centre.r, 30);
    EXPECT_GT(centre.g, 200);
    EXPECT_LT(centre.b, 30);
    fe->Present();
}

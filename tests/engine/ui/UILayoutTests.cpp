#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

using namespace engine;

namespace {

// A 1080 x 1920 reference canvas on a 540 x 960 screen: half a pixel per canvas unit.
struct UIFixture : ::testing::Test {
    World world{3};
    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;

    void SetUp() override {
        canvasObject = &world.CreateObject("Canvas");
        canvas = &canvasObject->AddComponent<Canvas>();
        UIView v;
        v.ScreenSize = {540, 960};
        UISystem::Of(world).SetView(v);
    }
    SceneObject& AddButton(const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
                           Transform* parent = nullptr) {
        auto& o = world.CreateObject(name, parent ? parent : &canvasObject->GetTransform());
        o.AddComponent<UIRect>().Place(anchor, pos, size);
        o.AddComponent<Image>();
        o.AddComponent<Button>();
        return o;
    }
    UISystem& UI() { return UISystem::Of(world); }
};

TEST_F(UIFixture, AnchorsPlaceElementsInScreenPixels) {
    auto& corner = AddButton("Corner", {1, 1}, {-20, -20}, {200, 100}); // top-right, inset
    auto& stretched = world.CreateObject("Bar", &canvasObject->GetTransform());
    stretched.AddComponent<UIRect>().Stretch(40, 0, 40, 1800); // a strip along the bottom
    stretched.AddComponent<Image>();
    const auto& elements = UI().Layout();
    ASSERT_EQ(elements.size(), 2u);
    Vector2 c[4];
    elements[0].Corners(c);
    EXPECT_EQ(elements[0].Object, &corner);
    EXPECT_NEAR(c[2].x, 540 - 10, 1e-3); // top-right corner, 20 units = 10 pixels in
    EXPECT_NEAR(c[2].y, 960 - 10, 1e-3);
    EXPECT_NEAR(c[0].x, 540 - 10 - 100, 1e-3);
    EXPECT_NEAR(c[0].y, 960 - 10 - 50, 1e-3);
    elements[1].Corners(c);
    EXPECT_NEAR(c[0].x, 20, 1e-3);
    EXPECT_NEAR(c[0].y, 0, 1e-3);
    EXPECT_NEAR(c[2].x, 520, 1e-3);
    EXPECT_NEAR(c[2].y, 60, 1e-3);
}

TEST_F(UIFixture, ScaleFactorBlendsWidthAndHeight) {
    struct Case {
        Vector2 screen;
        float match;
        float expected;
    };
    const Case cases[] = {
        {{1080, 1920}, 1.0f, 1.0f},
        {{1280, 720}, 1.0f, 0.375f},
        {{1280, 720}, 0.0f, 1280.0f / 1080.0f},
        {{2160, 960}, 0.5f, 1.0f}, // 2x wide, 0.5x tall: the geometric middle is 1
    };
    for (const Case& c : cases) {
        canvas->MatchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->ScaleFactor(c.screen), c.expected, 1e-4) << c.screen.x << "x" << c.screen.y;
    }
}

TEST_F(UIFixture, TopmostButtonWinsAndPanelsBlock) {
    auto& below = AddButton("Below", {0.5f, 0.5f}, {0, 0}, {400, 400});
    auto& above = AddButton("Above", {0.5f, 0.5f}, {100, 0}, {200, 200});
    const Vector2 centre(270, 480);
    EXPECT_EQ(UI().ButtonAt(centre + Vector2(60, 0)), above.GetComponent<Button>()); // later sibling on top
    EXPECT_EQ(UI().ButtonAt(centre - Vector2(60, 0)), below.GetComponent<Button>());
    EXPECT_EQ(UI().ButtonAt({5, 5}), nullptr);
    EXPECT_FALSE(UI().BlocksPointer({5, 5}));

    // A panel over both takes the press but clicks nothing.
    auto& panel = world.CreateObject("Panel", &canvasObject->GetTransform());
    panel.AddComponent<UIRect>().Stretch();
    panel.AddComponent<Image>().RaycastTarget = true;
    EXPECT_EQ(UI().ButtonAt(centre), nullptr);
    EXPECT_TRUE(UI().BlocksPointer(centre));
    panel.SetActive(false);
    EXPECT_EQ(UI().ButtonAt(centre + Vector2(60, 0)), above.GetComponent<Button>());
}

TEST_F(UIFixture, ClickNeedsPressAndReleaseOnTheSameButton) {
    auto& a = AddButton("A", {0.5f, 0.5f}, {-150, 0}, {200, 200});
    auto& b = AddButton("B", {0.5f, 0.5f}, {150, 0}, {200, 200});
    int clicksA = 0, clicksB = 0;
    a.GetComponent<Button>()->Clicked.Subscribe([&] { ++clicksA; });
    b.GetComponent<Button>()->Clicked.Subscribe([&] { ++clicksB; });
    const Vector2 onA(270 - 75, 480), onB(270 + 75, 480);

    EXPECT_TRUE(UI().PointerDown(onA));
    EXPECT_TRUE(a.GetComponent<Button>()->IsPressed());
    EXPECT_TRUE(UI().PointerUp(onA));
    EXPECT_EQ(clicksA, 1);

    UI().PointerDown(onA);
    EXPECT_FALSE(UI().PointerUp(onB)); // slid off A onto B: nothing
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 0);
    EXPECT_FALSE(a.GetComponent<Button>()->IsPressed());

    EXPECT_TRUE(UI().Tap(onB));
    EXPECT_EQ(clicksB, 1);
    EXPECT_FALSE(UI().PointerDown({2, 2})); // empty screen: the stick's
}

TEST_F(UIFixture, SwitchedOffButtonsIgnoreTapsByPointAndName) {
    auto& o = AddButton("Buy", {0.5f, 0.5f}, {0, 0}, {200, 200});
    Button& button = *o.GetComponent<Button>();
    int clicks = 0;
    button.Clicked.Subscribe([&] { ++clicks; });
    const Vector2 centre(270, 480);

    EXPECT_TRUE(UI().TapByName("Buy"));
    EXPECT_FALSE(UI().TapByName("Missing"));
    button.Interactable = false;
    EXPECT_FALSE(UI().TapByName("Buy"));
    EXPECT_FALSE(UI().Tap(centre));
    EXPECT_TRUE(UI().BlocksPointer(centre)); // still there: a press on it does not move the stick
    button.Interactable = true;

    auto& group = canvasObject->AddComponent<CanvasGroup>();
    group.Interactable = false;
    EXPECT_FALSE(UI().TapByName("Buy"));
    group.Interactable = true;
    group.SetAlpha(0); // invisible: neither drawn nor hit
    EXPECT_FALSE(UI().Tap(centre));
    EXPECT_TRUE(UI().Layout().empty());
    group.SetAlpha(1);

    canvas->SetEnabled(false);
    EXPECT_FALSE(UI().TapByName("Buy"));
    canvas->SetEnabled(true);
    EXPECT_TRUE(UI().Tap(centre));
    EXPECT_EQ(clicks, 2);
}

TEST_F(UIFixture, TransformScaleAndRotationMoveTheHitArea) {
    auto& o = AddButton("Spin", {0.5f, 0.5f}, {0, 0}, {400, 100}); // 200 x 50 pixels
    const Vector2 centre(270, 480);
    EXPECT_NE(UI().ButtonAt(centre + Vector2(90, 0)), nullptr);
    EXPECT_EQ(UI().ButtonAt(centre + Vector2(0, 40)), nullptr);
    o.GetTransform().SetLocalEulerAngles({0, 0, 90}); // now tall and thin
    EXPECT_EQ(UI().ButtonAt(centre + Vector2(90, 0)), nullptr);
    EXPECT_NE(UI().ButtonAt(centre + Vector2(0, 90)), nullptr);
    o.GetTransform().SetLocalEulerAngles({0, 0, 0});
    o.GetTransform().SetLocalScale({0, 0, 1}); // popped away: not hittable
    EXPECT_EQ(UI().ButtonAt(centre), nullptr);
    o.GetTransform().SetLocalScale({1, 1, 1});
    o.GetTransform().SetLocalPosition({200, 0, 0}); // 100 pixels right
    EXPECT_NE(UI().ButtonAt(centre + Vector2(190, 0)), nullptr);
}

TEST_F(UIFixture, GroupAlphaMultipliesAndFadesTween) {
    auto& panel = world.CreateObject("Panel", &canvasObject->GetTransform());
    panel.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    auto& label = world.CreateObject("Label", &panel.GetTransform());
    label.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Text& text = label.AddComponent<Text>();
    text.SetText("100");
    ASSERT_EQ(UI().Layout().size(), 1u);
    EXPECT_FLOAT_EQ(UI().Elements()[0].Alpha, 0.25f);

    Image& image = panel.AddComponent<Image>();
    image.SetColor(Rgb(0xff8000, 1.0f));
    Tweens::Fade(image, 0.0f, 0.2f);
    Tweens::Fill(image, 0.0f, 0.2f);
    world.RunFrames(20, 0.02f);
    EXPECT_FLOAT_EQ(image.Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(image.GetColor().x, 1.0f); // only the alpha faded
    image.SetFillAmount(3);
    EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
}

// A game component that sits among the interface parts.
class Wobble final : public Component {};

TEST_F(UIFixture, PartsCountWhateverTheirOrderAmongOtherComponents) {
    auto& o = world.CreateObject("Mixed", &canvasObject->GetTransform());
    o.AddComponent<Wobble>();
    o.AddComponent<Text>().SetText("7");
    o.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    o.AddComponent<UIRect>().Place({0.5f, 0.5f}, {0, 0}, {300, 100});
    auto& off = o.AddComponent<CanvasGroup>();
    off.SetAlpha(0.1f);
    off.SetEnabled(false); // a switched-off group does not fade
    o.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    o.AddComponent<Button>();
    o.AddComponent<UIRect>().Place({0.5f, 0.5f}, {0, 0}, {10, 10}); // only the first rectangle counts

    ASSERT_EQ(UI().Layout().size(), 1u);
    const UIElement& e = UI().Elements()[0];
    EXPECT_NE(e.TextPart, nullptr);
    EXPECT_NE(e.ButtonPart, nullptr);
    EXPECT_EQ(e.ImagePart, nullptr);
    EXPECT_FLOAT_EQ(e.Alpha, 0.25f);
    EXPECT_FLOAT_EQ(e.RectMax.x - e.RectMin.x, 300.0f);
    EXPECT_FLOAT_EQ(e.RectMax.y - e.RectMin.y, 100.0f);
    EXPECT_TRUE(e.BlocksPointer);
}

TEST_F(UIFixture, WorldCanvasFollowsItsObjectAndHidesBehindTheCamera) {
    auto& label = world.CreateObject("Label");
    auto& wc = label.AddComponent<Canvas>();
    wc.Mode = CanvasMode::WorldSpace;
    wc.WorldUnitsPerUnit = 0.01f;
    label.AddComponent<UIRect>().SizeDelta = {100, 100}; // one world unit square
    auto& b = world.CreateObject("Tap", &label.GetTransform());
    b.AddComponent<Image>();
    b.AddComponent<Button>();

    EXPECT_EQ(UI().Layout().size(), 0u); // no camera: not laid out

    UIView v;
    v.ScreenSize = {800, 600};
    v.HasCamera = true;
    v.View = Matrix4(1); // camera at the origin looking along +z
    v.Projection = glm::perspectiveLH_NO(90.0f * Deg2Rad, 800.0f / 600.0f, 0.1f, 100.0f);
    UI().SetView(v);
    label.GetTransform().SetPosition({0, 0, 5});
    ASSERT_EQ(UI().Layout().size(), 1u);
    Vector2 c[4];
    UI().Elements()[0].Corners(c);
    // At depth 5 with a 90 degree view, 300 pixels span 5 units: one unit is 60 pixels.
    EXPECT_NEAR(c[0].x, 400 - 30, 1e-2);
    EXPECT_NEAR(c[2].y, 300 + 30, 1e-2);
    label.GetTransform().SetPosition({0, 0, 10}); // twice as far, half the size
    UI().Layout();
    UI().Elements()[0].Corners(c);
    EXPECT_NEAR(c[2].x - c[0].x, 30, 1e-2);
    label.GetTransform().SetPosition({0, 0, -5});
    EXPECT_EQ(UI().Layout().size(), 0u);
}

// Labels far off the screen are left out of the layout; near its edges they stay, so that a part sticking
// out of its canvas towards the screen still shows.
TEST_F(UIFixture, WorldCanvasFarOffTheScreenIsNotLaidOut) {
    UIView v;
    v.ScreenSize = {800, 600};
    v.HasCamera = true;
    v.View = Matrix4(1);
    v.Projection = glm::perspectiveLH_NO(90.0f * Deg2Rad, 800.0f / 600.0f, 0.1f, 100.0f);
    UI().SetView(v);
    auto& label = world.CreateObject("Label");
    auto& wc = label.AddComponent<Canvas>();
    wc.Mode = CanvasMode::WorldSpace;
    wc.WorldUnitsPerUnit = 0.01f;
    label.AddComponent<UIRect>().SizeDelta = {100, 100}; // 60 pixels at depth 5
    auto& badge = world.CreateObject("Badge", &label.GetTransform());
    badge.AddComponent<UIRect>().Place({0.5f, 0.5f}, {200, 0}, {100, 100}); // two sizes to the right
    badge.AddComponent<Image>();

    struct Case {
        const char* name;
        Vector3 at;
        bool laidOut;
    };
    const Case cases[] = {
        {"in the middle", {0, 0, 5}, true},
        // The canvas is off the left edge but its badge reaches onto the screen.
        {"just off the left edge", {-7.5f, 0, 5}, true},
        {"far to the left", {-20, 0, 5}, false},
        {"far to the right", {20, 0, 5}, false},
        {"far above", {0, 20, 5}, false},
        {"far below", {0, -20, 5}, false},
        {"far to the left but far away", {-20, 0, 40}, true}, // still inside the wider view there
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        label.GetTransform().SetPosition(c.at);
        const std::vector<UIElement>& elements = UI().Layout();
        ASSERT_EQ(elements.size(), c.laidOut ? 1u : 0u);
        if (c.laidOut && c.at.x < -5) {
            Vector2 corners[4];
            elements[0].Corners(corners);
            EXPECT_GT(corners[2].x, 0.0f) << "the badge reaches onto the screen";
        }
    }
}

TEST_F(UIFixture, OverlaysDrawBySortOrderOverWorldCanvases) {
    auto& high = world.CreateObject("High");
    high.AddComponent<Canvas>().SortOrder = 10;
    world.CreateObject("HighImage", &high.GetTransform()).AddComponent<Image>();
    world.CreateObject("LowImage", &canvasObject->GetTransform()).AddComponent<Image>();
    const auto& e = UI().Layout();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].Object->Name(), "LowImage");
    EXPECT_EQ(e[1].Object->Name(), "HighImage");
}

TEST_F(UIFixture, DestroyedCanvasLeavesTheSystem) {
    AddButton("Gone", {0.5f, 0.5f}, {0, 0}, {100, 100});
    EXPECT_EQ(UI().CanvasCount(), 1u);
    canvasObject->Destroy();
    world.Step(0.02f);
    EXPECT_EQ(UI().CanvasCount(), 0u);
    EXPECT_FALSE(UI().TapByName("Gone"));
    EXPECT_TRUE(UI().Layout().empty());
}

} // namespace

namespace {

TEST_F(UIFixture, KeyboardFocusWalksOnlyTheShownScopesClickableButtonsAndCancelReachesTheWindow) {
    AddButton("HudButton", {0, 1}, {60, -60}, {100, 100});
    auto& window = world.CreateObject("Window", &canvasObject->GetTransform());
    window.AddComponent<UIRect>().Stretch();
    int clicks[3] = {0, 0, 0};
    SceneObject* buttons[3];
    for (int i = 0; i < 3; ++i) {
        buttons[i] = &AddButton("Card" + std::to_string(i), {0.5f, 0.5f}, {0, 200.0f * i}, {300, 150},
                                &window.GetTransform());
        buttons[i]->GetComponent<Button>()->Clicked.Subscribe([&clicks, i] { ++clicks[i]; });
    }
    buttons[1]->GetComponent<Button>()->Interactable = false; // greyed out and skipped

    // No scope shown: keyboard focus has nothing to do (the keys keep their other uses).
    window.SetActive(false);
    EXPECT_FALSE(UI().HasFocusScope());
    EXPECT_FALSE(UI().MoveFocus(1));
    EXPECT_FALSE(UI().CancelFocusScope());

    auto& scope = window.AddComponent<FocusScope>();
    int canceled = 0;
    scope.Canceled.Subscribe([&] {
        ++canceled;
        window.SetActive(false);
    });
    window.SetActive(true);
    ASSERT_TRUE(UI().HasFocusScope());
    EXPECT_EQ(UI().FocusedButton(), nullptr);
    EXPECT_FALSE(UI().ClickFocused());

    // Forward from nothing starts at the first; the switched-off card and the HUD outside are skipped; wraps.
    struct Step {
        int move;
        int expected;
    };
    const Step steps[] = {{1, 0}, {1, 2}, {1, 0}, {-1, 2}, {-1, 0}};
    for (const Step& st : steps) {
        ASSERT_TRUE(UI().MoveFocus(st.move));
        EXPECT_EQ(UI().FocusedButton(), buttons[st.expected]->GetComponent<Button>()) << st.move;
    }
    EXPECT_TRUE(UI().ClickFocused());
    EXPECT_EQ(clicks[0], 1);
    // A focused button that is switched off meanwhile is no longer focused, and Enter does nothing.
    buttons[0]->GetComponent<Button>()->Interactable = false;
    EXPECT_EQ(UI().FocusedButton(), nullptr);
    EXPECT_FALSE(UI().ClickFocused());
    EXPECT_EQ(clicks[0], 1);

    EXPECT_TRUE(UI().CancelFocusScope());
    EXPECT_EQ(canceled, 1);
    EXPECT_FALSE(UI().HasFocusScope());
    EXPECT_EQ(clicks[1] + clicks[2], 0);
}

} // namespace

namespace {

// Each element knows the innermost shown scope above it: on the canvas object itself, on a window inside
// it, never a switched-off one; focus walks the buttons of the innermost.
TEST_F(UIFixture, FocusGoesToTheInnermostShownScope) {
    auto& outer = canvasObject->AddComponent<FocusScope>();
    SceneObject& hud = AddButton("Hud", {0.5f, 0.5f}, {0, -200}, {100, 100});
    auto& window = world.CreateObject("Window", &canvasObject->GetTransform());
    window.AddComponent<UIRect>().Stretch();
    auto& inner = window.AddComponent<FocusScope>();
    SceneObject& card = AddButton("Card", {0.5f, 0.5f}, {0, 200}, {100, 100}, &window.GetTransform());

    const auto scopeOf = [&](const SceneObject& o) -> const FocusScope* {
        for (const UIElement& e : UI().Layout())
            if (e.Object == &o) return e.Scope;
        return nullptr;
    };
    EXPECT_EQ(scopeOf(hud), &outer);
    EXPECT_EQ(scopeOf(card), &inner);
    ASSERT_TRUE(UI().MoveFocus(1));
    EXPECT_EQ(UI().FocusedButton(), card.GetComponent<Button>());

    inner.SetEnabled(false);
    EXPECT_EQ(scopeOf(card), &outer);
    ASSERT_TRUE(UI().MoveFocus(1)); // from the card round to the hud button, both in the outer scope now
    EXPECT_EQ(UI().FocusedButton(), hud.GetComponent<Button>());
    ASSERT_TRUE(UI().MoveFocus(1));
    EXPECT_EQ(UI().FocusedButton(), card.GetComponent<Button>());

    outer.SetEnabled(false);
    EXPECT_FALSE(UI().HasFocusScope());
}

// The layout keeps, per canvas, whether it sits under another canvas and which focus scope holds it; every
// change of the hierarchy or of a canvas's or scope's activity must be seen, also those a build makes only
// when it ends.
TEST_F(UIFixture, CanvasesSeeEveryChangeOfTheirAncestors) {
    auto& window = world.CreateObject("Window");
    auto& inner = world.CreateObject("Inner", &window.GetTransform());
    inner.AddComponent<UIRect>().Stretch();
    auto& innerCanvas = inner.AddComponent<Canvas>();
    SceneObject& card = AddButton("Card", {0.5f, 0.5f}, {0, 0}, {100, 100}, &inner.GetTransform());
    const auto laidOut = [&] {
        int n = 0;
        for (const UIElement& e : UI().Layout())
            n += e.Object == &card;
        return n;
    };
    const auto scope = [&]() -> const FocusScope* {
        for (const UIElement& e : UI().Layout())
            if (e.Object == &card) return e.Scope;
        return nullptr;
    };
    ASSERT_EQ(laidOut(), 1);
    EXPECT_EQ(scope(), nullptr);

    // Under the fixture's canvas: part of it, laid out once, not again as a canvas of its own.
    window.GetTransform().SetParent(&canvasObject->GetTransform(), false);
    EXPECT_EQ(laidOut(), 1);
    canvas->SetEnabled(false);
    EXPECT_EQ(laidOut(), 1);
    canvas->SetEnabled(true);
    EXPECT_EQ(laidOut(), 1);
    window.GetTransform().SetParent(nullptr, false);
    EXPECT_EQ(laidOut(), 1);
    innerCanvas.SetEnabled(false);
    EXPECT_EQ(laidOut(), 0);
    innerCanvas.SetEnabled(true);
    EXPECT_EQ(laidOut(), 1);

    // Parts added while a build is open wake when it closes, after a layout asked in between.
    FocusScope* added = nullptr;
    {
        World::BuildScope build(world);
        added = &window.AddComponent<FocusScope>();
        EXPECT_EQ(scope(), nullptr);
    }
    EXPECT_EQ(scope(), added);
    window.SetActive(false);
    EXPECT_EQ(laidOut(), 0);
    window.SetActive(true);
    EXPECT_EQ(scope(), added);
    added->SetEnabled(false);
    EXPECT_EQ(scope(), nullptr);
    {
        World::BuildScope build(world);
        window.AddComponent<Canvas>();
        EXPECT_EQ(laidOut(), 1);
    }
    EXPECT_EQ(laidOut(), 1); // now under the window's canvas
    world.Destroy(*window.GetComponent<Canvas>());
    world.Step(0.016f);
    EXPECT_EQ(laidOut(), 1);
}

} // namespace

#include "game/ParkAtTarget.h"

#include "content/ContentRegistry.h"
#include "content/ParkContent.h"
#include "content/RoomsContent.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameLoopCode/GameTarget.h"
#include "game/Types/OpenedAnimalsData.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/UI/Hud/EdgePointer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using game::GameTargetType;

struct Box {
    engine::Vector2 lo{1e9f}, hi{-1e9f};
    bool Overlaps(const Box& o) const {
        return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y;
    }
};

float Luminance(const engine::Color& c) {
    auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.x) + 0.7152f * lin(c.y) + 0.0722f * lin(c.z);
}

float Contrast(const engine::Color& a, const engine::Color& b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

struct HudLayout : gametest::ParkAtTargetFixture {
    engine::Vector2 screen;

    const std::vector<engine::UIElement>& LayOut(engine::Vector2 size) {
        screen = size;
        engine::RenderRegistry::Of(world).SetScreenSize(size);
        auto& ui = engine::UISystem::Of(world);
        ui.SetView(engine::Camera::Main(world)->MakeUIView());
        ui.Layout();
        Step(3); // the placements follow the new screen
        ui.SetView(engine::Camera::Main(world)->MakeUIView());
        return ui.Layout();
    }
    // The screen box round every drawn element of a HUD widget.
    std::map<std::string, Box> Widgets(const std::vector<engine::UIElement>& elements) {
        std::map<std::string, Box> out;
        engine::SceneObject* hudObject = world.Scenes().ActiveScene()->Find("HUD");
        if (!hudObject) return out;
        engine::Transform* hud = &hudObject->GetTransform();
        // The gear and the disc behind it are one widget.
        const std::pair<const char*, const char*> parts[] = {
            {"DollarCounter", "DollarCounter"},
            {"DiamondCounter", "DiamondCounter"},
            {"GoalLine", "GoalLine"},
            {"SettingsMenu/OpenButton", "SettingsMenu/OpenButton"},
            {"SettingsMenu/OpenButtonBack", "SettingsMenu/OpenButton"},
            {"EdgePointer/Arrow", "EdgePointer/Arrow"}};
        for (const auto& [path, name] : parts) {
            engine::Transform* widget = hud->Find(path);
            if (!widget || !widget->Owner().ActiveInHierarchy()) continue;
            for (const engine::UIElement& e : elements) {
                bool inside = false;
                for (engine::Transform* t = &e.Object->GetTransform(); t; t = t->Parent())
                    if (t == widget) inside = true;
                if (!inside || (!e.ImagePart && !e.TextPart)) continue;
                engine::Vector2 c[4];
                e.Corners(c);
                Box& b = out[name];
                for (const engine::Vector2& p : c) {
                    b.lo = glm::min(b.lo, p);
                    b.hi = glm::max(b.hi, p);
                }
            }
        }
        return out;
    }
};

// On a landscape window, a phone held upright and a tiny window, every HUD widget stays inside the window
// and clear of every other; the first target is off screen at the start, so its edge arrow is among them.
TEST_F(HudLayout, WidgetsStayInTheWindowAndApartOnEveryScreen) {
    Start(GameTargetType::FoxRoom, 100);
    for (engine::Vector2 size :
         {engine::Vector2(1280, 720), engine::Vector2(720, 1280), engine::Vector2(480, 270)}) {
        const std::string label = std::to_string(int(size.x)) + "x" + std::to_string(int(size.y));
        const auto widgets = Widgets(LayOut(size));
        for (const char* must : {"DollarCounter", "GoalLine", "SettingsMenu/OpenButton"})
            EXPECT_TRUE(widgets.count(must)) << label << ": " << must << " is not drawn";
        for (const auto& [name, box] : widgets) {
            EXPECT_GE(box.lo.x, -0.5f) << label << ": " << name;
            EXPECT_GE(box.lo.y, -0.5f) << label << ": " << name;
            EXPECT_LE(box.hi.x, size.x + 0.5f) << label << ": " << name;
            EXPECT_LE(box.hi.y, size.y + 0.5f) << label << ": " << name;
            for (const auto& [other, otherBox] : widgets) {
                if (name < other) {
                    EXPECT_FALSE(box.Overlaps(otherBox)) << label << ": " << name << " and " << other;
                }
            }
        }
    }
}

struct TargetCase {
    game::GameType park;
    GameTargetType target;
};

std::vector<TargetCase> EveryQueuedTarget() {
    std::vector<TargetCase> cases;
    std::string error;
    auto settings = content::ContentRegistry::Load(content::Platform().ContentDir, &error);
    if (!settings) return cases;
    for (game::GameType park : {game::GameType::Default, game::GameType::Dinosaurs})
        for (GameTargetType t : settings->Park(park).GameLoop.TargetsQueue)
            cases.push_back({park, t});
    return cases;
}

struct HudOverTargets : HudLayout, ::testing::WithParamInterface<TargetCase> {};

// Wherever the keeper stands while a target is current — at his spawn, or walking up to its place from
// any side — the zone the target points at is never under a HUD widget, on a landscape window, a phone
// held upright and a tiny window. The rooms bought before the target stand, as in a played park.
TEST_P(HudOverTargets, NoWidgetCoversTheZoneOfTheTarget) {
    const auto [type, wanted] = GetParam();
    parkType = type;
    std::string error;
    const auto parks = content::ParkContent::Read(content::Platform().ContentDir, &error);
    const auto settings = content::ContentRegistry::Load(content::Platform().ContentDir, &error);
    ASSERT_TRUE(parks && settings) << error;
    std::vector<game::AnimalType> opened;
    for (GameTargetType t : settings->Park(type).GameLoop.TargetsQueue) {
        if (t == wanted) break;
        if (!parks->RoomTypeToGameTarget.HasRoomWithGameTargetType(t)) continue;
        const auto* room = parks->Park(type).Rooms.Find(parks->RoomTypeToGameTarget.GetRoomType(t));
        if (room) opened.insert(opened.end(), room->AnimalTypes.begin(), room->AnimalTypes.end());
    }
    store.SaveEnumList(game::OpenedAnimalsData::SaveKey, opened);
    Start(wanted, 0);
    if (park->GameLoop.CurrentTargetType != wanted)
        GTEST_SKIP() << "current after the start: " << game::ToString(park->GameLoop.CurrentTargetType);
    const game::GameTarget* target = park->GameLoop.AnnouncedTarget();
    if (!target || !target->WithPointer()) GTEST_SKIP() << "nothing in the world to point at";

    engine::Transform& keeper = Keeper().GetTransform();
    const engine::Vector3 offset = parks->Park(type).CameraOffset;
    engine::Camera* camera = engine::Camera::Main(world);
    ASSERT_NE(camera, nullptr);
    auto followsKeeper = [&] {
        return glm::distance(camera->GetTransform().Position(), keeper.Position() + offset) < 0.05f;
    };
    for (int i = 0; i < 60 * 20 && !followsKeeper(); ++i)
        Step(1); // a look at the target first, then back to the keeper
    ASSERT_TRUE(followsKeeper());

    // The zone on the ground under the target's pointer: its ring where it has one (a buy zone).
    const engine::Vector3 zone = target->GetTransform().Position();
    float radius = 1.0f;
    if (const engine::Transform* ring = target->GetTransform().Find("Ring"))
        if (const auto* mesh = ring->Owner().GetComponent<engine::MeshRenderer>())
            radius = mesh->Size.x * 0.5f * ring->LossyScale().x;
    std::vector<engine::Vector3> stands{keeper.Position()};
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 45.0f * engine::Deg2Rad;
        stands.push_back(zone + engine::Vector3(std::cos(a), 0, std::sin(a)) * (radius + 3.0f));
    }
    for (const engine::Vector3& stand : stands) {
        keeper.SetPosition({stand.x, keeper.Position().y, stand.z});
        for (engine::Vector2 size :
             {engine::Vector2(1280, 720), engine::Vector2(720, 1280), engine::Vector2(480, 270)}) {
            const auto widgets = Widgets(LayOut(size));
            const std::string label = std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)) +
                                      ", keeper at " + std::to_string(int(std::round(stand.x))) + "," +
                                      std::to_string(int(std::round(stand.z)));
            for (int i = 0; i <= 12; ++i) {
                const float a = static_cast<float>(i) * 30.0f * engine::Deg2Rad;
                const engine::Vector3 p =
                    i == 12 ? zone : zone + engine::Vector3(std::cos(a), 0, std::sin(a)) * radius;
                const engine::Vector3 v = camera->WorldToViewportPoint(p);
                const engine::Vector2 at = engine::Vector2(v.x, v.y) * size;
                for (const auto& [name, box] : widgets) {
                    if (name == "EdgePointer/Arrow") continue;
                    EXPECT_FALSE(v.z > 0 && at.x > box.lo.x && at.x < box.hi.x && at.y > box.lo.y &&
                                 at.y < box.hi.y)
                        << label << ": " << name << " covers the zone at " << at.x << "," << at.y;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothParks, HudOverTargets, ::testing::ValuesIn(EveryQueuedTarget()),
                         [](const auto& info) {
                             return std::string(info.param.park == game::GameType::Dinosaurs ? "Dino_"
                                                                                             : "Zoo_") +
                                    std::string(game::ToString(info.param.target));
                         });

// Every label of the HUD and the open menu is at least 14 pixels high on a 720-pixel screen (and scales
// with it), and stands out from the panel it sits on by at least 4.5:1.
TEST_F(HudLayout, LabelsAreLargeEnoughAndContrastWithTheirPanels) {
    Start(GameTargetType::CashierAI, 0);
    OpenMenu();
    Step(30);
    for (engine::Vector2 size :
         {engine::Vector2(1280, 720), engine::Vector2(720, 1280), engine::Vector2(480, 270)}) {
        const std::string label = std::to_string(int(size.x)) + "x" + std::to_string(int(size.y));
        const auto& elements = LayOut(size);
        const float minPixels = 14.0f * std::min(size.x, size.y) / 720.0f;
        int checked = 0;
        for (const engine::UIElement& e : elements) {
            if (!e.TextPart || e.TextPart->Value().empty() ||
                e.OwnerCanvas->Mode != engine::CanvasMode::ScreenSpaceOverlay)
                continue;
            const std::string name = e.Object->Name() + " \"" + e.TextPart->Value() + "\"";
            EXPECT_GE(e.TextPart->FontSize * e.PixelsPerUnit(), minPixels - 0.01f) << label << ": " << name;
            // The panel under it: the nearest element above it in the hierarchy with a solid enough image.
            for (engine::Transform* t = &e.Object->GetTransform(); t; t = t->Parent()) {
                const engine::Image* image = t->Owner().GetComponent<engine::Image>();
                if (!image || image->GetColor().w < 0.5f || !t->Owner().ActiveInHierarchy()) continue;
                // A see-through panel is judged over the brightest park behind it.
                const engine::Color bg = image->GetColor() * image->GetColor().w +
                                         engine::Color(1, 1, 1, 1) * (1.0f - image->GetColor().w);
                EXPECT_GE(Contrast(e.TextPart->GetColor(), bg), 4.5f) << label << ": " << name;
                ++checked;
                break;
            }
        }
        EXPECT_GT(checked, 10) << label;
    }
}

} // namespace

namespace {

// The arrow for an off-screen target sits on the safe rectangle's edge, on the line from its centre to
// the target, and points that way; one behind the camera is mirrored first; one on screen shows nothing.
TEST(EdgePointerPlacement, PinsToTheSafeEdgeTowardTheTarget) {
    const engine::Vector2 screen(1000, 500), lo(100, 50), hi(900, 400); // centre (500, 225)
    struct Case {
        const char* name;
        engine::Vector3 viewport;
        bool shown;
        engine::Vector2 at;
        float angle;
    };
    const Case cases[] = {
        {"on screen", {0.5f, 0.5f, 5}, false, {0, 0}, 0},
        {"far right", {3.0f, 0.45f, 5}, true, {900, 225}, 0},
        {"straight up", {0.5f, 4.0f, 5}, true, {500, 400}, 90},
        {"down and left", {-0.5f, -0.55f, 5}, true, {150, 50}, 0},
        {"behind, left", {-2.0f, 0.45f, -5}, true, {900, 225}, 0}, // mirrored to the right
    };
    for (const Case& c : cases) {
        const auto p = game::EdgePointer::Place(c.viewport, screen, lo, hi);
        EXPECT_EQ(p.Shown, c.shown) << c.name;
        if (!c.shown) continue;
        EXPECT_NEAR(p.Screen.x, c.at.x, 0.5f) << c.name;
        EXPECT_NEAR(p.Screen.y, c.at.y, 0.5f) << c.name;
        const engine::Vector2 toward =
            engine::Vector2(c.viewport.x, c.viewport.y) * screen - engine::Vector2(500, 225);
        const engine::Vector2 dir = c.viewport.z > 0 ? toward : -toward;
        EXPECT_NEAR(p.AngleDegrees, std::atan2(dir.y, dir.x) / engine::Deg2Rad, 0.01f) << c.name;
        if (std::string(c.name) == "straight up") {
            EXPECT_NEAR(p.AngleDegrees, c.angle, 0.01f);
        }
    }
}

} // namespace

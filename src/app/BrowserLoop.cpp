#include "app/BrowserLoop.h"

#ifdef __EMSCRIPTEN__
#include "engine/core/SceneObject.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/platform/ISaveStore.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/StateOut.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "game/Services/NavMeshService.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <emscripten.h>

namespace app {

namespace {
struct Page {
    std::function<bool()> frame;
    engine::World* world = nullptr;
    const engine::ISaveStore* store = nullptr;
    const engine::StateOut* stateOut = nullptr;
    engine::PlayerPrefs* prefs = nullptr;
    const std::string* switchTo = nullptr;
};
Page g_page; // one game a page

void OneFrame() {
    if (g_page.frame()) return;
    emscripten_cancel_main_loop();
    if (!g_page.switchTo->empty()) {
        g_page.prefs->LastPark = *g_page.switchTo;
        g_page.prefs->Save();
        EM_ASM(Module.zooRestart());
    } else {
        EM_ASM(Module.zooEnded());
    }
}
} // namespace

void RunInBrowser(const std::function<bool()>& frame, engine::World& world, const engine::ISaveStore& store,
                  const engine::StateOut& stateOut, engine::PlayerPrefs& prefs, const std::string& switchTo) {
    g_page = Page{frame, &world, &store, &stateOut, &prefs, &switchTo};
    EM_ASM(Module.zooStarted());
    emscripten_set_main_loop(OneFrame, 0, 1);
    std::abort(); // not reached: the call above leaves through the browser's event loop
}

} // namespace app

#ifdef ZOO_TEST_HOOKS
namespace {
std::string g_openedSave = "null";
}

void app::RememberOpenedSave(const engine::ISaveStore& store) {
    g_openedSave = engine::StateOut().Build(store)["save"].dump();
}

/// For the browser tests: every key of the save as the page found it in the browser's storage.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zoo_test_opened_save() {
    return g_openedSave.c_str();
}

/// For the browser tests: the same snapshot --state-out writes ({"save": ..., "runtime": ...}), as JSON.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zoo_test_state() {
    static std::string json;
    json = app::g_page.stateOut ? app::g_page.stateOut->Build(*app::g_page.store).dump() : "null";
    return json.c_str();
}

/// For the browser tests: the screen as the game sees it and the box of every shown element of the overlay
/// interface in screen points from the top left, as {"screen": [w, h], "elements": [{name, x, y, w, h,
/// text}]}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zoo_test_ui() {
    static std::string json;
    if (!app::g_page.world) return "null";
    const engine::UISystem& ui = engine::UISystem::Of(*app::g_page.world);
    const engine::Vector2 screen = ui.View().ScreenSize;
    nlohmann::json elements = nlohmann::json::array();
    for (const engine::UIElement& e : ui.Elements()) {
        if (!e.OwnerCanvas || e.OwnerCanvas->Mode != engine::CanvasMode::ScreenSpaceOverlay) continue;
        if (e.Alpha < 0.01f || (!e.ImagePart && !e.TextPart)) continue;
        engine::Vector2 c[4];
        e.Corners(c);
        float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
        for (const engine::Vector2& p : c) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        elements.push_back({{"name", e.Object ? e.Object->Name() : ""},
                            {"x", x0},
                            {"y", screen.y - y1},
                            {"w", x1 - x0},
                            {"h", y1 - y0},
                            {"text", e.TextPart != nullptr}});
    }
    json = nlohmann::json{{"screen", {screen.x, screen.y}}, {"elements", elements}}.dump();
    return json.c_str();
}

/// For the benchmark: the navigation mesh's swaps so far, the longest frame share of any rebuild (its swap
/// included) and of a single step, and how many frames the last rebuild took.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zoo_test_nav() {
    static std::string json;
    if (!app::g_page.world) return "null";
    const engine::NavMeshSystem& nav = engine::NavMeshSystem::Of(*app::g_page.world);
    json =
        nlohmann::json{
            {"meshVersion", nav.MeshVersion()},
            {"building", nav.IsBuilding()},
            {"longestBuildStepMs", static_cast<double>(nav.LongestBuildStep().count()) / 1000.0},
            {"longestSingleStepMs", static_cast<double>(nav.LongestSingleBuildStep().count()) / 1000.0},
            {"lastBuildFrames", nav.LastBuildFrames()}}
            .dump();
    return json.c_str();
}

/// For the benchmark: the park's navigation rebuilt as the game rebuilds it, with every tile built anew
/// (the build settings nudged, so none of the mesh in use is taken over): the largest rebuild there is.
/// False without a park or a mesh.
extern "C" EMSCRIPTEN_KEEPALIVE bool zoo_test_rebuild_nav() {
    if (!app::g_page.world) return false;
    engine::NavMeshSystem& nav = engine::NavMeshSystem::Of(*app::g_page.world);
    const game::NavMeshService* service = app::g_page.world->Scenes().FindFirstActive<game::NavMeshService>();
    if (!service || !nav.Mesh()) return false;
    engine::NavMeshBuildSettings settings = nav.Mesh()->Settings();
    settings.MinRegionArea *= 1.0001f;
    nav.BuildAsync(settings, service->CollectSources(), nav.Mesh()->BuildBounds());
    return true;
}
#endif
#endif

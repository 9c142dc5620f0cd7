#pragma once

#include <functional>
#include <string>

namespace engine {
class ISaveStore;
class StateOut;
class World;
struct PlayerPrefs;
} // namespace engine

namespace app {

#ifdef __EMSCRIPTEN__
/// The page's frame loop: the browser calls `frame` once a displayed frame (requestAnimationFrame), and
/// this never returns, so everything on the caller's stack stays alive for the page's lifetime. When
/// `frame` ends the run because the player asked for the other park, that park is remembered and the page
/// reloads into it once the storage has been written. Test builds also expose the run's state to the page.
[[noreturn]] void RunInBrowser(const std::function<bool()>& frame, engine::World& world,
                               const engine::ISaveStore& store, const engine::StateOut& stateOut,
                               engine::PlayerPrefs& prefs, const std::string& switchTo);
#ifdef ZOO_TEST_HOOKS
/// Keeps every key of the save as it was opened, before the game reads or writes it, for the tests.
void RememberOpenedSave(const engine::ISaveStore& store);
#endif
#endif

} // namespace app

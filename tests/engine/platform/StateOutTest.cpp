/*
 * Checks that StateOut writes one JSON file that joins the save store's dump with the values of
 * the registered providers, and that a path it cannot write gives false and an error naming it.
 * Providers are registered first and called inside Write.
 */
#include "TestSupport.h"

#include "engine/platform/MemorySaveStore.h"
#include "engine/platform/StateOut.h"

#include <fstream>

namespace engine {
namespace {

TEST(StateOut, WritesSaveAndRuntimeAtomically) {
    test::TempDir dir;
    MemorySaveStore store;
    store.Save("MoneyCounterAmountDollar", int32_t{90});
    store.Save("building_room_LeftRoom", true);
    StateOut state;
    int heroes = 1;
    // Captures heroes by reference, so the count written is 2 and not the 1 it held at
    // registration.
    state.RegisterProvider("hero", [&] { return nlohmann::json{{"count", heroes}}; });
    state.RegisterProvider("scene", [] { return nlohmann::json("Game"); });
    state.RegisterProvider("gone", [] { return nlohmann::json(1); });
    state.UnregisterProvider("gone");
    heroes = 2; // providers are read at write time

    auto path = dir.Path / "state.json";
    // An older file must be replaced whole, or parsing it below would fail.
    std::ofstream(path) << "old";
    std::string error;
    ASSERT_TRUE(state.Write(path, store, &error)) << error;
    nlohmann::json written = nlohmann::json::parse(std::ifstream(path));
    EXPECT_EQ(written,
              nlohmann::json({{"save", {{"MoneyCounterAmountDollar", 90}, {"building_room_LeftRoom", true}}},
                              {"runtime", {{"hero", {{"count", 2}}}, {"scene", "Game"}}}}));
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path))
        ++files;
    EXPECT_EQ(files, 1) << "temporary file left behind";
}

TEST(StateOut, UnwritablePathIsOneClearError) {
    test::TempDir dir;
    MemorySaveStore store;
    std::string error;
    // The parent folder is missing, and Write must report that and not create it.
    auto path = dir.Path / "no-such-folder" / "state.json";
    EXPECT_FALSE(StateOut().Write(path, store, &error));
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
}

} // namespace
} // namespace engine

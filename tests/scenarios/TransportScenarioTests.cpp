// A new game played by the autoplayer until the ride stand is bought: the butterflies' money pays for it
// when nothing else earns, the stand opens, and after a restart it stays open with no price on it. The full
// game offers the stand late, so the park here plays its opening steps and then the stand.
#include "ProgramRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>

namespace {

using scenario::Outcome;
using scenario::ReadJson;
using scenario::RunProgram;
using scenario::TempFolder;

class TransportInThePark : public ::testing::TestWithParam<const char*> {};

TEST_P(TransportInThePark, TheAutoplayerReachesAndBuysTheRideStand) {
    TempFolder tmp(std::string("transport-") + GetParam());
    const std::string save = (tmp.Path / "save").string();
    std::vector<std::string> queue = scenario::OpeningTargets(GetParam(), 5);
    queue.push_back("Transport");
    const std::string park = std::string(" --scene ") + GetParam() + " --headless --seed 3 --save-dir " +
                             save + " " + scenario::ContentWithQueue(tmp.Path, GetParam(), queue);
    const Outcome played = RunProgram("--new-game --autoplay --seconds 240" + park + " --state-out " +
                                      (tmp.Path / "played.json").string() + " --events-out " +
                                      (tmp.Path / "events.jsonl").string());
    ASSERT_EQ(played.code, 0) << played.output;
    const nlohmann::json state = ReadJson(tmp.Path / "played.json");
    std::ifstream events(tmp.Path / "events.jsonl");
    std::stringstream all;
    all << events.rdbuf();
    EXPECT_NE(all.str().find("New_target_"), std::string::npos);
    // A missing key (nothing paid yet) fails here instead of reading past the object.
    EXPECT_EQ(state["save"].value("transport_buy_place", -1), 0) << state.dump();
    EXPECT_NE(all.str().find("Passed_target_transport"), std::string::npos) << "the stand's step is passed";
    EXPECT_TRUE(state["runtime"]["ride"].is_object()) << "the stand is open: " << state["runtime"].dump();

    const Outcome places = RunProgram("--frames 30 --list-places" + park);
    ASSERT_EQ(places.code, 0) << places.output;
    EXPECT_NE(places.output.find("TransportStand "), std::string::npos) << places.output;
    EXPECT_EQ(places.output.find("BuyZone.Transport "), std::string::npos)
        << "bought stays bought: " << places.output;
}

INSTANTIATE_TEST_SUITE_P(BothParks, TransportInThePark, ::testing::Values("Game", "GameDinosaurs"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace

// The stack preview as a step of the tutorial, played by the autoplayer through the real program: the
// keeper is staged at the menu spot, stand-ins fill his stack and pop away, the step passes, and nothing
// of the stand-ins reaches the save or the carried animals.
#include "ProgramRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using scenario::Outcome;
using scenario::ReadJson;
using scenario::RunProgram;
using scenario::TempFolder;

// A copy of the content whose park queue shows the stack right after its first purchase.
void QueuePreviewSecond(const fs::path& content, const std::string& park) {
    const fs::path file = content / park / "GameLoop.json";
    nlohmann::json loop = ReadJson(file);
    nlohmann::json queue = nlohmann::json::array();
    for (const auto& target : loop["TargetsQueue"])
        if (target != "ShowInventoryUpgrade") queue.push_back(target);
    queue.insert(queue.begin() + 1, "ShowInventoryUpgrade");
    loop["TargetsQueue"] = queue;
    std::ofstream(file) << loop.dump(2);
}

class InventoryPreviewInThePark : public ::testing::TestWithParam<const char*> {};

TEST_P(InventoryPreviewInThePark, TheAutoplayerSitsOutThePreviewAndThePlayGoesOnWithNothingLeftOnTheStack) {
    TempFolder tmp(std::string("stack-preview-") + GetParam());
    const fs::path content = tmp.Path / "content";
    fs::copy(ZOO_CONTENT_DIR, content, fs::copy_options::recursive);
    QueuePreviewSecond(content, GetParam());
    const std::string save = (tmp.Path / "save").string();
    auto play = [&](const std::string& seconds, const std::string& name) {
        return RunProgram(std::string("--scene ") + GetParam() +
                          " --headless --new-game --autoplay --seed 5 --seconds " + seconds + " --content " +
                          content.string() + " --save-dir " + save + " --state-out " +
                          (tmp.Path / (name + ".json")).string() + " --events-out " +
                          (tmp.Path / (name + ".jsonl")).string());
    };
    const Outcome played = play("45", "state");
    ASSERT_EQ(played.code, 0) << played.output;
    std::ifstream events(tmp.Path / "state.jsonl");
    std::stringstream all;
    all << events.rdbuf();
    const std::string log = all.str();
    const auto shown = log.find("New_target_show_inventory_upgrade");
    const auto passed = log.find("Passed_target_show_inventory_upgrade");
    ASSERT_NE(shown, std::string::npos) << log;
    ASSERT_NE(passed, std::string::npos) << log;
    EXPECT_LT(shown, passed);

    const nlohmann::json state = ReadJson(tmp.Path / "state.json");
    const nlohmann::json& runtime = state["runtime"];
    EXPECT_NE(runtime["currentTarget"], "ShowInventoryUpgrade") << runtime.dump();
    EXPECT_EQ(runtime["hero"]["stackPreview"]["running"], false) << runtime["hero"].dump();
    EXPECT_EQ(runtime["hero"]["stackPreview"]["standIns"], 0) << runtime["hero"].dump();
    // Whatever the keeper carries now is his own and is what the save holds.
    const nlohmann::json& saved = state["save"];
    const nlohmann::json stack = saved.contains("hero_animals_inventory_save")
                                     ? saved["hero_animals_inventory_save"]
                                     : nlohmann::json::array();
    EXPECT_EQ(stack.size(), runtime["hero"]["carried"].size()) << state.dump();
    // The play went on past the preview: the step after it was offered.
    EXPECT_NE(log.find("New_target_", passed), std::string::npos);

    // The same game stopped halfway through the preview: stand-ins ride on the stack while the keeper waits,
    // and neither the save nor his carried animals know them.
    double shownAt = -1;
    std::ifstream lines(tmp.Path / "state.jsonl");
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json e = nlohmann::json::parse(line);
        if (e["name"] == "New_target_show_inventory_upgrade") {
            shownAt = e["time"].get<double>();
            break;
        }
    }
    ASSERT_GT(shownAt, 0);
    const Outcome halfway = play(std::to_string(shownAt + 1.5), "halfway");
    ASSERT_EQ(halfway.code, 0) << halfway.output;
    const nlohmann::json mid = ReadJson(tmp.Path / "halfway.json");
    const nlohmann::json& hero = mid["runtime"]["hero"];
    EXPECT_EQ(mid["runtime"]["currentTarget"], "ShowInventoryUpgrade") << hero.dump();
    EXPECT_EQ(hero["stackPreview"]["running"], true) << hero.dump();
    EXPECT_GE(hero["stackPreview"]["standIns"].get<int>(), 2) << hero.dump();
    const nlohmann::json midStack = mid["save"].contains("hero_animals_inventory_save")
                                        ? mid["save"]["hero_animals_inventory_save"]
                                        : nlohmann::json::array();
    EXPECT_EQ(midStack.size(), hero["carried"].size()) << mid.dump();
}

INSTANTIATE_TEST_SUITE_P(BothParks, InventoryPreviewInThePark, ::testing::Values("Game", "GameDinosaurs"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace

/*
 * Records game events through the sink and checks them in two places: the list kept in memory and,
 * once a file is open, the JSON lines written to it. The file is read back while the sink is still
 * open, so each event must be on disk as soon as it is sent.
 */
#include "TestSupport.h"

#include "engine/platform/AnalyticsSink.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

using test::TempDir;

// A file that can't be opened gives an empty list, and the line break after the last event adds no
// empty entry.
std::vector<std::string> Lines(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(AnalyticsSink, WritesOneJsonObjectALineAsEventsHappen) {
    TempDir dir;
    auto path = dir.Path / "events.jsonl";
    AnalyticsSink sink;
    std::string error;
    ASSERT_TRUE(sink.Open(path, &error)) << error;
    double now = 12.5;
    // The clock refers to the local variable, so assigning now changes the time of later events:
    // 12.5 for the first two and 20.0 for the third.
    sink.SetClock([&] { return now; });

    sink.ProgressionEvent(ProgressionStatus::NewTarget, "New_target_Build \"first\" room");
    sink.DesignEvent("New_target_Build \"first\" room");
    // Flushed line by line: a reader sees the events while the game still runs.
    EXPECT_EQ(Lines(path).size(), 2u);
    now = 20.0;
    sink.ProgressionEvent(ProgressionStatus::Complete, "Game_loop_finished");

    std::vector<std::string> lines = Lines(path);
    ASSERT_EQ(lines.size(), 3u);
    // Compared as raw text, which also fixes the order of the keys and the escaping of quotes; the
    // second line is parsed, so there the order doesn't matter.
    EXPECT_EQ(
        lines[0],
        R"({"type":"progression","status":"NewTarget","name":"New_target_Build \"first\" room","time":12.5})");
    EXPECT_EQ(
        nlohmann::json::parse(lines[1]),
        nlohmann::json({{"type", "design"}, {"name", "New_target_Build \"first\" room"}, {"time", 12.5}}));
    EXPECT_EQ(nlohmann::json::parse(lines[2])["status"], "Complete");
    EXPECT_EQ(nlohmann::json::parse(lines[2])["time"], 20.0);

    ASSERT_EQ(sink.Events().size(), 3u);
    EXPECT_EQ(sink.Events()[2], (AnalyticsEvent{AnalyticsEvent::Kind::Progression,
                                                ProgressionStatus::Complete, "Game_loop_finished", 20.0}));
}

// Without SetClock the time of an event is 0.0.
TEST(AnalyticsSink, KeepsEventsInMemoryWithoutAFile) {
    AnalyticsSink sink;
    sink.ProgressionEvent(ProgressionStatus::Money, "Total_money_Dollar_250");
    sink.DesignEvent("Total_money_Dollar_250");
    ASSERT_EQ(sink.Events().size(), 2u);
    EXPECT_EQ(sink.Events()[0].Status, ProgressionStatus::Money);
    EXPECT_EQ(sink.Events()[1].Type, AnalyticsEvent::Kind::Design);
    EXPECT_EQ(sink.Events()[1].Time, 0.0);
}

TEST(AnalyticsSink, StatusNamesFollowTheServiceOrder) {
    const std::pair<ProgressionStatus, const char*> names[] = {
        {ProgressionStatus::Undefined, "Undefined"},
        {ProgressionStatus::Start, "Start"},
        {ProgressionStatus::Complete, "Complete"},
        {ProgressionStatus::Fail, "Fail"},
        {ProgressionStatus::TargetPassed, "TargetPassed"},
        {ProgressionStatus::NewTarget, "NewTarget"},
        {ProgressionStatus::Money, "Money"}};
    // Counts along with the table, from Undefined = 0 to Money = 6, so a status inserted in the
    // middle or moved fails here.
    int expectedValue = 0;
    for (auto [status, name] : names) {
        EXPECT_EQ(ProgressionStatusName(status), name);
        EXPECT_EQ(static_cast<int>(status), expectedValue++);
    }
}

TEST(AnalyticsSink, UnopenableFileIsOneClearError) {
    TempDir dir;
    AnalyticsSink sink;
    std::string error;
    // The parent folder doesn't exist, and Open is expected to fail rather than create it.
    auto path = dir.Path / "missing-folder" / "events.jsonl";
    EXPECT_FALSE(sink.Open(path, &error));
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    sink.DesignEvent("still recorded"); // the sink stays usable in memory
    EXPECT_EQ(sink.Events().size(), 1u);
}

} // namespace
} // namespace engine

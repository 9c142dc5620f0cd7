/*
 * Feeds hand-made timelines of time, wallet and activity to an in-memory app::RunReport and checks
 * the figures it derives: samples, income per minute, slowest step and longest idle stretch. A
 * table test covers how an activity and its label become a Doing. The last test instead starts the
 * built program and looks at the picture it leaves on disk.
 */
#include "app/RunReport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

namespace fs = std::filesystem;
using Doing = app::RunReport::Doing;

TEST(RunReport, SamplesEverySecondAndCountsOnlyWhatWasEarnedInEachMinute) {
    app::RunReport report;
    const double frame = 1.0 / 60.0;
    long long wallet = 100;
    for (int i = 0; i <= 60 * 150; ++i) { // two and a half minutes
        const double t = i * frame;
        // Each change of the wallet persists into later frames, so income has to come from the
        // rises between records. Minute 0 rises by 40 and falls by 120: it must report 40, not the
        // net -80.
        if (i == 60 * 30) wallet += 40;  // earned in minute 0
        if (i == 60 * 50) wallet -= 120; // spent: not income
        if (i == 60 * 70) wallet += 25;  // minute 1
        if (i == 60 * 125) wallet += 5;  // minute 2
        report.Record(t, wallet, i < 60 * 100 ? Doing::Catching : Doing::Waiting);
    }
    // Both ends count: seconds 0 to 150 give 151 samples, though 9001 frames were recorded.
    EXPECT_EQ(report.Samples().size(), 151u);
    EXPECT_EQ(report.Samples().front().Dollars, 100);
    EXPECT_EQ(report.Samples().at(100).What, Doing::Waiting);
    // The opening 100 dollars are not income, and the unfinished third minute still gets its own
    // entry.
    EXPECT_EQ(report.IncomePerMinute(), (std::vector<long long>{40, 25, 5}));
}

TEST(RunReport, ActivitiesFallIntoTheStripsCategories) {
    struct Case {
        const char* Activity;
        const char* Label;
        Doing Expected;
    };
    // The activity alone doesn't settle "money": its label decides between Buying and Collecting.
    const Case cases[] = {
        {"catch", "catch Fox", Doing::Catching},
        {"settle", "settle Fox", Doing::Settling},
        {"serve", "take the cash", Doing::Serving},
        {"money", "buy BuyZone.FoxRoom", Doing::Buying},
        {"money", "pay part of BuyZone.X", Doing::Buying},
        {"money", "pick up Notes", Doing::Collecting},
        {"menu", "open the menu", Doing::Menu},
        {"ride", "mount the ride", Doing::Riding},
        {"clean", "clean the garbage", Doing::Other},
        {"", "nothing to do", Doing::Waiting},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Activity) + ": " + c.Label);
        EXPECT_EQ(app::RunReport::FromActivity(c.Activity, c.Label), c.Expected);
    }
}

// The two figures the economy is tuned by: the longest time between passed targets, and the longest time
// the keeper had nothing useful to do (waiting, or only side activities).
TEST(RunReport, FindsTheSlowestStepAndTheLongestIdleStretch) {
    app::RunReport report;
    // With nothing recorded, both figures are zero-length stretches.
    EXPECT_EQ(report.SlowestStep().Length, 0.0);
    EXPECT_EQ(report.LongestIdle().Length, 0.0);
    for (int s = 0; s <= 300; ++s) {
        Doing what = Doing::Catching;
        if (s >= 40 && s < 70) what = Doing::Waiting; // 30 s idle...
        if (s >= 70 && s < 85) what = Doing::Other;   // ...and 15 s of side activities right after it
        // These 40 s are longer than the 30 s of waiting above, so the earlier stretch wins only
        // if waiting and side activities are joined: 40 to 85 is 45 s.
        if (s >= 200 && s < 240) what = Doing::Waiting;
        report.Record(s, 100, what);
    }
    report.TargetPassed(20, "FoxRoom");
    report.TargetPassed(150, "WolfRoom"); // 130 s after the first
    report.TargetPassed(250, "DeerRoom");
    // A step starts when the previous target passed: 150 - 20 = 130 s beats 250 - 150 = 100 s, and
    // 130 / 60 rounds to the 2.2 min of the summary.
    const app::RunReport::Stretch step = report.SlowestStep();
    EXPECT_EQ(step.Target, "WolfRoom");
    EXPECT_DOUBLE_EQ(step.Start, 20.0);
    EXPECT_DOUBLE_EQ(step.Length, 130.0);
    const app::RunReport::Stretch idle = report.LongestIdle();
    EXPECT_DOUBLE_EQ(idle.Start, 40.0);
    EXPECT_DOUBLE_EQ(idle.Length, 45.0);
    EXPECT_NE(report.SummaryLine().find("slowest step 2.2 min to WolfRoom"), std::string::npos)
        << report.SummaryLine();
}

// The program draws the picture at the end of an autoplayed run.
TEST(RunReport, TheProgramWritesAPngOfTheRun) {
    const fs::path dir = fs::temp_directory_path() /
                         ("zoo-report-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // The folder name can repeat between runs, so an old run.png must go first or it could satisfy
    // the checks below.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string command = std::string(ZOO_BINARY_PATH) +
                                " --headless --new-game --seed 2 --autoplay --seconds 30 --save-dir " +
                                (dir / "save").string() + " --report " + (dir / "run.png").string() + " > " +
                                (dir / "out.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(dir / "run.png", std::ios::binary);
    // Zeroed, so a file that can't be read fails the comparison; a PNG has its letters from the
    // second byte on.
    char magic[8] = {};
    in.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    EXPECT_GT(fs::file_size(dir / "run.png"), 10000u);
    fs::remove_all(dir);
}

} // namespace

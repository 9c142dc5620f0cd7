// The program's command line as a user meets it: bad flags and bad files end with one line and code 2.
#include "ProgramRun.h"
#include "app/Options.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

// The name goes into slot 0 because a parser of argc and argv takes the first entry for the
// program itself. The vector comes in by value, so the insertion leaves the caller's table of
// cases as it was.
app::ParseResult Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "zoo");
    return app::ParseCommandLine(static_cast<int>(args.size()), args.data());
}

using scenario::Outcome;
using scenario::RunProgram;

// The prefix sets these folders apart from those of other test files. The caller deletes the
// folder as its own last step.
std::filesystem::path FreshFolder(const std::string& name) {
    return scenario::KeptFolder("cli-" + name);
}

} // namespace

// Each case pairs the arguments with a fragment that the message must contain, not with the full
// text, so the rest of the wording may change freely. A new flag or limit is covered by adding a
// row.
TEST(CommandLine, BadFlagsGiveOneLineAndCodeTwo) {
    struct Case {
        std::vector<const char*> args;
        const char* says;
    } cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--frames", "x"}, "--frames: expected a whole number of frames"},
        {{"--frames", "0"}, "--frames: expected a whole number of frames"},
        {{"--seconds", "-1"}, "--seconds: expected a number of seconds above 0"},
        {{"--frames", "10", "--seconds", "3"}, "excludes"},
        {{"--scene", "Zoo"}, "--scene: Zoo not in {Game,GameDinosaurs}"},
        {{"--speed", "0"}, "--speed: expected a speed from 0.01 to 100"},
        {{"--screenshot-at", "2"}, "--screenshot-at needs --screenshot FILE"},
        {{"--input-script", "/no/such/file.jsonl"}, "--input-script"},
        // Numbers must be finite and in range: nan or inf as a limit would run for ever.
        {{"--seconds", "nan"}, "--seconds: expected a number of seconds above 0, at most 1e7, got 'nan'"},
        {{"--seconds", "inf"}, "--seconds: expected a number of seconds above 0, at most 1e7, got 'inf'"},
        {{"--seconds", "1e999"}, "--seconds: expected a number of seconds above 0, at most 1e7, got '1e999'"},
        {{"--speed", "nan"}, "--speed: expected a speed from 0.01 to 100, got 'nan'"},
        {{"--speed", "101"}, "--speed: expected a speed from 0.01 to 100, got '101'"},
        {{"--screenshot-at", "nan"}, "--screenshot-at: expected a time from 0 to 1e7 seconds, got 'nan'"},
        {{"--frames", "99999999999999999999"},
         "--frames: expected a whole number of frames from 1 to 600000000"},
        {{"--frames", "1e3"}, "--frames: expected a whole number of frames from 1 to 600000000, got '1e3'"},
        {{"--frames", "5x"}, "--frames: expected a whole number of frames from 1 to 600000000, got '5x'"},
        {{"--seed", "-1"}, "--seed: expected a whole number from 0 to 18446744073709551615, got '-1'"},
        {{"--seed", "18446744073709551616"}, "--seed: expected a whole number from 0"},
        {{"--content", "/no/such/folder"}, "--content"},
        // What was typed is echoed on the same line, escaped.
        {{"--frames", "1\n2"}, "got '1\\n2'"},
        {{"--scene", "Zoo\nland"}, "--scene: Zoo\\nland not in"},
    };
    for (const auto& c : cases) {
        const app::ParseResult r = Parse(c.args);
        EXPECT_FALSE(r.options) << c.says;
        EXPECT_EQ(r.exitCode, 2) << c.says;
        EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
        // The message must stay on one line even when the typed value holds a real line break, as
        // in the "1\n2" row: the break has to come out as a backslash and an n.
        EXPECT_EQ(r.message.find('\n'), std::string::npos) << r.message;
    }
}

TEST(CommandLine, GoodFlagsParse) {
    const app::ParseResult r = Parse({"--scene", "GameDinosaurs", "--headless", "--frames", "5", "--seed",
                                      "7", "--speed", "2.5", "--width", "800", "--height", "600"});
    // This has to be an ASSERT: the lines below dereference the options, which are empty when
    // parsing fails.
    ASSERT_TRUE(r.options) << r.message;
    EXPECT_EQ(r.options->scene, "GameDinosaurs");
    EXPECT_TRUE(r.options->headless);
    EXPECT_EQ(r.options->frames, 5);
    EXPECT_EQ(r.options->seed, 7u);
    EXPECT_DOUBLE_EQ(r.options->speed, 2.5);
    EXPECT_EQ(r.options->width, 800);
}

// Unlike the tests above, this one starts the program itself, so it also covers errors that appear
// after the flags have parsed. It uses EXPECT throughout, so a failed check still lets the later
// runs and the final removal of the folder happen.
TEST(CommandLine, ProgramRunsHeadlessAndRefusesBadFiles) {
    const auto dir = FreshFolder("files");
    // The leading space lets this be appended straight after other flags. Every run but the
    // blocked one shares this save folder.
    const std::string save = " --save-dir " + (dir / "save").string();

    const Outcome ok = RunProgram("--headless --frames 30 --seed 3" + save);
    EXPECT_EQ(ok.code, 0) << ok.output;
    // At 60 frames a second, 30 frames come to 30 / 60 = 0.50 simulated seconds.
    EXPECT_NE(ok.output.find("zoo: 30 frames, 0.50 simulated seconds"), std::string::npos) << ok.output;

    std::ofstream(dir / "bad.jsonl")
        << "{\"at\": 0.5, \"stick\": [1, 0]}\n{\"at\": 0.2, \"stick\": [0, 1]}\n";
    const Outcome script =
        RunProgram("--headless --frames 30 --input-script " + (dir / "bad.jsonl").string() + save);
    EXPECT_EQ(script.code, 2);
    EXPECT_NE(script.output.find("bad.jsonl:2:"), std::string::npos) << script.output;

    // The other flags are fine here; the missing run length alone must end a headless run with
    // code 2.
    const Outcome noLimit = RunProgram("--headless" + save);
    EXPECT_EQ(noLimit.code, 2);
    EXPECT_NE(noLimit.output.find("needs --frames N"), std::string::npos) << noLimit.output;

    // A folder where the save file should be cannot be used: the run stops before touching anything.
    std::filesystem::create_directories(dir / "blocked" / "save.db");
    // This run has its own save folder, so the directory standing in for the save file can't
    // disturb the runs above.
    const Outcome blocked = RunProgram("--headless --frames 5 --save-dir " + (dir / "blocked").string());
    EXPECT_EQ(blocked.code, 2) << blocked.output;
    // Still being a directory shows that the program neither deleted it nor replaced it with a
    // file.
    EXPECT_TRUE(std::filesystem::is_directory(dir / "blocked" / "save.db"));
    std::filesystem::remove_all(dir);
}

/*
 * Tests a line-based input script and its playback. InputScript::Parse turns text into entries in
 * time order, or fails with a message naming the script and line; Load takes the text from a file.
 * ScriptedInputSource is then given the current script time, passes the entries that have come due
 * to a Joystick and to the tap and walk callbacks, and keeps a held stick applied between entries.
 * Advance takes absolute times that rise from call to call, not frame lengths.
 */
#include "engine/input/InputScript.h"
#include "engine/input/Joystick.h"
#include "engine/input/ScriptedInputSource.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

TEST(InputScript, ParsesStickAndTapLinesSkippingBlanksAndComments) {
    std::string error;
    auto script = InputScript::Parse("# walk right, then buy\n"
                                     "\n"
                                     "{\"at\": 0, \"stick\": [1, 0]}\r\n"
                                     "   \n"
                                     "  # indented comment\n"
                                     "{\"at\": 1.5, \"stick\": [-0.5, 0.25]}\n"
                                     "{\"at\": 1.5, \"tap\": \"BuyButton\"}\n"
                                     "{\"tap\": \"Close\", \"at\": 4}\n",
                                     "walk.jsonl", &error);
    ASSERT_TRUE(script) << error;
    const auto& e = script->Entries();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].At, 0.0f);
    EXPECT_EQ(e[0].Stick, glm::vec2(1, 0));
    EXPECT_EQ(e[0].Line, 3);
    EXPECT_EQ(e[1].Stick, glm::vec2(-0.5f, 0.25f));
    EXPECT_EQ(e[2].Tap, "BuyButton");
    EXPECT_FALSE(e[2].Stick);
    EXPECT_EQ(e[3].At, 4.0f);
    EXPECT_EQ(e[3].Line, 8);
}

TEST(InputScript, BadLinesNameFileLineAndProblem) {
    struct Case {
        const char* Line;
        const char* Error;
    };
    // Some lines break two rules, which pins the order of the checks: -1 is also earlier than the
    // entry before it, yet the range error wins, and a misspelt field is named rather than
    // reported as a missing action.
    const Case cases[] = {
        {"{\"at\": 1, \"stick\": [1, 0]", "not valid JSON"},
        {"at 1 stick 1 0", "not valid JSON"},
        {"[1, 0]", "expected a JSON object"},
        {"{\"stick\": [1, 0]}", "missing \"at\""},
        {"{\"at\": -1, \"stick\": [1, 0]}", "\"at\" must be a number of seconds, 0 or more"},
        {"{\"at\": \"1\", \"stick\": [1, 0]}", "\"at\" must be a number of seconds, 0 or more"},
        {"{\"at\": null, \"tap\": \"A\"}", "\"at\" must be a number of seconds, 0 or more"},
        {"{\"at\": 3}", "needs \"stick\", \"tap\" or \"walkTo\""},
        {"{\"at\": 3, \"walkTo\": \"\"}", "\"walkTo\" must be a place name or a point [x, z]"},
        {"{\"at\": 3, \"walkTo\": [1]}", "\"walkTo\" must be a place name or a point [x, z]"},
        {"{\"at\": 3, \"walkTo\": [1, 1e9]}", "\"walkTo\" must be a place name or a point [x, z]"},
        {"{\"at\": 3, \"walkTo\": 5}", "\"walkTo\" must be a place name or a point [x, z]"},
        {"{\"at\": 3, \"walkTo\": [1, 2], \"stick\": [1, 0]}",
         "\"stick\" and \"walkTo\" both steer: give one of them"},
        {"{\"at\": 3, \"stick\": [1]}", "\"stick\" must be two numbers from -1 to 1"},
        {"{\"at\": 3, \"stick\": [1, 0, 0]}", "\"stick\" must be two numbers from -1 to 1"},
        {"{\"at\": 3, \"stick\": [1.5, 0]}", "\"stick\" must be two numbers from -1 to 1"},
        {"{\"at\": 3, \"stick\": [0, \"up\"]}", "\"stick\" must be two numbers from -1 to 1"},
        {"{\"at\": 3, \"stick\": {\"x\": 1}}", "\"stick\" must be two numbers from -1 to 1"},
        {"{\"at\": 3, \"tap\": \"\"}", "\"tap\" must be a UI element name"},
        {"{\"at\": 3, \"tap\": 7}", "\"tap\" must be a UI element name"},
        {"{\"at\": 3, \"stik\": [1, 0]}", "unknown field \"stik\""},
        {"{\"at\": 1, \"tap\": \"A\"}", "\"at\" goes back in time (earlier than the line before)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        // The line under test comes third, after a valid entry at 2, so the message must say 3 and
        // a time of 1 counts as going back. The valid line after it must not rescue the parse.
        std::string text = "# header\n{\"at\": 2, \"stick\": [0, 1]}\n" + std::string(c.Line) +
                           "\n{\"at\": 9, \"tap\": \"Z\"}\n";
        std::string error;
        EXPECT_FALSE(InputScript::Parse(text, "moves.jsonl", &error));
        EXPECT_EQ(error, std::string("input script moves.jsonl:3: ") + c.Error);
    }
}

TEST(ScriptedInputSource, WalkToLetsGoOfTheHeldStickUntilAStickLineTakesItBack) {
    std::string error;
    auto script = InputScript::Parse("{\"at\": 0, \"stick\": [1, 0]}\n"
                                     "{\"at\": 1, \"walkTo\": \"WildArea.West\"}\n"
                                     "{\"at\": 2, \"walkTo\": [3.5, -4]}\n"
                                     "{\"at\": 3, \"stick\": [0, 1]}\n",
                                     "w", &error);
    ASSERT_TRUE(script) << error;
    ScriptedInputSource source(*script);
    Joystick stick;
    std::vector<std::string> walks;
    // A null entry means a stick line has taken the steering back; otherwise the entry holds a
    // place name or a point. The point's y is the script's z, so [3.5, -4] is recorded as
    // 3.500000,-4.000000.
    auto walk = [&](const InputScript::Entry* e) {
        if (!e)
            walks.push_back("stick");
        else if (e->WalkToPlace)
            walks.push_back(*e->WalkToPlace);
        else
            walks.push_back(std::to_string(e->WalkToPoint->x) + "," + std::to_string(e->WalkToPoint->y));
    };
    source.Advance(0.5f, stick, {}, walk);
    EXPECT_EQ(stick.Horizontal(), 1.0f);
    source.Advance(1.0f, stick, {}, walk);
    stick.SetAxes(0.2f, 0.3f); // the walker steers; the old held stick must not come back
    source.Advance(1.5f, stick, {}, walk);
    EXPECT_FLOAT_EQ(stick.Horizontal(), 0.2f);
    // The jump to 3 makes both the point at 2 and the stick line at 3 due, and both must reach the
    // callback in that order.
    source.Advance(3.0f, stick, {}, walk);
    EXPECT_EQ(stick.Vertical(), 1.0f);
    EXPECT_EQ(walks, (std::vector<std::string>{"stick", "WildArea.West", "3.500000,-4.000000", "stick"}));
}

TEST(InputScript, MissingFileIsOneClearError) {
    std::string error;
    EXPECT_FALSE(InputScript::Load("/nonexistent/moves.jsonl", &error));
    // Position 0 from rfind means the message starts with this text; what follows it is left open.
    EXPECT_EQ(error.rfind("input script /nonexistent/moves.jsonl: cannot open it", 0), 0u) << error;
}

// A pipe would wait for a writer for ever and a folder has no lines: both are one line, at once.
TEST(InputScript, APipeOrAFolderIsRefusedWithoutWaiting) {
    // The process id keeps test runs side by side apart. Clearing first matters because mkfifo
    // fails if the path already exists.
    const auto dir = std::filesystem::temp_directory_path() / ("zoo-input-odd-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "folder.jsonl");
    ASSERT_EQ(mkfifo((dir / "pipe.jsonl").c_str(), 0600), 0);
    std::string error;
    EXPECT_FALSE(InputScript::Load(dir / "pipe.jsonl", &error));
    EXPECT_EQ(error, "input script " + (dir / "pipe.jsonl").string() + ": is not a regular file");
    EXPECT_FALSE(InputScript::Load(dir / "folder.jsonl", &error));
    EXPECT_EQ(error, "input script " + (dir / "folder.jsonl").string() + ": is a folder, expected a file");
    std::filesystem::remove_all(dir);
}

TEST(InputScript, LoadsFromAFile) {
    auto path = std::filesystem::temp_directory_path() / ("zoo-input-" + std::to_string(getpid()) + ".jsonl");
    // The temporary stream closes at the end of this statement, so the text is written out before
    // Load reads it.
    std::ofstream(path) << "{\"at\": 0.5, \"tap\": \"Menu\"}\n";
    std::string error;
    auto script = InputScript::Load(path, &error);
    // Removed before the assertion so that a failed load leaves no file behind; the entries must
    // not need it any more.
    std::filesystem::remove(path);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->Entries().at(0).Tap, "Menu");
}

TEST(ScriptedInputSource, AppliesDueEntriesOnceInOrderAndHoldsTheStick) {
    std::string error;
    auto script = InputScript::Parse("{\"at\": 0.5, \"stick\": [1, 0]}\n"
                                     "{\"at\": 1.0, \"tap\": \"A\"}\n"
                                     "{\"at\": 1.0, \"tap\": \"B\"}\n"
                                     "{\"at\": 2.0, \"stick\": [0, -1]}\n"
                                     "{\"at\": 2.0, \"tap\": \"C\"}\n"
                                     "{\"at\": 3.0, \"stick\": [0, 0]}\n",
                                     "s", &error);
    ASSERT_TRUE(script) << error;
    ScriptedInputSource source(*script);
    Joystick stick;
    std::vector<std::string> taps;
    auto tap = [&](const std::string& name) { taps.push_back(name); };

    source.Advance(0.4f, stick, tap);
    EXPECT_EQ(stick.Horizontal(), 0.0f);
    // An entry is due as soon as the time equals its own.
    source.Advance(0.5f, stick, tap);
    EXPECT_EQ(stick.Horizontal(), 1.0f);
    source.Advance(1.2f, stick, tap);
    // Both taps at 1.0 were delivered by the call at 1.2; this one must not repeat them.
    source.Advance(1.3f, stick, tap);
    EXPECT_EQ(taps, (std::vector<std::string>{"A", "B"}));

    // Input switched off and on again (a camera flight): the held stick reads again on the next frame.
    stick.Disable();
    source.Advance(1.4f, stick, tap);
    EXPECT_EQ(stick.Horizontal(), 0.0f);
    stick.Enable();
    stick.Reset();
    // No entry is due at 1.5: the 1 comes from the stick line at 0.5, applied again.
    source.Advance(1.5f, stick, tap);
    EXPECT_EQ(stick.Horizontal(), 1.0f);

    source.Advance(10.0f, stick, tap); // a long frame still applies everything due, in order
    EXPECT_EQ(taps, (std::vector<std::string>{"A", "B", "C"}));
    // The stick line at 2 and the one at 3 fall in the same call; the later wins, so vertical ends
    // at 0 rather than -1.
    EXPECT_EQ(stick.Vertical(), 0.0f);
    EXPECT_EQ(stick.Horizontal(), 0.0f);
    EXPECT_TRUE(source.Finished());
}

} // namespace
} // namespace engine

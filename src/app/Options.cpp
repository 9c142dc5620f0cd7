/*
 * Turns the command line into an Options value, or into an exit code with the text to print.
 * ParseCommandLine describes the flags to CLI11, whose validators (Number, Whole and a few written
 * in place) see the raw text before it is converted. Flags that must tell "not given" from a value
 * are parsed into locals and copied into the optionals afterwards. The rules that join several
 * flags come last, since they read those copied values.
 */
#include "app/Options.h"

#include "engine/core/Printable.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>

namespace app {

namespace {
// The longest run a limit may ask for: about four months of game time at 60 frames a second.
constexpr double kMaxSeconds = 1e7;
// At 60 frames a second this is 10,000,000 seconds, the same length as kMaxSeconds, so neither
// flag allows a longer run than the other.
constexpr long long kMaxFrames = 600'000'000;

// Quotes the typed text for an error message, made printable first so that control characters do
// not reach the terminal.
std::string Shown(const std::string& text) {
    return "'" + engine::Printable(text, 40) + "'";
}

// CLI11's number checks print the whole double range on bad input; say plainly what is expected. Only
// finite numbers pass: nan or inf as a time limit would run for ever.
CLI::Validator Number(double min, bool inclusive, const char* what, double max) {
    // The lambda runs later, during parsing, so it copies what it needs. `what` is copied as a
    // bare pointer, so callers must pass text that outlives the parser, such as a string literal.
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            std::size_t used = 0;
            double v = 0;
            try {
                // std::stod stops at the first character it cannot use and reports how far it got:
                // "5x" gives 5 with one of two characters used, which the length check below
                // refuses. Text with no number, or one outside the range of a double, throws
                // instead and ends up as zero characters used.
                v = std::stod(text, &used);
            } catch (...) {
                used = 0;
            }
            if (used == 0 || used != text.size() || !std::isfinite(v))
                return "expected " + std::string(what) + ", got " + Shown(text);
            // `inclusive` decides whether the lower bound itself passes: 0 is refused for
            // --seconds but accepted for --screenshot-at. The upper bound always passes.
            if ((inclusive ? v < min : v <= min) || v > max)
                return "expected " + std::string(what) + ", got " + Shown(text);
            return {};
        },
        what);
}

// A whole number from `min` to `max`, written in decimal digits only.
CLI::Validator Whole(long long min, long long max, const char* what) {
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            long long v = 0;
            const char* end = text.data() + text.size();
            // std::from_chars skips no spaces and takes no plus sign or exponent, so "1e3" stops
            // at the "e" and fails the end check. A number too large for the type comes back as an
            // error code, not as a wrapped value.
            const auto [ptr, ec] = std::from_chars(text.data(), end, v);
            if (text.empty() || ec != std::errc() || ptr != end || v < min || v > max)
                return "expected " + std::string(what) + ", got " + Shown(text);
            return {};
        },
        what);
}
} // namespace

// Reports bad input through the result, not by throwing: help gives exit code 0, a mistake gives
// 2, and in both cases the options stay unset.
ParseResult ParseCommandLine(int argc, const char* const* argv) {
    Options o;
    CLI::App cli{"Zoo Keeper: catch, settle and sell animals; grow the park.", "zoo"};
    cli.set_help_flag("-h,--help", "Show this help and exit");
    auto* sceneOpt = cli.add_option("--scene", o.scene, "Park to play: Game (the zoo) or GameDinosaurs")
                         ->check(CLI::IsMember({"Game", "GameDinosaurs"}));
    cli.add_option("--save-dir", o.saveDir, "Folder of the save database (default: the XDG data folder)");
    cli.add_flag("--new-game", o.newGame, "Erase the saved progress and start over");
    // Kept apart from o.seed so that "--seed 0" is a real seed while a missing flag leaves the
    // optional empty.
    std::uint64_t seed = 0;
    auto* seedOpt =
        cli.add_option("--seed", seed, "Seed of the random numbers (default: from the clock)")
            ->check(CLI::Validator(
                [](std::string& text) -> std::string {
                    // Parsing into an unsigned type refuses a minus sign, and a value past the
                    // largest 64-bit number is an error.
                    std::uint64_t v = 0;
                    const char* end = text.data() + text.size();
                    const auto [ptr, ec] = std::from_chars(text.data(), end, v);
                    if (text.empty() || ec != std::errc() || ptr != end)
                        return "expected a whole number from 0 to 18446744073709551615, got " + Shown(text);
                    return {};
                },
                "a whole number"));
    cli.add_flag("--headless", o.headless, "No window: fixed time step, as fast as possible");
    double seconds = 0;
    long long frames = 0;
    auto* secondsOpt = cli.add_option("--seconds", seconds, "Stop after this many simulated seconds")
                           ->check(Number(0, false, "a number of seconds above 0, at most 1e7", kMaxSeconds));
    auto* framesOpt = cli.add_option("--frames", frames, "Stop after this many frames")
                          ->check(Whole(1, kMaxFrames, "a whole number of frames from 1 to 600000000"));
    // A run has one kind of limit; giving both flags is a parse error, whichever comes first.
    secondsOpt->excludes(framesOpt);
    cli.add_option("--speed", o.speed,
                   "Game seconds per real second in a window: more game steps per shown frame, each of the "
                   "normal length, so the game plays the same at any speed. No effect with --headless, "
                   "which runs as fast as it can")
        ->check(Number(0.01, true, "a speed from 0.01 to 100", 100));
    std::string profile;
    auto* autoplayOpt =
        cli.add_option("--autoplay", profile,
                       "Let the autoplayer play; 'novice' plays as a person new to the game does (late, a "
                       "little off aim, pausing now and then)")
            ->expected(0, 1)
            ->check(CLI::Validator(
                [](std::string& text) -> std::string {
                    // The empty text is for --autoplay without a value, which plays like 'normal'.
                    if (text.empty() || text == "normal" || text == "novice") return {};
                    return "expected 'novice', 'normal' or nothing, got " + Shown(text);
                },
                "novice"));
    cli.add_flag("--until-finished", o.untilFinished, "Stop when the tutorial queue is finished");
    cli.add_flag("--catch-up", o.catchUp,
                 "Headless: first run the park, keeper idle, for the time since the game last ran (at most "
                 "the content's cap), as a window does on start; --seconds and --frames count after it");
    cli.add_flag("--list-places", o.listPlaces,
                 "Print every named place of the park (NAME X Z, a line each) once it has started, and exit");
    cli.add_option("--input-script", o.inputScript, "Timed stick moves and taps, JSON lines")
        ->check(CLI::ExistingFile);
    cli.add_option("--content", o.contentDir,
                   "Read the content tree from this folder instead of the one the program was built with")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--events-out", o.eventsOut, "Write every analytics event here, one JSON object a line");
    cli.add_option("--state-out", o.stateOut, "Write a JSON snapshot of the saved progress here at exit");
    cli.add_option(
        "--report", o.report,
        "Write a picture of the run here at exit (PNG): the wallet, the targets passed, the income "
        "per minute and what the keeper was doing");
    cli.add_option("--screenshot", o.screenshot, "Write a PNG of the frame at --screenshot-at");
    double at = 0;
    auto* atOpt = cli.add_option("--screenshot-at", at, "Game time of the screenshot, seconds")
                      ->check(Number(0, true, "a time from 0 to 1e7 seconds", kMaxSeconds));
    auto* widthOpt = cli.add_option("--width", o.width, "Window width")->check(CLI::Range(160, 7680));
    auto* heightOpt = cli.add_option("--height", o.height, "Window height")->check(CLI::Range(120, 4320));

    try {
        // Fills o and the locals above through the references given to add_option, so all of them
        // must live until this returns.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // The help request is itself a kind of ParseError, so it has to be caught first or it
        // would be reported as a mistake.
        return {std::nullopt, 0, cli.help()};
    } catch (const CLI::ParseError& e) {
        std::string what = e.what();
        if (what.empty()) what = "bad command line";
        // CLI11 echoes what was typed: keep the error on one line whatever the argument held.
        what = engine::EscapeControls(what);
        // Cut after escaping, because escaping can make the text longer.
        if (what.size() > 300) what = what.substr(0, 300) + "...";
        return {std::nullopt, 2, "zoo: " + what + " (see zoo --help)"};
    }
    // An option tests true when it appeared on the command line, whatever its value.
    if (*seedOpt) o.seed = seed;
    o.sceneGiven = sceneOpt->count() > 0;
    o.sizeGiven = widthOpt->count() > 0 || heightOpt->count() > 0;
    if (*secondsOpt) o.seconds = seconds;
    if (*framesOpt) o.frames = frames;
    if (*atOpt) o.screenshotAt = at;
    o.autoplay = autoplayOpt->count() > 0;
    // `profile` stays empty or holds 'normal' for the ordinary autoplayer; just the one word
    // switches to novice.
    o.novice = o.autoplay && profile == "novice";
    if (o.screenshotAt && o.screenshot.empty())
        return {std::nullopt, 2, "zoo: --screenshot-at needs --screenshot FILE"};
    // Without a player at a window, nothing would pass the targets or end the run. Headless runs
    // must therefore bring an autoplayer, a script or a limit, and the check has to follow the
    // copying of seconds and frames above.
    if (o.untilFinished && !o.autoplay && o.inputScript.empty() && !o.seconds && !o.frames && o.headless)
        return {std::nullopt, 2,
                "zoo: --until-finished in a headless run needs --autoplay, an input script or a limit"};
    return {o, 0, {}};
}

} // namespace app

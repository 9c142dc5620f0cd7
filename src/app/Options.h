#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

/// Everything the command line can say; see README for the meaning of each flag.
struct Options {
    std::string scene = "Game";
    bool sceneGiven = false; ///< --scene was on the command line (else the park played last)
    std::string saveDir;     ///< empty: the XDG data folder
    bool newGame = false;
    std::optional<std::uint64_t> seed;
    bool headless = false;
    std::optional<double> seconds;
    std::optional<long long> frames;
    double speed = 1.0;
    bool autoplay = false;
    bool novice = false; ///< --autoplay novice: the autoplayer plays as a person new to the game
    bool untilFinished = false;
    bool catchUp =
        false; ///< headless: run the park's own life for the time away first (a window always does)
    std::string contentDir;  ///< empty: the content the program was built with
    bool listPlaces = false; ///< print the park's named places and exit
    std::string inputScript;
    std::string eventsOut;
    std::string stateOut;
    std::string report; ///< --report FILE.png
    std::string screenshot;
    std::optional<double> screenshotAt;
    int width = 1280;
    int height = 720;
    bool sizeGiven = false; ///< --width or --height was given (else the size the player left)
};

struct ParseResult {
    std::optional<Options> options; ///< set when the program should run
    int exitCode = 0;               ///< otherwise: exit with this code...
    std::string message;            ///< ...after printing this (help text, or one error line)
};

/// Parses and validates the flags. Errors come back as one line: "zoo: <what is wrong>".
ParseResult ParseCommandLine(int argc, const char* const* argv);

} // namespace app

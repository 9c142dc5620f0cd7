/*
 * Parses the command line, then either runs the game with the options or prints the parser's
 * message and returns its exit code.
 */
#include "app/App.h"

#include "app/Options.h"
#include "app/Runner.h"

#include <cstdio>

namespace app {

int Main(int argc, char** argv) {
    ParseResult parsed = ParseCommandLine(argc, argv);
    if (!parsed.options) {
        std::FILE* out = parsed.exitCode == 0 ? stdout : stderr;
        std::fprintf(out, "%s\n", parsed.message.c_str());
        return parsed.exitCode;
    }
    return Run(*parsed.options);
}

} // namespace app

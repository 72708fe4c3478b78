/*
 * Reads the arguments from left to right into one CommandLine; the first --help, --version or bad
 * argument ends the reading, so nothing after it is looked at. Problems come back as an Error
 * result built by Fail, which leaves printing and the exit status to the caller.
 */
#include "app/command_line.h"

#include <fmt/format.h>

#include <cstdlib>

namespace Slidefall {

const char* const kUsage =
    "usage: slidefall [OPTION]...\n"
    "Slide blocks along their rows; fill a row to break it.\n"
    "\n"
    "  --scene NAME  start in this scene instead of the first of the build settings\n"
    "  --frames N    quit after N frames (smoke tests)\n"
    "  --software    use SDL's software renderer\n"
    "  --verbose     log everything, not only warnings and errors\n"
    "  --version     print the version and exit\n"
    "  --help        print this help and exit\n"
    "\n"
    "Environment: SLIDEFALL_DATA names the game's data folder; SDL_VIDEODRIVER=offscreen runs\n"
    "the game without a display.\n"
    "Exit status: 0 after a run without errors, 1 when the game could not start or logged an\n"
    "error, 2 for a wrong command line.\n";

namespace {
constexpr const char* kKnown =
    "the options are --scene NAME, --frames N, --software, --verbose, --version, --help";

// Starts from a fresh CommandLine, so options read before the bad one are dropped and only the
// action and the message reach the caller.
CommandLine Fail(std::string problem) {
    CommandLine c;
    c.action = CommandLine::Action::Error;
    c.error = fmt::format("{}; {}", problem, kKnown);
    return c;
}
}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine c;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Tells only that another argument follows, not that it looks like a value: "--scene
        // --verbose" takes "--verbose" as the scene name.
        const bool hasValue = i + 1 < argc;
        if (a == "--help" || a == "-h") {
            c.action = CommandLine::Action::Help;
            return c;
        } else if (a == "--version") {
            c.action = CommandLine::Action::Version;
            return c;
        } else if (a == "--scene" || a == "--frames") {
            if (!hasValue) return Fail(fmt::format("{} needs a value", a));
            const std::string v = argv[++i];
            if (a == "--scene") {
                if (v.empty()) return Fail("--scene needs a scene name");
                c.scene = v;
                continue;
            }
            char* end = nullptr;
            c.frames = std::strtol(v.c_str(), &end, 10);
            // "12x" leaves end on the 'x' and "-3" fails the range check. 0 must be refused too,
            // because a frames value of 0 stands for no limit.
            if (v.empty() || *end || c.frames <= 0)
                return Fail(fmt::format("--frames takes a whole number above 0, not '{}'", v));
        } else if (a == "--software") {
            c.software = true;
        } else if (a == "--verbose" || a == "-v") {
            c.verbose = true;
        } else {
            return Fail(fmt::format("unknown option '{}'", a));
        }
    }
    return c;
}

}  // namespace Slidefall

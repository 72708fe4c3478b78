// The slidefall program's options: what it was asked to do, or the one line saying what is wrong.
#pragma once

#include <string>

namespace Slidefall {

struct CommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    std::string error;  // for Error: what was wrong and what is known instead
    std::string scene;  // "" : the first of the build settings
    long frames = 0;    // 0: until the player quits
    bool software = false;
    bool verbose = false;
};

// Reads argv; never exits or prints.
CommandLine ParseCommandLine(int argc, const char* const* argv);

// The --help text.
extern const char* const kUsage;

}  // namespace Slidefall

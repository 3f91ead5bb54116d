#pragma once

#include "engine/host/HostSettings.h"

#include <string>

namespace engine {

struct ParseResult {
    bool run = true; // false: exit with exitCode (help, version, bad option)
    int exitCode = 0;
    std::string output; // printed before exiting
};

// Parses the command line into settings; this is the only file that knows
// the command-line library.
ParseResult ParseCommandLine(int argc, char** argv, const std::vector<GameOption>& gameOptions,
                             HostSettings& settings);

} // namespace engine

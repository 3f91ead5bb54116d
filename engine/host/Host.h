#pragma once

#include "engine/host/HostSettings.h"

// The program's main: parses the command line, prepares the engine (data
// folder, log file, clock, seed), lets the game register its scenes, opens
// the backend and runs the frame loop until the game quits or --frames is
// reached. Returns the process exit code.
namespace engine {

int HostMain(int argc, char** argv, const GameDefinition& game);

// Applies the non-visual settings (data folder, log file, clock, seed); used
// by HostMain and by tests that want the same start.
void ApplyCoreSettings(const HostSettings& settings);

} // namespace engine

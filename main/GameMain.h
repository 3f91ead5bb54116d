#pragma once

#include "engine/host/HostSettings.h"

// The game as the host sees it: its command-line options and the setup that
// registers every scene of the build.
engine::GameDefinition MakeGameDefinition();

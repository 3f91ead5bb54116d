#pragma once

#include "engine/host/HostSettings.h"

// Start-up of the game's ads: the "--ads" command-line option that sets the
// desktop house-ad network (e.g. --ads fill=0.8,latency=1.5,fail=1), the
// network with the game's drawing of it, and the ad manager, kept alive for
// the whole run.
namespace AdsSetup {

inline constexpr const char* kOption = "--ads";

engine::GameOption Option();

// Installs everything. A bad --ads value is refused with a sentence on the
// standard error and the program quits with code 2 (false then).
bool Setup(const engine::HostSettings& settings);

} // namespace AdsSetup

#pragma once

#include <string_view>

// A start straight into a scene (--scene Custom, --scene AdTry, any
// registered scene but the boot scene) skips the boot scene, which makes
// what the whole run keeps alive. BringUpServices makes the same: the touch
// effect, the application object with the per-run User and its start
// routine (audio engine, analytics, ...), and the sound manager playing the
// music the title starts, so the scene runs as it does after a normal boot.
// The ad manager comes from the ads set-up, the popups from each scene.
namespace DevelopmentStart {

// Whether `scene` (the --scene value; empty for a normal start) skips the boot.
bool IsDevelopmentStart(std::string_view scene);
// Call before the scene is loaded; `scene` is the --scene value.
void BringUpServices(std::string_view scene);

} // namespace DevelopmentStart

#pragma once

// What a desktop player expects of the game's window on every screen: F11
// toggles fullscreen (through the platform's window service) and the next
// start opens the way the player left it; the window's close button asks
// the same quit question as the settings screen.
namespace WindowHabits {

// The player's last choice, kept in the preferences (1 fullscreen).
inline constexpr const char* kFullscreenKey = "windowFullscreen";

void Install();
// Brings back the player's fullscreen choice of an earlier run (a window
// that cannot go fullscreen, or a run without one, stays as it is).
void RestoreFullscreen();
// Back to a window the engine handles alone (the run is ending).
void Uninstall();

} // namespace WindowHabits

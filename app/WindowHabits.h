#pragma once

// What a desktop player expects of the game's window on every screen: F11
// toggles fullscreen (through the platform's window service), and the
// window's close button asks the same quit question as the settings screen.
namespace WindowHabits {

void Install();
// Back to a window the engine handles alone (the run is ending).
void Uninstall();

} // namespace WindowHabits

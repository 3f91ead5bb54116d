#pragma once

#include <functional>

// Ending the game on the player's word: the quit button of the settings
// screen and the desktop window's close button ask the same question, and a
// yes writes everything the stores still hold before the frame loop stops.
namespace GameQuit {

// Writes what the stores hold: the profile when it changed, the journals of
// the player's database folded into its file, the log. Safe to call twice.
void FlushStores();
// Flushes the stores and ends the run with exit code 0 at the end of this
// frame.
void Quit();
// Shows the quit question through the scene's yes/no popup; yes quits, no
// leaves everything as it was. `answered` (may be empty) hears the answer
// after it was acted on. Without a popup to ask with, quits at once.
void AskToQuit(std::function<void(bool quit)> answered = {});
// Whether the quit question is on screen.
bool IsAsking();

// Wires the window's close button to AskToQuit (a second close while the
// question is up quits at once, so a stuck screen never traps the player).
void InstallWindowCloseQuestion();

} // namespace GameQuit

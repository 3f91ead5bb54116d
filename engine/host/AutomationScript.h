#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// One command of an automation script: its name, its arguments (quotes
// removed) and the line it came from.
struct AutomationCommand {
    int line = 0;
    std::string name;
    std::vector<std::string> args;
};

// Reads automation scripts: one command per line, arguments separated by
// spaces, "double quotes" around an argument that holds spaces or a '#'
// (\" and \\ inside them), and '#' starting a comment at the start of a line
// or after a space. The last argument of log, type and expect-text is the
// rest of the line (also drop's path). Every line is checked before anything runs, so a typo on
// line 40 fails at once instead of after a long run.
//
// Commands (PATH: see AutomationPath; X, Y, DX, DY: reference pixels of the
// 1242×2208 picture, origin top-left, y down; times in game seconds):
//   wait-frames N · wait-seconds S
//   wait-until PATH [active|inactive] [TIMEOUT]   active: some match is active;
//       inactive: none is (or none exists); fails after TIMEOUT (30) s
//   wait-scene NAME [TIMEOUT]                     the scene is loaded
//   wait-quit TIMEOUT                             the game ends the run by itself
//       (the last command only); fails if it still runs after TIMEOUT s
//   tap PATH · tap-at X Y · press PATH S          press in one frame, release later
//   drag PATH DX DY [FRAMES] · drag-to PATH TARGET [FRAMES]   moves over 10 frames
//   type TEXT (into the focused field; fails without one) · key NAME (SDL key
//       names, after modifiers: key ctrl+shift+z) · focus lost|gained · pause · resume
//   compose CURSOR SELECTED TEXT (an IME's composition in the focused field,
//       its cursor and selected length in characters; compose 0 0 "" ends it)
//   drop FILE (the file dropped onto the window, as the player would)
//   close (the window's close button, as the player would: the game's close
//       handler answers it; without one the run ends)
//   expect-scene NAME (the active scene) · expect-active PATH · expect-inactive PATH
//   expect-text PATH TEXT (its label or field, else its first child label)
//   expect-count PATH N (active matches)
//   scene · tree [PATH] · prefs-get KEY · store-get KEY   print to stdout
//   screenshot FILE.png · log TEXT (printed) · quit (ends with success)
//   timing   prints the wall-clock time since the program started, and the
//       longest real frame since the last timing (benchmarks of the real program)
// A wait on game time fails when game time stands still for 600 frames.
class AutomationScript {
public:
    // The commands, or the first problem: its line and a sentence.
    static bool Parse(const std::string& text, std::vector<AutomationCommand>& commands,
                      int& errorLine, std::string& error);
    // A number argument; none when it is not one.
    static std::optional<double> Number(const std::string& text);
    static std::optional<long long> Count(const std::string& text);
    // The names of every command a script may use, in the table's order.
    static std::vector<std::string> CommandNames();
};

} // namespace engine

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
// rest of the line. Every line is checked before anything runs, so a typo on
// line 40 fails at once instead of after a long run.
class AutomationScript {
public:
    // The commands, or the first problem: its line and a sentence.
    static bool Parse(const std::string& text, std::vector<AutomationCommand>& commands,
                      int& errorLine, std::string& error);
    // A number argument; none when it is not one.
    static std::optional<double> Number(const std::string& text);
    static std::optional<long long> Count(const std::string& text);
};

} // namespace engine

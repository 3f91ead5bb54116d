// The automation script reader: any text either reads as commands or is
// refused with a sentence and a line of the text; read commands come one a
// line, in order, and every argument can be asked for as a number. Object
// paths are read the same way: any text is a path or a sentence why not.
#include "FuzzSupport.h"
#include "engine/host/AutomationPath.h"
#include "engine/host/AutomationScript.h"

#include <algorithm>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzQuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(FuzzText(data, size));
    const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    std::vector<engine::AutomationCommand> commands;
    int errorLine = 0;
    std::string error;
    if (engine::AutomationScript::Parse(text, commands, errorLine, error)) {
        int last = 0;
        for (const engine::AutomationCommand& c : commands) {
            FUZZ_CHECK(c.line > last && c.line <= lines);
            last = c.line;
            FUZZ_CHECK(!c.name.empty());
            for (const std::string& a : c.args) {
                engine::AutomationScript::Number(a);
                engine::AutomationScript::Count(a);
            }
        }
    } else {
        FUZZ_CHECK(!error.empty());
        FUZZ_CHECK(errorLine >= 1 && errorLine <= lines);
    }
    engine::AutomationPath path;
    std::string why;
    if (engine::AutomationPath::Parse(text, path, why))
        FUZZ_CHECK(path.Text() == text);
    else
        FUZZ_CHECK(!why.empty());
    return 0;
}

#pragma once

#include <filesystem>
#include <fmt/core.h>
#include <functional>
#include <string>

// The engine's log: every layer writes here. Messages go to stderr, to a
// rotating file in the data folder once one is opened, and to the message
// hooks (condition, stack trace, type) that the game installs, e.g. to
// forward errors to a crash reporter. Log lines name the class and operation
// in square brackets: "[LocalLoader.GetStr] ...".
namespace engine {

// Numbered as the game's log hook expects them.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogTypeName(LogType type);

class Log {
public:
    using Hook = std::function<void(const std::string& condition, const std::string& stackTrace,
                                    LogType type)>;

    static void Write(LogType type, std::string message);

    template <class... A>
    static void Info(fmt::format_string<A...> f, A&&... args) {
        Write(LogType::Log, fmt::format(f, std::forward<A>(args)...));
    }
    template <class... A>
    static void Warning(fmt::format_string<A...> f, A&&... args) {
        Write(LogType::Warning, fmt::format(f, std::forward<A>(args)...));
    }
    template <class... A>
    static void Error(fmt::format_string<A...> f, A&&... args) {
        Write(LogType::Error, fmt::format(f, std::forward<A>(args)...));
    }
    template <class... A>
    static void Exception(fmt::format_string<A...> f, A&&... args) {
        Write(LogType::Exception, fmt::format(f, std::forward<A>(args)...));
    }

    // Hooks are called in the order added; a hook that logs does not recurse.
    static int AddHook(Hook hook);
    static void RemoveHook(int id);

    // errorsOnly: only errors, asserts and exceptions are written and hooked
    // (what a release build wants).
    static void SetErrorsOnly(bool errorsOnly);
    static bool ErrorsOnly();

    static void SetConsole(bool enabled);
    // Starts the rotating file "wendle.log" in the given folder; errors opening
    // it are written to stderr and otherwise ignored.
    static void OpenFile(const std::filesystem::path& folder);
    static void CloseFile();
    static void Flush();
};

} // namespace engine

/*
 * Passes each accepted message to the console, then to the open file, then to the hooks, all kept
 * in one LogState made on first use. Write does the filtering and builds the console logger when
 * it is first needed; a file logger exists only after OpenFile has succeeded and until CloseFile.
 * A failed assertion takes the same path, then flushes and aborts the program.
 */
#include "engine/core/Log.h"

#include "engine/core/Assert.h"
#include "engine/core/Paths.h"

#include <cstdio>
#include <cstdlib>
#include <execinfo.h>
#include <memory>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <vector>

namespace engine {
namespace {

struct HookEntry {
    int id;
    Log::Hook hook;
};

struct LogState {
    std::vector<HookEntry> hooks;
    int nextHookId = 1;
    bool errorsOnly = false;
    bool console = true;
    bool inHook = false;
    std::shared_ptr<spdlog::logger> consoleLogger;
    std::shared_ptr<spdlog::logger> fileLogger;
};

LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum LevelOf(LogType type) {
    switch (type) {
    case LogType::Log:
        return spdlog::level::info;
    case LogType::Warning:
        return spdlog::level::warn;
    case LogType::Error:
    // The console and the file show an assert as an error; only the hooks receive the exact type.
    case LogType::Assert:
        return spdlog::level::err;
    case LogType::Exception:
        return spdlog::level::critical;
    }
    return spdlog::level::info;
}

std::string CaptureStackTrace() {
    void* frames[24];
    int count = backtrace(frames, 24);
    char** symbols = backtrace_symbols(frames, count);
    std::string trace;
    // backtrace_symbols gives null when it cannot allocate; the message then goes out with an
    // empty trace.
    if (symbols == nullptr)
        return trace;
    // Skip this function and Log::Write.
    for (int i = 2; i < count; ++i) {
        trace += symbols[i];
        trace += '\n';
    }
    // The strings lie in the same block as the array, so this one call releases them all.
    std::free(symbols);
    return trace;
}

} // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
    case LogType::Error:
        return "Error";
    case LogType::Assert:
        return "Assert";
    case LogType::Warning:
        return "Warning";
    case LogType::Log:
        return "Log";
    case LogType::Exception:
        return "Exception";
    }
    return "Log";
}

void Log::Write(LogType type, std::string message) {
    LogState& s = State();
    bool severe = type == LogType::Error || type == LogType::Assert || type == LogType::Exception;
    if (s.errorsOnly && !severe)
        return;
    if (s.console) {
        if (!s.consoleLogger) {
            s.consoleLogger = std::make_shared<spdlog::logger>(
                "console", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
            s.consoleLogger->set_pattern("%^%l%$: %v");
            // Lets every level through, leaving errorsOnly as the one filter.
            s.consoleLogger->set_level(spdlog::level::trace);
        }
        s.consoleLogger->log(LevelOf(type), message);
    }
    if (s.fileLogger)
        s.fileLogger->log(LevelOf(type), message);
    // A message logged from inside a hook has already reached the console and the file above; it
    // stops here, which prevents endless recursion.
    if (s.inHook || s.hooks.empty())
        return;
    // Captured only once a hook is there to receive it; messages that are not severe carry an
    // empty trace.
    std::string trace = severe ? CaptureStackTrace() : std::string();
    s.inHook = true;
    // Copy: a hook may add or remove hooks.
    std::vector<HookEntry> hooks = s.hooks;
    // Because of the copy, a hook removed by an earlier one still gets this message, and a hook
    // just added waits for the next.
    for (auto& entry : hooks)
        entry.hook(message, trace, type);
    s.inHook = false;
}

int Log::AddHook(Hook hook) {
    LogState& s = State();
    // Ids count up from 1 and are not handed out again, so a stale id cannot remove someone else's
    // hook.
    int id = s.nextHookId++;
    s.hooks.push_back({id, std::move(hook)});
    return id;
}

void Log::RemoveHook(int id) {
    auto& hooks = State().hooks;
    std::erase_if(hooks, [id](const HookEntry& e) { return e.id == id; });
}

void Log::SetErrorsOnly(bool errorsOnly) {
    State().errorsOnly = errorsOnly;
}
bool Log::ErrorsOnly() {
    return State().errorsOnly;
}
void Log::SetConsole(bool enabled) {
    State().console = enabled;
}

void Log::OpenFile(const std::filesystem::path& folder) {
    LogState& s = State();
    // Comes before the sink so that a new log file starts out with the owner-only mode given
    // there; the sink then opens the existing file.
    Paths::CreatePrivateFile(folder / "wendle.log");
    try {
        // Rotates at 1 MiB and keeps up to three older files.
        auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
            (folder / "wendle.log").string(), 1024 * 1024, 3);
        s.fileLogger = std::make_shared<spdlog::logger>("file", sink);
        s.fileLogger->set_pattern("%Y-%m-%d %H:%M:%S.%e %l: %v");
        s.fileLogger->set_level(spdlog::level::trace);
        // Errors and worse are flushed at once; lesser messages may stay buffered until a flush.
        s.fileLogger->flush_on(spdlog::level::err);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: [Log.OpenFile] cannot open the log file in %s: %s\n",
                     folder.string().c_str(), e.what());
        s.fileLogger.reset();
    }
}

void Log::CloseFile() {
    LogState& s = State();
    if (s.fileLogger)
        s.fileLogger->flush();
    s.fileLogger.reset();
}

void Log::Flush() {
    LogState& s = State();
    if (s.fileLogger)
        s.fileLogger->flush();
    if (s.consoleLogger)
        s.consoleLogger->flush();
}

namespace detail {
void AssertFailed(const char* expr, const char* message, const char* file, int line) {
    // Written directly, so the failure shows even when the console logger is switched off.
    std::fprintf(stderr, "assertion failed: %s (%s) at %s:%d\n", message, expr, file, line);
    Log::Write(LogType::Assert, fmt::format("{} ({}) at {}:{}", message, expr, file, line));
    // Must precede abort, which is not bound to flush open streams.
    Log::Flush();
    std::abort();
}
} // namespace detail

} // namespace engine

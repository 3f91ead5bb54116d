/*
 * Holds the run's quit, focus and pause state in file-level variables and passes window requests
 * to handlers set from outside. Quitting just records a flag and a code, which stay readable until
 * reset; a close request ends there too unless the handler takes it. Focus and pause changes are
 * stored, then broadcast through the lifecycle.
 */
#include "engine/core/Application.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Paths.h"

#include <SDL_locale.h>
#include <cstdlib>

namespace engine {
namespace {
bool quitting = false;
int exitCode = 0;
bool focused = true;
bool paused = false;
std::function<bool()>& CloseHandler() {
    static std::function<bool()> handler;
    return handler;
}
std::function<void()>& FullscreenHandler() {
    static std::function<void()> handler;
    return handler;
}
} // namespace

void Application::Quit(int code) {
    quitting = true;
    exitCode = code;
}
bool Application::IsQuitting() {
    return quitting;
}
int Application::ExitCode() {
    return exitCode;
}
void Application::SetCloseRequestHandler(std::function<bool()> handler) {
    CloseHandler() = std::move(handler);
}

void Application::RequestClose() {
    if (CloseHandler() && CloseHandler()())
        return;
    Quit();
}

void Application::SetFullscreenRequestHandler(std::function<void()> handler) {
    FullscreenHandler() = std::move(handler);
}

void Application::RequestFullscreenToggle() {
    if (FullscreenHandler())
        FullscreenHandler()();
}

// Nothing is broadcast here, and the installed handlers stay.
void Application::ResetQuit() {
    quitting = false;
    exitCode = 0;
    focused = true;
    paused = false;
}

std::string Application::version() {
    return Paths::AppVersion();
}

std::string Application::systemLanguage() {
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string lang;
        if (locales[0].language != nullptr) {
            lang = locales[0].language;
            if (locales[0].country != nullptr)
                lang += std::string("-") + locales[0].country;
        }
        // The list is freed only after its strings were copied into lang.
        SDL_free(locales);
        if (!lang.empty())
            return lang;
    }
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v == nullptr || *v == 0)
            continue;
        std::string s = v;
        // Cutting the encoding first lets "C.UTF-8" be skipped as "C"; "ko_KR.UTF-8" becomes
        // "ko_KR" here and "ko-KR" below.
        s = s.substr(0, s.find('.'));
        if (s == "C" || s == "POSIX")
            continue;
        for (char& c : s)
            if (c == '_')
                c = '-';
        return s;
    }
    return "en";
}

bool Application::isFocused() {
    return focused;
}
bool Application::isPaused() {
    return paused;
}

void Application::SetFocused(bool value) {
    if (focused == value)
        return;
    // Stored before the broadcast, so a behaviour that asks isFocused() in its callback gets the
    // new value; a repeated value never gets this far.
    focused = value;
    Lifecycle::BroadcastFocus(value);
}

void Application::SetPaused(bool value) {
    if (paused == value)
        return;
    paused = value;
    Lifecycle::BroadcastPause(value);
}

} // namespace engine

#pragma once

#include <functional>
#include <string>

// The running program as the game sees it: quitting, focus and pause (the
// phone's app-pause events; on desktop, minimising or losing the window), the
// version, and the system language.
namespace engine {

class Application {
public:
    static void Quit(int exitCode = 0);
    static bool IsQuitting();
    static int ExitCode();
    static void ResetQuit();
    // The window's close button (or the system asking the program to end).
    // A handler may take the request (answer true), for example to ask the
    // player first; without one, or when it declines, the run quits.
    static void SetCloseRequestHandler(std::function<bool()> handler);
    static void RequestClose();
    // The player's fullscreen key (F11 on the desktop). The game's window
    // service takes it; without a handler nothing happens (a phone's screen
    // is always whole).
    static void SetFullscreenRequestHandler(std::function<void()> handler);
    static void RequestFullscreenToggle();

    static std::string version();
    // The user's language as an IETF-like code ("en", "ko", "ja-JP"), from
    // SDL's locale list, else LANG; "en" when nothing is set.
    static std::string systemLanguage();

    static bool isFocused();
    static bool isPaused();
    // Sent by the host (or the automation driver); behaviours hear them
    // through OnApplicationFocus / OnApplicationPause.
    static void SetFocused(bool focused);
    static void SetPaused(bool paused);
};

} // namespace engine

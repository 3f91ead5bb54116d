#pragma once

#include "engine/core/Math.h"
#include "engine/host/AutomationScript.h"

#include <chrono>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// The automation driver: runs a script of commands (AutomationScript) inside
// the normal frame loop, so whole play-throughs run headless as tests. The
// host calls BeforeFrame before every frame; commands run until one has to
// wait for frames (a tap's press and release, wait-frames, wait-until...).
// Input goes through Input's queue and is applied at the next frame's Input
// phase. The script starts after the first frame (the first scene is in).
//
// Printed values go to `out`, one per line. The first failing command stops
// the script with "FILE:LINE: command: sentence" on `err` and exit code 1;
// a script that runs to its end (or to quit) exits 0. Each end asks the
// application to quit with that code.
class Automation {
public:
    // Reads the player store's decoded value by key; installed by the game
    // (the store is game code the engine cannot see).
    using StoreReader = std::function<std::optional<std::string>(const std::string& key)>;
    static void SetStoreReader(StoreReader reader);

    Automation(std::ostream& out, std::ostream& err);

    // Reads a script file, "-" for standard input. False with the reason on
    // `err` (a missing file, a bad line): nothing has run then.
    bool LoadFile(const std::string& path);
    bool LoadText(const std::string& text, const std::string& sourceName = "script");

    // Runs the commands due before the next frame. False once the script has
    // ended; it has then called Application::Quit(ExitCode()).
    bool BeforeFrame();
    // Steps fixed 1/60 s frames until the script ends (for tests). A script
    // still running after `maxFrames` fails.
    void RunToEnd(long long maxFrames = 100000);

    bool Running() const { return state == State::Running; }
    bool Failed() const { return state == State::Failed; }
    int ExitCode() const { return state == State::Failed ? 1 : 0; }
    // The program stopped by itself (the game quit, --frames ran out) while
    // the script ran: a failure naming the line, unless the script was on its
    // last command with all its input sent (it tapped the game's quit button).
    void ProgramStopped();
    // The script line of the command running now (0 when none).
    int CurrentLine() const;
    const std::string& SourceName() const { return source; }
    // Whether the driver has a handler for the command name.
    static bool Handles(const std::string& command);

private:
    enum class State { Idle, Running, Finished, Failed };
    enum class Status { Done, Wait, Fail };

    // Progress of the command that is running.
    struct Progress {
        bool begun = false;
        int step = 0;
        long long untilFrame = 0;
        double untilTime = 0;
        double startTime = 0;
        Vector2 from{}, to{};
        int frames = 0;
        // Frames in a row in which game time did not move.
        double seenTime = -1;
        int stillFrames = 0;
        // Everything is sent; only the frame that handles it is left.
        bool settling = false;
    };

    using Handler = Status (Automation::*)(const AutomationCommand&);
    static const std::map<std::string, Handler, std::less<>>& Handlers();

    Status Run(const AutomationCommand& cmd);
    // One handler per command (a few share one: tap/press/drag, pause/resume).
    Status WaitFrames(const AutomationCommand& cmd);
    Status WaitSeconds(const AutomationCommand& cmd);
    Status WaitQuit(const AutomationCommand& cmd);
    Status WaitUntil(const AutomationCommand& cmd);
    Status WaitScene(const AutomationCommand& cmd);
    Status RunPointer(const AutomationCommand& cmd);
    // Typed or composed text, sent once into the focused field (fails
    // without one), then the frames settle.
    Status IntoFocusedField(const std::function<void()>& send);
    Status Type(const AutomationCommand& cmd);
    Status Compose(const AutomationCommand& cmd);
    Status Key(const AutomationCommand& cmd);
    Status Focus(const AutomationCommand& cmd);
    Status DropFile(const AutomationCommand& cmd);
    Status CloseWindow(const AutomationCommand& cmd);
    Status PauseOrResume(const AutomationCommand& cmd);
    Status ExpectScene(const AutomationCommand& cmd);
    Status ExpectActive(const AutomationCommand& cmd);
    Status ExpectText(const AutomationCommand& cmd);
    Status ExpectCount(const AutomationCommand& cmd);
    Status PrintScenes(const AutomationCommand& cmd);
    Status Tree(const AutomationCommand& cmd);
    Status PrefsGet(const AutomationCommand& cmd);
    Status StoreGet(const AutomationCommand& cmd);
    Status TakeScreenshot(const AutomationCommand& cmd);
    Status PrintLog(const AutomationCommand& cmd);
    Status PrintTiming(const AutomationCommand& cmd);
    Status QuitScript(const AutomationCommand& cmd);
    // A wait for `met` that fails after `timeout` s of game time.
    Status WaitFor(double timeout, const std::function<bool()>& met, const std::string& waitingFor);
    Status Fail(std::string sentence);
    // A wait on game time that can never end (the time scale is 0): fails.
    bool TimeStands();
    void Print(const std::string& line);
    void End(State how);

    // The first active object on the path, or a failure sentence.
    GameObject* ActiveObject(const std::string& path, std::string& why) const;
    std::optional<Vector2> CentreOf(const std::string& path, std::string& why) const;
    void PrintTree(const GameObject& object, int depth);
    std::string Describe(const GameObject& object) const;
    bool OnlySettling() const;

    std::ostream& out;
    std::ostream& err;
    std::string source = "script";
    std::vector<AutomationCommand> commands;
    size_t next = 0;
    Progress progress;
    State state = State::Idle;
    long long startFrame = 0;
    std::string failure;
    // Wall-clock frame times for `timing`: from the driver's making (before
    // the display opens) and between one frame's start and the next.
    using Clock = std::chrono::steady_clock;
    Clock::time_point made = Clock::now(), lastFrame{};
    long long framesTimed = 0, longestAt = 0, framesSinceTiming = 0;
    double longestMs = 0;
};

} // namespace engine

/*
 * Plays a parsed script of commands against the running game, one step per frame. BeforeFrame is
 * called ahead of each frame and runs commands until one answers Wait; the next call enters the
 * same command again. What a command must remember between those calls sits in `progress`, which
 * is cleared when the command is done. Handlers inject input, check or print the state of the
 * game, and report trouble through `failure`, which BeforeFrame prints with the script line. End
 * records the outcome and asks the application to quit, while ProgramStopped covers a game that
 * quits on its own.
 */
#include "engine/host/Automation.h"

#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameIdentity.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/host/AutomationPath.h"
#include "engine/host/AutomationProbe.h"
#include "engine/input/Input.h"
#include "engine/render/Screenshot.h"

#include <algorithm>
#include <climits>
#include <fmt/core.h>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

namespace engine {
namespace {

constexpr double kDefaultTimeout = 30.0;
constexpr int kDefaultDragFrames = 10;
// Frames a wait on game time accepts without game time moving.
constexpr int kStillFramesLimit = 600;

// One reader for the whole process, shared by all Automation objects. Being a local static, it is
// built on first use, so it can be set at any point of start-up.
Automation::StoreReader& StoreReaderSlot() {
    static Automation::StoreReader reader;
    return reader;
}

// A number argument the script reader has already checked (seconds,
// reference pixels, drag offsets).
double NumberArg(const std::string& text) {
    return AutomationScript::Number(text).value_or(0);
}

// A drag's frame count, kept to a sane range (a typo of many digits would
// otherwise overflow).
int FrameCount(const std::string& text) {
    // The limit is applied while the value is still a long long; narrowing first could turn a huge
    // count into a negative one.
    return static_cast<int>(std::min<long long>(AutomationScript::Count(text).value_or(0), 100000));
}

// A path that does not parse gives an empty list, the same as a path that matches nothing, so
// callers report both in the same way.
std::vector<GameObject*> Matches(const std::string& text) {
    AutomationPath path;
    std::string ignored;
    if (!AutomationPath::Parse(text, path, ignored))
        return {};
    return path.Match();
}

int ActiveCount(const std::vector<GameObject*>& objects) {
    int n = 0;
    for (GameObject* o : objects)
        if (o->activeInHierarchy())
            ++n;
    return n;
}

// A preference's value whatever type it was stored as: each typed getter
// answers its default for another type, so two different defaults tell
// whether the key holds that type.
std::optional<std::string> PreferenceText(const std::string& key) {
    if (!Prefs::HasKey(key))
        return std::nullopt;
    // With 7 stored as an int, both calls answer 7 and "7" is returned. With a float stored, they
    // answer INT_MIN and INT_MAX, which differ, and the float pair is tried next. What is neither
    // is read as a string.
    int i1 = Prefs::GetInt(key, INT_MIN), i2 = Prefs::GetInt(key, INT_MAX);
    if (i1 == i2)
        return std::to_string(i1);
    float f1 = Prefs::GetFloat(key, -1.5e38f), f2 = Prefs::GetFloat(key, 1.5e38f);
    if (f1 == f2)
        return fmt::format("{}", f1);
    return Prefs::GetString(key);
}

// A text on one line of the tree: line breaks and quotes escaped.
std::string OneLine(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else
            out += c;
    }
    return out;
}

} // namespace

void Automation::SetStoreReader(StoreReader reader) {
    StoreReaderSlot() = std::move(reader);
}

Automation::Automation(std::ostream& outStream, std::ostream& errStream)
    : out(outStream), err(errStream) {}

// Reads the script from a file, or from standard input when the path is "-", and hands the text to
// LoadText. Each failure prints its reason and leaves the state Failed, with no command run.
bool Automation::LoadFile(const std::string& path) {
    // A script is a page of commands: far more than any play-through needs is
    // read, and no more (a device file would otherwise be read forever).
    constexpr size_t kMaxScriptBytes = 64u << 20;
    std::ifstream file;
    std::istream* in = &std::cin;
    if (path != "-") {
        file.open(path, std::ios::binary);
        if (!file) {
            err << GameIdentity::Current().name << ": cannot read the script " << path << "\n";
            state = State::Failed;
            return false;
        }
        in = &file;
    }
    std::string text;
    char buffer[1 << 16];
    // The last block is usually short: read() then sets the fail bit, but gcount() still tells how
    // many bytes came, so they are kept. The loop may pass the limit by at most one buffer, which
    // is how the check below recognises a script that is too large.
    while (text.size() <= kMaxScriptBytes && in->read(buffer, sizeof buffer).gcount() > 0)
        text.append(buffer, static_cast<size_t>(in->gcount()));
    if (text.size() > kMaxScriptBytes) {
        err << GameIdentity::Current().name << ": the script "
            << (path == "-" ? std::string("on standard input") : path) << " is larger than "
            << (kMaxScriptBytes >> 20) << " MB; it is not run\n";
        state = State::Failed;
        return false;
    }
    return LoadText(text, path == "-" ? "stdin" : path);
}

// Replaces the current script and starts from its first command. On a syntax error the command
// list is emptied, so a partly read script cannot run.
bool Automation::LoadText(const std::string& text, const std::string& sourceName) {
    source = sourceName;
    std::string error;
    int line = 0;
    if (!AutomationScript::Parse(text, commands, line, error)) {
        err << source << ":" << line << ": " << error << "\n";
        err.flush();
        state = State::Failed;
        commands.clear();
        return false;
    }
    next = 0;
    progress = {};
    state = State::Running;
    // BeforeFrame holds the first command back until the frame count has passed this value.
    startFrame = Time::frameCount();
    return true;
}

// Tells whether the game may stop now without cutting the script short. With 5 commands and a tap
// as the last one, next is 4 and 4 + 1 == 5. With the tap followed by a final wait-quit, next is 3
// and 3 + 2 == 5. The command must already be settling, that is, its input has been sent in full.
bool Automation::OnlySettling() const {
    if (state != State::Running || !progress.settling)
        return false;
    // The last command, or the one before a closing wait-quit (a tap on a
    // quit button ends the program in the frame it lands).
    return next + 1 == commands.size() ||
           (next + 2 == commands.size() && commands.back().name == "wait-quit");
}

// To be called when the game has stopped by itself. A script that was only settling has finished
// well, and its state is set without End because the program is already quitting. In other cases
// End asks for the quit again, this time with the exit code of a failure.
void Automation::ProgramStopped() {
    if (state != State::Running)
        return;
    if (OnlySettling()) {
        state = State::Finished;
        return;
    }
    err << source << ":" << CurrentLine() << ": the program stopped before the script ended\n";
    err.flush();
    End(State::Failed);
}

int Automation::CurrentLine() const {
    // After the last command there is no line to name, so 0 is answered instead of reading past
    // the list.
    return next < commands.size() ? commands[next].line : 0;
}

void Automation::Print(const std::string& line) {
    out << line << "\n";
    // Flushed line by line, so that a program reading the output sees each answer at once and
    // nothing printed is lost if the game ends abruptly.
    out.flush();
}

// Keeps the sentence for BeforeFrame, which adds source, line and command name. Returning the
// status lets a handler fail in one statement.
Automation::Status Automation::Fail(std::string sentence) {
    failure = std::move(sentence);
    return Status::Fail;
}

// Guards waits on game time, which would never end while time stands still. It counts consecutive
// calls with an unchanged time, and any movement starts the count again. On true it has already
// filled in `failure`, so callers return Status::Fail directly.
bool Automation::TimeStands() {
    Progress& p = progress;
    if (Time::time() == p.seenTime) {
        if (++p.stillFrames >= kStillFramesLimit) {
            failure = fmt::format("game time has not moved for {} frames (is the time scale 0?)",
                                  kStillFramesLimit);
            return true;
        }
    } else {
        p.seenTime = Time::time();
        p.stillFrames = 0;
    }
    return false;
}

void Automation::End(State how) {
    // The state is set first, so that ExitCode() is evaluated with the outcome already in place.
    state = how;
    Application::Quit(ExitCode());
}

// Returns true when a frame should be run and the script continued after it, false when the script
// is over. Commands that finish at once share a frame: an expect-text followed by a log both run
// before the next frame is stepped.
bool Automation::BeforeFrame() {
    if (state != State::Running)
        return false;
    const Clock::time_point now = Clock::now();
    // The first call has no earlier one to measure from, so timing starts with the second.
    if (framesTimed++ > 0) {
        const double ms = std::chrono::duration<double, std::milli>(now - lastFrame).count();
        ++framesSinceTiming;
        if (ms > longestMs) {
            longestMs = ms;
            longestAt = Time::frameCount();
        }
    }
    lastFrame = now;
    // The first frame brings the first scene in.
    if (Time::frameCount() <= startFrame)
        return true;
    while (next < commands.size()) {
        const AutomationCommand& cmd = commands[next];
        Status s = Run(cmd);
        if (s == Status::Wait)
            return true;
        if (s == Status::Fail) {
            err << source << ":" << cmd.line << ": " << cmd.name << ": " << failure << "\n";
            err.flush();
            End(State::Failed);
            return false;
        }
        ++next;
        // Must be cleared before the next command runs; with a leftover `begun`, that command
        // would skip its own set-up.
        progress = {};
        // The quit command ends the script from inside Run. Without this check the commands after
        // it would still be carried out.
        if (state != State::Running)
            return false; // quit
    }
    End(State::Finished);
    return false;
}

// Drives the frames itself at a fixed 1/60 s, so a run does not depend on the speed of the
// machine. With maxFrames 100, 100 frames are stepped; if the script then still wants another, it
// fails.
void Automation::RunToEnd(long long maxFrames) {
    long long frames = 0;
    // A quit left over from an earlier run (tests run several) is not this one's.
    const bool quittingBefore = Application::IsQuitting();
    while (BeforeFrame()) {
        if (++frames > maxFrames) {
            err << source << ":" << CurrentLine() << ": the script did not end within " << maxFrames
                << " frames\n";
            End(State::Failed);
            return;
        }
        FrameLoop::Step(1.0 / 60.0);
        // Checked right after the step, before the script gets another turn, so that a tap which
        // quits the game is still settling when ProgramStopped judges it.
        if (Application::IsQuitting() && !quittingBefore) {
            ProgramStopped();
            return;
        }
    }
}

// Answers the first active match, in the order in which the path yields them. On failure `why`
// tells an object that does not exist from one that is only inactive.
GameObject* Automation::ActiveObject(const std::string& path, std::string& why) const {
    std::vector<GameObject*> found = Matches(path);
    for (GameObject* o : found)
        if (o->activeInHierarchy())
            return o;
    why = found.empty() ? fmt::format("no object matches {}", path)
                        : fmt::format("{} is inactive", path);
    return nullptr;
}

std::optional<Vector2> Automation::CentreOf(const std::string& path, std::string& why) const {
    GameObject* o = ActiveObject(path, why);
    if (o == nullptr)
        return std::nullopt;
    std::optional<Vector2> p = AutomationProbe::ScreenCentre(*o);
    if (!p) {
        why = fmt::format("{} is not on the screen (no canvas or camera shows it)", path);
        return std::nullopt;
    }
    const float w = static_cast<float>(Input::screenWidth());
    const float h = static_cast<float>(Input::screenHeight());
    // The right and bottom edges are already outside: in a picture 1920 wide, 1919 passes and 1920
    // does not. Without a known screen size the test is skipped.
    if (w > 0 && h > 0 && (p->x < 0 || p->y < 0 || p->x >= w || p->y >= h)) {
        why = fmt::format("{} is outside the picture (its centre is at {:.0f}, {:.0f})", path, p->x,
                          p->y);
        return std::nullopt;
    }
    return p;
}

// Builds one line such as: Title (active) [A, B] "Hello" sprite=logo. The parts after the name and
// state appear only if the object has them.
std::string Automation::Describe(const GameObject& o) const {
    std::string line =
        fmt::format("{} ({})", o.name, o.activeInHierarchy() ? "active" : "inactive");
    std::string types;
    for (const Component* c : o.GetComponents<Component>()) {
        if (!types.empty())
            types += ", ";
        types += c->TypeName();
    }
    if (!types.empty())
        line += " [" + types + "]";
    if (auto text = AutomationProbe::Text(o))
        line += " \"" + OneLine(*text) + "\"";
    if (auto sprite = AutomationProbe::SpriteName(o))
        line += " sprite=" + *sprite;
    if (auto sound = AutomationProbe::Sound(o))
        line += " sound=" + *sound;
    return line;
}

// Prints the object before its children, indented by two spaces a level. Children being destroyed
// are left out, but the object passed in is not checked; that is up to the caller.
void Automation::PrintTree(const GameObject& o, int depth) {
    Print(std::string(static_cast<size_t>(depth) * 2, ' ') + Describe(o));
    for (int i = 0; i < o.childCount(); ++i)
        if (GameObject* c = o.GetChild(i); c && !c->IsDestroying())
            PrintTree(*c, depth + 1);
}

// One gesture spread over several calls, with `step` as its position: 1 once the pointer is down,
// rising during a drag, -1 after the release. A tap takes three calls: down, up, done. A drag over
// 10 frames takes 13: down, ten moves, up, done. Everything that can fail in the set-up is checked
// before the pointer goes down, so such a failure leaves no button held.
Automation::Status Automation::RunPointer(const AutomationCommand& cmd) {
    Progress& p = progress;
    const std::string& name = cmd.name;
    if (!p.begun) {
        p.begun = true;
        std::string why;
        std::optional<Vector2> at;
        if (name == "tap-at") {
            const double x = NumberArg(cmd.args[0]), y = NumberArg(cmd.args[1]);
            // Zero is inside and the full width or height is outside, as for the screen bounds in
            // CentreOf.
            if (x < 0 || y < 0 || x >= Input::referenceWidth() || y >= Input::referenceHeight())
                return Fail(fmt::format("{} {} is outside the {}x{} reference picture", cmd.args[0],
                                        cmd.args[1], Input::referenceWidth(),
                                        Input::referenceHeight()));
            at = Input::ReferenceToScreen({static_cast<float>(x), static_cast<float>(y)});
        } else
            at = CentreOf(cmd.args[0], why);
        if (!at)
            return Fail(why);
        p.from = p.to = *at;
        if (name == "drag") {
            // ReferenceToScreen maps points, not distances. Subtracting the mapped origin removes
            // any offset of the picture within the window and leaves only the scaled movement.
            Vector2 origin = Input::ReferenceToScreen({0, 0});
            Vector2 delta = Input::ReferenceToScreen({static_cast<float>(NumberArg(cmd.args[1])),
                                                      static_cast<float>(NumberArg(cmd.args[2]))}) -
                            origin;
            p.to = p.from + delta;
            p.frames = cmd.args.size() > 3 ? FrameCount(cmd.args[3]) : kDefaultDragFrames;
        } else if (name == "drag-to") {
            // The target is located once, before the press; if it moves during the drag, the
            // pointer still goes to where it was.
            std::optional<Vector2> target = CentreOf(cmd.args[1], why);
            if (!target)
                return Fail(why);
            p.to = *target;
            p.frames = cmd.args.size() > 2 ? FrameCount(cmd.args[2]) : kDefaultDragFrames;
        }
        Input::InjectPointerMove(p.from);
        Input::InjectPointerDown(p.from);
        p.startTime = Time::time();
        p.step = 1;
        return Status::Wait;
    }
    const bool dragging = name == "drag" || name == "drag-to";
    // With 10 frames, t runs from 0.1 to 1.0, so the last move lands on the target and the release
    // follows a frame later. With 0 frames there is no move at all, and the pointer is released at
    // the target.
    if (dragging && p.step > 0 && p.step <= p.frames) {
        float t = static_cast<float>(p.step) / static_cast<float>(p.frames);
        Input::InjectPointerMove(Vector2::Lerp(p.from, p.to, t));
        ++p.step;
        return Status::Wait;
    }
    if (name == "press" && p.step == 1) {
        // While held, `step` stays at 1, so this test is repeated each frame. The small tolerance
        // keeps the rounding of summed frame times from adding an extra frame.
        if (Time::time() + 1e-9 < p.startTime + NumberArg(cmd.args[1]))
            return TimeStands() ? Status::Fail : Status::Wait;
    }
    if (p.step >= 0) {
        Input::InjectPointerUp(p.to);
        p.step = -1;
        // The release needs a frame to reach the game. During it the command counts as settling,
        // so a game that quits because of this tap does not fail the script.
        p.settling = true;
        return Status::Wait;
    }
    return Status::Done;
}

Automation::Status Automation::WaitFrames(const AutomationCommand& cmd) {
    Progress& p = progress;
    if (!p.begun) {
        p.begun = true;
        // Started at frame 100 with a count of 3, it is done once the frame count reaches 103; a
        // count of 0 is done at once. Since frames advance even when game time stands, TimeStands
        // is not needed here.
        p.untilFrame = Time::frameCount() + AutomationScript::Count(cmd.args[0]).value_or(0);
    }
    return Time::frameCount() >= p.untilFrame ? Status::Done : Status::Wait;
}

// The end is fixed on the first call and measured in game time, so a changed time scale shortens
// or stretches the real wait.
Automation::Status Automation::WaitSeconds(const AutomationCommand& cmd) {
    Progress& p = progress;
    if (!p.begun) {
        p.begun = true;
        p.untilTime = Time::time() + NumberArg(cmd.args[0]);
    }
    if (Time::time() + 1e-9 >= p.untilTime)
        return Status::Done;
    return TimeStands() ? Status::Fail : Status::Wait;
}

// Never answers Done: the wait succeeds only when the game stops and ProgramStopped finds the
// script settling. Reaching the time limit is the failure.
Automation::Status Automation::WaitQuit(const AutomationCommand& cmd) {
    Progress& p = progress;
    // The program stopping now ends the script well.
    p.settling = true;
    if (!p.begun) {
        p.begun = true;
        p.untilTime = Time::time() + NumberArg(cmd.args[0]);
    }
    if (Time::time() + 1e-9 >= p.untilTime)
        return Fail(fmt::format("the game still runs after {} s of game time", cmd.args[0]));
    return TimeStands() ? Status::Fail : Status::Wait;
}

Automation::Status Automation::WaitFor(double timeout, const std::function<bool()>& met,
                                       const std::string& waitingFor) {
    Progress& p = progress;
    if (!p.begun) {
        p.begun = true;
        p.untilTime = Time::time() + timeout;
    }
    // The condition is tested before the deadline, so one that becomes true in the very last frame
    // still passes, and a timeout of 0 still gets one test.
    if (met())
        return Status::Done;
    if (Time::time() + 1e-9 >= p.untilTime)
        return Fail(
            fmt::format("gave up after {} s of game time waiting for {}", timeout, waitingFor));
    return TimeStands() ? Status::Fail : Status::Wait;
}

Automation::Status Automation::WaitUntil(const AutomationCommand& cmd) {
    const std::vector<std::string>& a = cmd.args;
    const double timeout = a.size() > 2 ? NumberArg(a[2]) : kDefaultTimeout;
    const bool wantActive = a.size() < 2 || a[1] == "active";
    return WaitFor(
        timeout,
        [&] {
            int active = ActiveCount(Matches(a[0]));
            // Waiting for inactive is also met when nothing matches, so an object that has been
            // destroyed counts as gone.
            return wantActive ? active > 0 : active == 0;
        },
        fmt::format("{} to be {}", a[0], wantActive ? "active" : "inactive"));
}

Automation::Status Automation::WaitScene(const AutomationCommand& cmd) {
    const std::vector<std::string>& a = cmd.args;
    const double timeout = a.size() > 1 ? NumberArg(a[1]) : kDefaultTimeout;
    return WaitFor(
        timeout,
        [&] {
            // A scene that cannot be found yet is waited for like one still loading, so the
            // command may come before the load has been requested.
            Scene* s = SceneManager::GetSceneByName(a[0]);
            return s != nullptr && s->isLoaded();
        },
        fmt::format("the scene {} to load", a[0]));
}

// Shared by the commands that enter text. The first call sends it and waits a frame for the field
// to take it in; the second call finds `begun` set and is done.
Automation::Status Automation::IntoFocusedField(const std::function<void()>& send) {
    Progress& p = progress;
    if (p.begun)
        return Status::Done;
    p.begun = true;
    // Text goes to the focused field; without one it would vanish.
    if (!Input::textInputActive())
        return Fail("no input field has the keyboard focus (tap one first)");
    send();
    p.settling = true;
    return Status::Wait;
}

Automation::Status Automation::Type(const AutomationCommand& cmd) {
    return IntoFocusedField([&] { Input::InjectText(cmd.args[0]); });
}

Automation::Status Automation::Compose(const AutomationCommand& cmd) {
    auto number = [](const std::string& text) {
        // Limited before the narrowing to int, for the same reason as in FrameCount.
        return static_cast<int>(std::min<long long>(*AutomationScript::Count(text), 1 << 20));
    };
    return IntoFocusedField(
        [&] { Input::InjectComposition(cmd.args[2], number(cmd.args[0]), number(cmd.args[1])); });
}

Automation::Status Automation::Key(const AutomationCommand& cmd) {
    Progress& p = progress;
    if (p.begun)
        return Status::Done;
    p.begun = true;
    // An unknown key name fails in the same frame, before anything has to settle.
    if (!Input::InjectKey(cmd.args[0]))
        return Fail(fmt::format("there is no key named '{}' (SDL key names: Escape, "
                                "Return, Backspace, Left..., after modifiers: ctrl+z)",
                                cmd.args[0]));
    p.settling = true;
    return Status::Wait;
}

Automation::Status Automation::DropFile(const AutomationCommand& cmd) {
    // As if the player dropped the file onto the window: the path goes as
    // written (a relative one from the run's folder), checked by the game
    // like any drop.
    Progress& p = progress;
    if (p.begun)
        return Status::Done;
    p.begun = true;
    Input::InjectFileDrop(cmd.args[0]);
    p.settling = true;
    return Status::Wait;
}

Automation::Status Automation::Focus(const AutomationCommand& cmd) {
    // Any word but "gained" takes the focus away. The command is done at once, so the next one
    // runs in the same frame.
    Application::SetFocused(cmd.args[0] == "gained");
    return Status::Done;
}

Automation::Status Automation::CloseWindow(const AutomationCommand&) {
    Progress& p = progress;
    if (p.begun)
        return Status::Done;
    p.begun = true;
    // What the window backend does with the close button; the game may end
    // the run in this frame.
    Application::RequestClose();
    p.settling = true;
    return Status::Wait;
}

Automation::Status Automation::PauseOrResume(const AutomationCommand& cmd) {
    Application::SetPaused(cmd.name == "pause");
    return Status::Done;
}

Automation::Status Automation::ExpectScene(const AutomationCommand& cmd) {
    Scene* active = SceneManager::GetActiveScene();
    Scene* wanted = SceneManager::GetSceneByName(cmd.args[0]);
    // Without the null test, no active scene and an unknown name would both be null and compare as
    // equal.
    if (active != nullptr && active == wanted)
        return Status::Done;
    return Fail(fmt::format("the active scene is {}, not {}", active ? active->name() : "none",
                            cmd.args[0]));
}

// Serves expect-active and expect-inactive. A path with no match fails both, unlike wait-until,
// where a missing object counts as inactive. One active match among several is enough to make the
// path active.
Automation::Status Automation::ExpectActive(const AutomationCommand& cmd) {
    const std::string& path = cmd.args[0];
    std::vector<GameObject*> found = Matches(path);
    if (found.empty())
        return Fail(fmt::format("no object matches {}", path));
    const bool anyActive = ActiveCount(found) > 0;
    const bool wantActive = cmd.name == "expect-active";
    if (wantActive && !anyActive)
        return Fail(fmt::format("{} is inactive", path));
    if (!wantActive && anyActive)
        return Fail(fmt::format("{} is active", path));
    return Status::Done;
}

Automation::Status Automation::ExpectText(const AutomationCommand& cmd) {
    const std::vector<std::string>& a = cmd.args;
    std::vector<GameObject*> found = Matches(a[0]);
    if (found.empty())
        return Fail(fmt::format("no object matches {}", a[0]));
    // Prefers the first active match, the one a player could see, and falls back on the first
    // match when all are inactive.
    GameObject* o = found.front();
    for (GameObject* f : found)
        if (f->activeInHierarchy()) {
            o = f;
            break;
        }
    std::optional<std::string> text = AutomationProbe::ShownText(*o);
    if (!text)
        return Fail(fmt::format("{} shows no text (no label or input field)", a[0]));
    if (*text != a[1])
        return Fail(fmt::format("{} shows \"{}\", not \"{}\"", a[0], *text, a[1]));
    return Status::Done;
}

// Counts active objects only. No match is simply a count of 0, so expecting 0 is a way to check
// that nothing is showing.
Automation::Status Automation::ExpectCount(const AutomationCommand& cmd) {
    const std::vector<std::string>& a = cmd.args;
    const long long wanted = AutomationScript::Count(a[1]).value_or(0);
    const int active = ActiveCount(Matches(a[0]));
    if (active == wanted)
        return Status::Done;
    return Fail(fmt::format("{} active object{} match{} {}, not {}", active, active == 1 ? "" : "s",
                            active == 1 ? "es" : "", a[0], wanted));
}

Automation::Status Automation::PrintScenes(const AutomationCommand&) {
    for (Scene* s : SceneManager::LoadedScenes())
        if (s != nullptr)
            Print(s->name());
    return Status::Done;
}

Automation::Status Automation::Tree(const AutomationCommand& cmd) {
    if (cmd.args.empty()) {
        for (Scene* s : SceneManager::LoadedScenes())
            if (s != nullptr)
                for (GameObject* root : s->GetRootGameObjects())
                    if (root && !root->IsDestroying())
                        PrintTree(*root, 0);
        return Status::Done;
    }
    std::vector<GameObject*> found = Matches(cmd.args[0]);
    if (found.empty())
        return Fail(fmt::format("no object matches {}", cmd.args[0]));
    // Each match starts at depth 0. If an object and one of its descendants both match, the
    // descendant is printed twice.
    for (GameObject* o : found)
        PrintTree(*o, 0);
    return Status::Done;
}

Automation::Status Automation::PrefsGet(const AutomationCommand& cmd) {
    // An absent key is a failure here, while store-get prints an empty line for an absent value.
    std::optional<std::string> v = PreferenceText(cmd.args[0]);
    if (!v)
        return Fail(fmt::format("there is no preference named '{}'", cmd.args[0]));
    Print(*v);
    return Status::Done;
}

Automation::Status Automation::StoreGet(const AutomationCommand& cmd) {
    const StoreReader& reader = StoreReaderSlot();
    if (!reader)
        return Fail("this program has no player store to read");
    // An absent value prints an empty line, so a script can compare it.
    std::optional<std::string> v = reader(cmd.args[0]);
    Print(v.value_or(""));
    return Status::Done;
}

Automation::Status Automation::TakeScreenshot(const AutomationCommand& cmd) {
    if (!SaveScreenshot(cmd.args[0]))
        return Fail(fmt::format("could not save the picture to {} (see the log)", cmd.args[0]));
    return Status::Done;
}

Automation::Status Automation::PrintLog(const AutomationCommand& cmd) {
    Print(cmd.args[0]);
    return Status::Done;
}

Automation::Status Automation::PrintTiming(const AutomationCommand&) {
    // Wall clock, for benchmarks that run the real program: whatever the
    // frame clock says, the longest real frame since the last `timing`.
    const double wall = std::chrono::duration<double, std::milli>(Clock::now() - made).count();
    Print(fmt::format("timing wall_ms={:.1f} frames={} longest_frame_ms={:.2f} at_frame={}", wall,
                      framesSinceTiming, longestMs, longestAt));
    longestMs = 0;
    longestAt = 0;
    framesSinceTiming = 0;
    return Status::Done;
}

Automation::Status Automation::QuitScript(const AutomationCommand&) {
    // End moves the state out of Running. BeforeFrame notices that after this Done and runs none
    // of the commands that follow.
    End(State::Finished);
    return Status::Done;
}

// One handler per command of AutomationScript's table; a command the script
// reader accepts but no handler runs fails the AutomationTest that compares
// the two tables.
const std::map<std::string, Automation::Handler, std::less<>>& Automation::Handlers() {
    // Names that share a handler are told apart inside it by cmd.name, so adding a name to an
    // existing handler also means checking its branches.
    static const std::map<std::string, Handler, std::less<>> handlers = {
        {"wait-frames", &Automation::WaitFrames},
        {"wait-seconds", &Automation::WaitSeconds},
        {"wait-quit", &Automation::WaitQuit},
        {"wait-until", &Automation::WaitUntil},
        {"wait-scene", &Automation::WaitScene},
        {"tap", &Automation::RunPointer},
        {"tap-at", &Automation::RunPointer},
        {"press", &Automation::RunPointer},
        {"drag", &Automation::RunPointer},
        {"drag-to", &Automation::RunPointer},
        {"type", &Automation::Type},
        {"compose", &Automation::Compose},
        {"key", &Automation::Key},
        {"focus", &Automation::Focus},
        {"drop", &Automation::DropFile},
        {"close", &Automation::CloseWindow},
        {"pause", &Automation::PauseOrResume},
        {"resume", &Automation::PauseOrResume},
        {"expect-scene", &Automation::ExpectScene},
        {"expect-active", &Automation::ExpectActive},
        {"expect-inactive", &Automation::ExpectActive},
        {"expect-text", &Automation::ExpectText},
        {"expect-count", &Automation::ExpectCount},
        {"scene", &Automation::PrintScenes},
        {"tree", &Automation::Tree},
        {"prefs-get", &Automation::PrefsGet},
        {"store-get", &Automation::StoreGet},
        {"screenshot", &Automation::TakeScreenshot},
        {"log", &Automation::PrintLog},
        {"timing", &Automation::PrintTiming},
        {"quit", &Automation::QuitScript},
    };
    return handlers;
}

bool Automation::Handles(const std::string& command) {
    return Handlers().count(command) > 0;
}

// Called again each frame for a command that waits, so the handler is looked up anew each time and
// must keep its memory in `progress`.
Automation::Status Automation::Run(const AutomationCommand& cmd) {
    auto it = Handlers().find(cmd.name);
    if (it == Handlers().end())
        return Fail("this command is not known to the driver");
    return (this->*(it->second))(cmd);
}

} // namespace engine

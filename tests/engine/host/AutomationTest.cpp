/*
 * Runs small automation scripts against a menu scene built in code and compares exit codes,
 * printed output and error sentences with what is expected. Most tests go through the fixture's
 * Run, which loads a script, drives frames until it ends, checks that the program was told to quit
 * with the driver's exit code, and then clears that quit so the same test can run another script.
 * Two behaviours play the game's side: one opens a popup and answers pause and focus events, the
 * other quits on Escape. Output, errors and heard events collect in fixture members. The last test
 * needs no scene and compares the reader's command names with the driver's handlers.
 */
#include "engine/host/Automation.h"
#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/host/AutomationPath.h"
#include "engine/input/Input.h"
#include "support/EngineTest.h"

#include <cstdio>
#include <sstream>

using namespace engine;

namespace {

// Shows the popup after half a second of game time, like a menu that opens
// a dialog by itself; hears the app's pause and focus events.
class MenuDirector : public Behaviour {
    WENDLE_COMPONENT(MenuDirector)
public:
    // Filled in by the scene's builder after AddComponent, so Update tests it for null before use.
    GameObject* popup = nullptr;
    // Points at the fixture's string. It must be set before a pause or focus event arrives,
    // because both handlers write through it unchecked.
    std::string* heard = nullptr;
    // Polls game time, not real time, so a script's waits and the time scale decide when the popup
    // opens. The activeSelf test makes SetActive run only while the popup is still closed.
    void Update() override {
        if (Time::time() >= 0.5 && popup && !popup->activeSelf())
            popup->SetActive(true);
    }
    void OnApplicationPause(bool paused) override {
        *heard += paused ? "pause;" : "resume;";
        // Only resuming loads "Game"; pausing alone leaves the menu in place. The pause test uses
        // this as a visible effect that a script can wait for.
        if (!paused)
            SceneManager::LoadScene("Game");
    }
    void OnApplicationFocus(bool focused) override { *heard += focused ? "gained;" : "lost;"; }
};

// Quits the program when Escape is pressed, like a game's quit key.
class Marker : public Behaviour {
    WENDLE_COMPONENT(Marker)
public:
    // The game quits with code 0 here; whether the script then passes depends on whether it has
    // commands left to run.
    void Update() override {
        if (Input::GetKeyDown(SDLK_ESCAPE))
            Application::Quit(0);
    }
};

} // namespace

// A menu scene of plain objects:
//   Canvas / Title, Buttons / Btn Btn Btn(inactive), Popup(inactive) / Close
//   Director [MenuDirector, Marker]
// and an empty "Game" scene.
class AutomationTest : public testing_support::EngineTest {
protected:
    // The store reader is static, so it is cleared here as well as in TearDown, and the input
    // state is reset so no key carries over. Both scenes are registered before the menu is loaded
    // by name.
    void SetUp() override {
        EngineTest::SetUp();
        Input::Install();
        Input::Reset();
        Automation::SetStoreReader(nullptr);
        // The builder captures the fixture to hand out the address of heard, so the scene may only
        // send events while the fixture is alive.
        SceneManager::RegisterScene("Menu", 0, [this](Scene& scene) {
            GameObject* canvas = GameObject::CreateIn(scene, "Canvas");
            GameObject::Create("Title", canvas);
            GameObject* buttons = GameObject::Create("Buttons", canvas);
            GameObject::Create("Btn", buttons);
            GameObject::Create("Btn", buttons);
            // Three siblings share one name, and only the last is inactive. That separates
            // commands that count active objects (2) from paths that match every object (3).
            GameObject::Create("Btn", buttons)->SetActive(false);
            GameObject* popup = GameObject::Create("Popup", canvas);
            GameObject::Create("Close", popup);
            // Only Popup's own flag is cleared. Close is never switched off itself, yet the tree
            // shows it as inactive because its parent is.
            popup->SetActive(false);
            GameObject* director = GameObject::CreateIn(scene, "Director");
            auto* d = director->AddComponent<MenuDirector>();
            d->popup = popup;
            d->heard = &heard;
            director->AddComponent<Marker>();
        });
        SceneManager::RegisterScene("Game", 1,
                                    [](Scene& scene) { GameObject::CreateIn(scene, "Board"); });
        // The objects arrive with the next frame, so a test that looks at them without running a
        // script has to step the frame loop first.
        SceneManager::LoadScene("Menu");
    }
    // Store reader, pause and focus belong to the whole program, not to this fixture, so they are
    // put back to their normal values before the base class tears down.
    void TearDown() override {
        Automation::SetStoreReader(nullptr);
        Application::SetPaused(false);
        Application::SetFocused(true);
        EngineTest::TearDown();
    }

    // Runs a script to its end; answers its exit code.
    int Run(const std::string& script) {
        // Clearing both streams first lets a test compare the whole text of its latest run, even
        // after several runs.
        out.str("");
        err.str("");
        Automation driver(out, err);
        // A script that does not load gives 2, which keeps it apart from a command that failed
        // while running, which gives 1.
        if (!driver.LoadText(script, "menu.txt"))
            return 2;
        driver.RunToEnd(10000);
        EXPECT_TRUE(Application::IsQuitting()) << "the end of a script quits the program";
        EXPECT_EQ(Application::ExitCode(), driver.ExitCode());
        // This must come after the two checks above, which read the quit state. Without it the
        // next Run in the same test would begin with the program already quitting.
        Application::ResetQuit();
        return driver.ExitCode();
    }

    std::ostringstream out, err;
    // Grows over the whole test: Run clears the streams but not this string.
    std::string heard;
};

// Indexes count from zero, so Btn[1] is the second button and Btn[2] the inactive third. The scene
// check accepts "menu" for "Menu", while object names must match exactly. The wait allows 2 s for
// a popup that opens at 0.5 s, and Close becomes active along with its parent.
TEST_F(AutomationTest, APassingScriptChecksTheSceneAndExitsZero) {
    const char* script = R"(# the menu opens with its buttons
wait-scene Menu
expect-scene menu
expect-active Canvas/Title
expect-inactive Canvas/Popup
expect-count //Btn 2
expect-count Canvas/Buttons/* 2
expect-active Canvas/Buttons/Btn[1]
expect-inactive Canvas/Buttons/Btn[2]

# the popup opens by itself after half a second
wait-until Canvas/Popup active 2
expect-active //Close
log "popup open"
)";
    EXPECT_EQ(Run(script), 0) << err.str();
    EXPECT_EQ(out.str(), "popup open\n");
    EXPECT_EQ(err.str(), "");
}

// The second command starts its indentation again at the object it names, so Buttons stands at the
// left edge there but two spaces in under Canvas. Components are listed in the order they were
// added.
TEST_F(AutomationTest, TreePrintsEveryObjectIndentedWithStateAndComponents) {
    ASSERT_EQ(Run("tree\ntree Canvas/Buttons\n"), 0) << err.str();
    EXPECT_EQ(out.str(), "Canvas (active)\n"
                         "  Title (active)\n"
                         "  Buttons (active)\n"
                         "    Btn (active)\n"
                         "    Btn (active)\n"
                         "    Btn (inactive)\n"
                         "  Popup (inactive)\n"
                         "    Close (inactive)\n"
                         "Director (active) [MenuDirector, Marker]\n"
                         "Buttons (active)\n"
                         "  Btn (active)\n"
                         "  Btn (active)\n"
                         "  Btn (inactive)\n");
}

TEST_F(AutomationTest, PathsPickNamesWildcardsSiblingsAndAnyDepth) {
    // Brings in the menu that SetUp asked for; without this frame there would be no objects to
    // match.
    FrameLoop::Step(1.0 / 60);
    struct Case {
        const char* path;
        std::vector<std::string> found; // full paths, in scene order
    };
    // An index picks among the siblings that match its name or wildcard, so *[1] under Canvas is
    // Buttons. An index past the end, such as Btn[3], finds nothing but is still a valid path.
    const Case cases[] = {
        {"Canvas/Title", {"Canvas/Title"}},
        {"/Canvas/Title", {"Canvas/Title"}},
        {"Canvas/*", {"Canvas/Title", "Canvas/Buttons", "Canvas/Popup"}},
        {"Canvas/Buttons/Btn", {"Canvas/Buttons/Btn", "Canvas/Buttons/Btn", "Canvas/Buttons/Btn"}},
        {"Canvas/Buttons/Btn[0]", {"Canvas/Buttons/Btn"}},
        {"Canvas/Buttons/Btn[3]", {}},
        {"Canvas/*[1]", {"Canvas/Buttons"}},
        {"//Close", {"Canvas/Popup/Close"}},
        {"//Popup/Close", {"Canvas/Popup/Close"}},
        {"//*/Close", {"Canvas/Popup/Close"}},
        {"Title", {}},        // not a root
        {"Canvas/title", {}}, // names match exactly
        {"*", {"Canvas", "Director"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        AutomationPath path;
        std::string why;
        ASSERT_TRUE(AutomationPath::Parse(c.path, path, why)) << why;
        std::vector<std::string> found;
        // Match returns inactive objects too, which is why all three buttons and the closed
        // popup's child appear.
        for (GameObject* o : path.Match())
            found.push_back(o->Path());
        EXPECT_EQ(found, c.found);
    }
    // the third button is the inactive one
    AutomationPath third;
    std::string why;
    ASSERT_TRUE(AutomationPath::Parse("Canvas/Buttons/Btn[2]", third, why));
    // The three buttons have the same full path, so the active flag is what tells them apart.
    // Using at(0) makes an empty result throw instead of reading past the end.
    EXPECT_FALSE(third.Match().at(0)->activeSelf());

    // Paths that cannot be parsed have to give a reason as well, since a script's error message
    // depends on it.
    for (const char* bad : {"", "//", "Canvas//Title", "Btn[x]", "Btn[]", "[2]", "a/"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(AutomationPath::Parse(bad, third, why));
        EXPECT_FALSE(why.empty());
    }
}

TEST_F(AutomationTest, AFailingCommandExitsNonZeroNamingItsLine) {
    struct Case {
        const char* lastLine;
        const char* sentence;
    };
    // These lines are well formed and fail only when they run. The popup case needs the popup
    // still closed, so it stands before the waits that use up game time. Tap positions count from
    // 0, so 1242 is already outside a picture 1242 wide.
    const Case cases[] = {
        {"expect-scene Game", "menu.txt:3: expect-scene: the active scene is Menu, not Game"},
        {"expect-active Canvas/Popup", "menu.txt:3: expect-active: Canvas/Popup is inactive"},
        {"expect-inactive Canvas/Title", "menu.txt:3: expect-inactive: Canvas/Title is active"},
        {"expect-active Canvas/Nope", "menu.txt:3: expect-active: no object matches Canvas/Nope"},
        {"expect-count //Btn 3", "menu.txt:3: expect-count: 2 active objects match //Btn, not 3"},
        {"wait-until Canvas/Nope 0.25",
         "menu.txt:3: wait-until: gave up after 0.25 s of game time waiting for Canvas/Nope to "
         "be active"},
        {"wait-scene Game 1", "waiting for the scene Game to load"},
        {"prefs-get nothing.here", "there is no preference named 'nothing.here'"},
        {"store-get coins", "store-get: this program has no player store to read"},
        {"key NoSuchKey", "key: there is no key named 'NoSuchKey'"},
        {"type hello", "type: no input field has the keyboard focus (tap one first)"},
        {"tap-at 1242 10", "tap-at: 1242 10 is outside the 1242x2208 reference picture"},
        {"tap-at 5 -1", "tap-at: 5 -1 is outside the 1242x2208 reference picture"},
        {"tap Canvas/Buttons/Btn[2]", "tap: Canvas/Buttons/Btn[2] is inactive"},
        {"tree Canvas/Missing", "tree: no object matches Canvas/Missing"},
        {"screenshot /proc/no/such/dir/x.png", "screenshot: could not save the picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastLine);
        std::string script =
            std::string("log first\n# a comment line\n") + c.lastLine + "\nlog never\n";
        EXPECT_EQ(Run(script), 1);
        EXPECT_NE(err.str().find(c.sentence), std::string::npos) << err.str();
        EXPECT_EQ(out.str(), "first\n") << "nothing after the failing line runs";
        // Builds the menu afresh for the next case, and the step brings it in before the next
        // script starts.
        SceneManager::LoadScene("Menu");
        FrameLoop::Step(1.0 / 60);
    }
}

TEST_F(AutomationTest, ABadLineIsRefusedBeforeAnythingRuns) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"log a\ntapp Canvas", "menu.txt:2: there is no command 'tapp'"},
        {"wait-frames", "menu.txt:1: wait-frames wants: wait-frames N"},
        {"wait-frames -3", "menu.txt:1: wait-frames: '-3' is not a whole number"},
        {"wait-seconds soon", "'soon' is not a number of seconds"},
        {"\n\ntap-at 10", "menu.txt:3: tap-at wants: tap-at NUMBER NUMBER"},
        {"focus maybe", "'maybe' should be lost or gained"},
        {"wait-until Canvas sometimes", "'sometimes' should be active or inactive"},
        {"expect-text \"Canvas/Title", "menu.txt:1: a quoted argument is not closed"},
        {"tap Canvas//Title", "has an empty name between slashes"},
        {"expect-count //Btn 2 3", "expect-count wants: expect-count PATH N"},
        {"quit now", "quit wants: quit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        out.str("");
        err.str("");
        // The driver is built directly because Run would turn a refused script into a bare 2, and
        // here LoadText and BeforeFrame are checked themselves.
        Automation driver(out, err);
        EXPECT_FALSE(driver.LoadText(c.script, "menu.txt"));
        EXPECT_NE(err.str().find(c.error), std::string::npos) << err.str();
        EXPECT_EQ(out.str(), "");
        // With no script loaded the driver has nothing to go on with, so it answers false at once.
        EXPECT_FALSE(driver.BeforeFrame());
    }
}

TEST_F(AutomationTest, TextArgumentsKeepSpacesQuotesAndHashes) {
    // Unquoted text loses the spaces at its ends but keeps those inside. A hash starts a comment
    // only after a space, so a#b stays whole, and inside quotes it is plain text. In the third
    // line the script itself holds \" for each inner quote.
    EXPECT_EQ(Run("log   two  spaces   inside  # comment\n"
                  "log \"quoted # not a comment\"\n"
                  "log \"say \\\"hi\\\"\"\n"
                  "log a#b\n"),
              0)
        << err.str();
    EXPECT_EQ(out.str(), "two  spaces   inside\n"
                         "quoted # not a comment\n"
                         "say \"hi\"\n"
                         "a#b\n");
}

TEST_F(AutomationTest, WindowsLineEndsAndAByteOrderMarkAreRead) {
    // Left in place, the mark would become part of the first command's name and a carriage return
    // part of the scene's name. The text after the mark must not begin with a hex digit, or C++
    // would read that letter as part of the \xBF escape.
    EXPECT_EQ(Run("\xEF\xBB\xBFlog one\r\nexpect-scene Menu\r\nlog two\r\n"), 0) << err.str();
    EXPECT_EQ(out.str(), "one\ntwo\n");
}

TEST_F(AutomationTest, PrefsAndTheStoreArePrintedOnePerLine) {
    // One value of each stored type, and a zero, which must print as 0 and not count as absent.
    Prefs::SetInt("sound.bgm", 0);
    Prefs::SetFloat("volume", 0.25f);
    Prefs::SetString("lang", "ko");
    Prefs::SetInt("big", -7);
    // A key the reader does not know prints an empty line and the script goes on, unlike
    // prefs-get, where a missing name is a failure.
    Automation::SetStoreReader([](const std::string& key) -> std::optional<std::string> {
        if (key == "coins")
            return std::string("120");
        return std::nullopt;
    });
    EXPECT_EQ(Run("prefs-get sound.bgm\nprefs-get volume\nprefs-get lang\nprefs-get big\n"
                  "store-get coins\n"),
              0)
        << err.str();
    EXPECT_EQ(out.str(), "0\n0.25\nko\n-7\n120\n");
    // an absent value is an empty line
    EXPECT_EQ(Run("store-get gems\nlog after\n"), 0);
    EXPECT_EQ(out.str(), "\nafter\n");
}

TEST_F(AutomationTest, WaitsCountFramesAndGameTime) {
    // Frames are compared with a starting value, since the counter is not assumed to begin at
    // zero.
    const long long start = Time::frameCount();
    ASSERT_EQ(Run("wait-frames 10\n"), 0);
    // one frame brings the scene in, then ten
    EXPECT_EQ(Time::frameCount() - start, 11);

    // game time runs at half speed: one game second is 120 frames
    Time::SetTimeScale(0.5f);
    // Both baselines are taken after the first run and after the scale changes, so only the second
    // script is measured.
    const long long before = Time::frameCount();
    const double gameBefore = Time::time();
    ASSERT_EQ(Run("wait-seconds 1\n"), 0);
    // (plus the half-speed frame the script starts after)
    EXPECT_NEAR(Time::time() - gameBefore, 1.0 + 0.5 / 60, 1e-6);
    // 120 frames of 1/120 s of game time make the second waited for, plus the one frame before the
    // script starts.
    EXPECT_EQ(Time::frameCount() - before, 121);
}

// `timing` reports real time for benchmarks of the real program: the frames
// since the last report, and the wall clock only grows.
TEST_F(AutomationTest, TimingCountsTheFramesSinceTheLastReport) {
    // The last two reports follow each other with no wait between them, so they fall in the same
    // frame and the third one counts 0.
    ASSERT_EQ(Run("wait-frames 4\ntiming\nwait-frames 2\ntiming\ntiming\n"), 0) << err.str();
    std::istringstream lines(out.str());
    std::vector<long long> frames;
    std::vector<double> walls;
    for (std::string line; std::getline(lines, line);) {
        // Starting at -1 keeps a field that was not read from looking like a real zero.
        double wall = -1, longest = -1;
        long long n = -1, at = -1;
        ASSERT_EQ(std::sscanf(line.c_str(),
                              "timing wall_ms=%lf frames=%lld longest_frame_ms=%lf at_frame=%lld",
                              &wall, &n, &longest, &at),
                  4)
            << line;
        EXPECT_GE(longest, 0);
        frames.push_back(n);
        walls.push_back(wall);
    }
    // the first report counts the scene's first frame and the four waited
    EXPECT_EQ(frames, (std::vector<long long>{5, 2, 0}));
    ASSERT_EQ(walls.size(), 3u);
    // Equal values are allowed because two reports in one frame may show the same wall time.
    EXPECT_LE(walls[0], walls[1]);
    EXPECT_LE(walls[1], walls[2]);
}

TEST_F(AutomationTest, WaitsOnGameTimeFailWhenTimeStandsStill) {
    // With a scale of 0 a limit in game seconds can never run out, so the driver counts frames in
    // which time stood still. Its 600 come well before Run's 10000, so the message is about game
    // time and not about the frame limit.
    Time::SetTimeScale(0);
    const char* cases[][2] = {
        {"wait-seconds 1", "menu.txt:2: wait-seconds: game time has not moved for 600 frames"},
        {"wait-until Canvas/Nope 5", "menu.txt:2: wait-until: game time has not moved"},
        {"wait-scene Game", "menu.txt:2: wait-scene: game time has not moved"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c[0]);
        EXPECT_EQ(Run(std::string("log start\n") + c[0] + "\n"), 1);
        EXPECT_NE(err.str().find(c[1]), std::string::npos) << err.str();
    }
    Time::SetTimeScale(1);
}

TEST_F(AutomationTest, PauseResumeAndFocusReachBehaviours) {
    // resuming makes the director load the game scene
    ASSERT_EQ(Run("wait-frames 1\nfocus lost\nfocus gained\npause\nresume\n"
                  "wait-scene Game\nexpect-scene Game\nscene\n"),
              0)
        << err.str();
    // The director goes away with the menu when "Game" loads, but the string lives in the fixture
    // and can still be read. The whole text is compared, so an event out of order or sent twice
    // would show.
    EXPECT_EQ(heard, "lost;gained;pause;resume;");
    EXPECT_EQ(out.str(), "Game\n");
}

TEST_F(AutomationTest, QuitEndsTheScriptEarlyWithSuccess) {
    // The scene check after quit would fail if it ran, so an exit code of 0 shows that it was
    // skipped.
    EXPECT_EQ(Run("log before\nquit\nexpect-scene Nowhere\n"), 0);
    EXPECT_EQ(out.str(), "before\n");
}

TEST_F(AutomationTest, TheGameQuittingEndsAScriptOnlyOnItsLastCommand) {
    // the script's last act makes the game quit: that is its end
    EXPECT_EQ(Run("log bye\nkey Escape\n"), 0) << err.str();
    EXPECT_EQ(err.str(), "");

    // with work left, the game quitting is a failure naming where it stood
    EXPECT_EQ(Run("key Escape\nlog never\n"), 1);
    EXPECT_EQ(err.str(), "menu.txt:1: the program stopped before the script ended\n");
    EXPECT_EQ(out.str(), "");
}

TEST_F(AutomationTest, WaitQuitExpectsTheGameToEndTheRunItself) {
    const struct {
        const char* script;
        int exitCode;
        const char* error;
    } cases[] = {
        // the key before it ends the game: both are done
        {"key Escape\nwait-quit 2\n", 0, ""},
        // the game ends the run while it waits
        {"wait-frames 1\nwait-quit 2\n", 1,
         "menu.txt:2: wait-quit: the game still runs after 2 s of game time\n"},
        // only as the last command
        {"key Escape\nwait-quit 2\nlog never\n", 1,
         "menu.txt:1: the program stopped before the script ended\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(Run(c.script), c.exitCode);
        EXPECT_EQ(err.str(), c.error);
    }
}

TEST_F(AutomationTest, CloseIsTheWindowsCloseButton) {
    // the game asks instead of ending: the script goes on
    int asked = 0;
    // Returning true means the game has dealt with the request, so the program keeps running. The
    // handler holds a reference to a local counter and must be removed before this test returns,
    // which the later call with an empty handler does.
    Application::SetCloseRequestHandler([&] {
        ++asked;
        return true;
    });
    EXPECT_EQ(Run("close\nwait-frames 2\nclose\nlog still here\n"), 0) << err.str();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(out.str(), "still here\n");
    // nothing asks: the run ends, which is the script's end when it is the last command
    Application::SetCloseRequestHandler({});
    EXPECT_EQ(Run("log bye\nclose\n"), 0) << err.str();
    // The same close with a command after it leaves the script unfinished, so it counts as a
    // failure.
    EXPECT_EQ(Run("close\nlog never\n"), 1);
    EXPECT_EQ(err.str(), "menu.txt:1: the program stopped before the script ended\n");
}

TEST_F(AutomationTest, AScriptThatNeverEndsFailsAfterTheFrameLimit) {
    out.str("");
    err.str("");
    // Run always allows 10000 frames, so this test drives the script itself: a wait of 500 frames
    // cannot finish within a limit of 100.
    Automation driver(out, err);
    ASSERT_TRUE(driver.LoadText("wait-frames 500\n", "long.txt"));
    driver.RunToEnd(100);
    EXPECT_TRUE(driver.Failed());
    EXPECT_NE(err.str().find("long.txt:1: the script did not end within 100 frames"),
              std::string::npos);
}

// Every command the script reader accepts has a handler in the driver: a new
// command added to the reader's table alone fails here instead of at the first
// script that uses it.
TEST(AutomationTableTest, TheDriverHandlesExactlyTheCommandsScriptsMayUse) {
    const std::vector<std::string> names = AutomationScript::CommandNames();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names)
        EXPECT_TRUE(Automation::Handles(name)) << name << " has no handler";
    // Guards against a Handles that answers true to every name, which would make the loop above
    // meaningless.
    EXPECT_FALSE(Automation::Handles("no-such-command"));
}

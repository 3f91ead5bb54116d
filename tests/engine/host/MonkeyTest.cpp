/*
 * Runs the seeded monkey on a tiny scene and checks its exit code, its trace and its failure
 * reports. The scene's listeners count presses in the shared Board, which the tests read after
 * Run. Each turn of Run goes in a fixed order: the monkey queues events, the backend pumps them,
 * the loop steps one frame. The scene builder also registers the popup with EventSystem, and that
 * registration has to be removed by id, in TearDown and before a reload.
 */
#include "engine/host/Monkey.h"
#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/host/DisplayBackend.h"
#include "engine/input/Input.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/GameTest.h"

#include <memory>
#include <sstream>

using namespace engine;

namespace {

// A screen with one button that opens a blocking popup; the popup's own
// button closes it, unless the test makes it a popup nothing closes.
struct Board {
    int opened = 0;
    // Counts presses even when closable is false and the popup stays open.
    int closeTaps = 0;
    // Read at each press, so a test can change it after the scene is built.
    bool closable = true;
    int blockingId = 0;
    GameObject* popup = nullptr;
};

GameObject* ButtonAt(GameObject* parent, const char* name, Vector2 centre, Vector2 size) {
    GameObject* o = GameObject::Create(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
    o->AddComponent<Image>();
    o->AddComponent<Button>();
    return o;
}

} // namespace

// The monkey on a tiny game: its events go through SDL's queue and the
// headless backend into the same input a window gives.
class MonkeyTest : public testing_support::HeadlessBackendTest {
protected:
    void SetUp() override {
        HeadlessBackendTest::SetUp();
        if (HasFatalFailure())
            return;
        // The listeners outlive SetUp, so they copy this pointer to the member; a reference to the
        // local would dangle.
        Board* b = &board;
        SceneManager::RegisterScene("Board", 0, [b](Scene& scene) {
            GameObject* canvasObject = GameObject::CreateIn(scene, "Canvas");
            canvasObject->AddComponent<Canvas>()->UpdateRootRect();
            GameObject* open = ButtonAt(canvasObject, "OpenBtn", {0, -600}, {600, 300});
            GameObject* popupCanvas = GameObject::CreateIn(scene, "PopupCanvas");
            auto* canvas = popupCanvas->AddComponent<Canvas>();
            canvas->SetSortOrder(50);
            canvas->UpdateRootRect();
            GameObject* popup = GameObject::Create("Popup", popupCanvas);
            popup->AddComponent<RectTransform>()->StretchToParent();
            popup->AddComponent<Image>();
            // CloseBtn spans y -100 to 100 and OpenBtn -750 to -450, so no single point lies on
            // both.
            GameObject* close = ButtonAt(popup, "CloseBtn", {0, 0}, {400, 200});
            popup->SetActive(false);
            b->popup = popup;
            b->blockingId = EventSystem::AddBlockingScreen(popup);
            open->GetComponent<Button>()->onClick.AddListener([b] {
                ++b->opened;
                b->popup->SetActive(true);
            });
            close->GetComponent<Button>()->onClick.AddListener([b] {
                ++b->closeTaps;
                if (b->closable)
                    b->popup->SetActive(false);
            });
        });
        SceneManager::LoadScene("Board");
        FrameLoop::Step(1.0 / 60.0);
        Application::ResetQuit();
    }
    void TearDown() override {
        EventSystem::RemoveBlockingScreen(board.blockingId);
        HeadlessBackendTest::TearDown();
    }

    // The host's loop: the monkey's events, the backend, one frame.
    int Run(long long events, uint64_t seed, bool trace = false) {
        out.str("");
        err.str("");
        Application::ResetQuit();
        Monkey monkey({events, seed, trace, true}, out, err);
        // The cap ends a run that neither finishes nor quits; 200000 frames are about 55 minutes
        // of game time.
        for (int frame = 0; frame < 200000 && !Application::IsQuitting(); ++frame) {
            if (!monkey.BeforeFrame())
                break;
            // Pumped before the step, so the frame sees the events queued just above it.
            backend->PumpEvents();
            FrameLoop::Step(1.0 / 60.0);
        }
        return monkey.Finish();
    }

    Board board;
    std::ostringstream out, err;
};

TEST_F(MonkeyTest, ItPlaysThroughPopupsAndEndsClean) {
    EXPECT_EQ(Run(600, 3), 0) << err.str();
    // it found the buttons in the live tree and pressed them many times
    EXPECT_GT(board.opened, 5);
    EXPECT_GT(board.closeTaps, 5);
    EXPECT_NE(out.str().find("600 events in"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("blocking screens: Popup"), std::string::npos) << out.str();
    EXPECT_EQ(err.str(), "");
}

TEST_F(MonkeyTest, TheSameSeedSendsTheSameEvents) {
    const int width = Input::screenWidth(), height = Input::screenHeight();
    ASSERT_EQ(Run(150, 11, true), 0) << err.str();
    const std::string first = out.str();
    const int opened = board.opened;
    // The reload below registers a new popup and overwrites blockingId, so the old registration
    // goes while its id is still known.
    EventSystem::RemoveBlockingScreen(board.blockingId);
    // the window as it was at the first start (the monkey resized it)
    ASSERT_TRUE(RenderDevice::ResizePicture(width, height));
    Input::SetScreenSize(width, height);
    SceneManager::LoadScene("Board");
    FrameLoop::Step(1.0 / 60.0);
    board.opened = 0;
    ASSERT_EQ(Run(150, 11, true), 0) << err.str();
    EXPECT_EQ(board.opened, opened);
    // the events from the first tap on (frame numbers differ by the reload)
    auto events = [](std::string text) {
        // Kept lines have the form "monkey: #1 ...: tap". The first ": " follows monkey, the
        // search goes on two characters later, and what comes after the second ": " is kept; lines
        // with another beginning are dropped.
        std::string kept;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            if (auto at = line.find(": "); line.rfind("monkey: #", 0) == 0 && at != line.npos)
                kept += line.substr(line.find(": ", at + 2) + 2) + "\n";
        return kept;
    };
    // Without this, two empty texts would compare equal and the test would pass on nothing.
    EXPECT_FALSE(events(first).empty());
    EXPECT_EQ(events(first), events(out.str()));
}

TEST_F(MonkeyTest, APopupThatNothingClosesIsReportedWithTheLastEvents) {
    board.closable = false;
    EXPECT_EQ(Run(5000, 3), 1);
    EXPECT_GT(board.opened, 0);
    // CloseBtn is the popup's one target, and with closable false its listener leaves the popup
    // open.
    EXPECT_NE(err.str().find("//PopupCanvas/Popup stays on top: neither Esc nor any of its 1 "
                             "targets: //PopupCanvas/Popup/CloseBtn closes it"),
              std::string::npos)
        << err.str();
    // The seed passed to Run is in the report, so the same run can be repeated.
    EXPECT_NE(err.str().find("(seed 3)"), std::string::npos) << err.str();
    EXPECT_NE(out.str().find("FAILED"), std::string::npos) << out.str();
}

TEST_F(MonkeyTest, AnErrorInTheLogStopsTheRun) {
    GameObject* open = FindObject("Canvas/OpenBtn");
    ASSERT_NE(open, nullptr);
    // This listener is added to the one from SetUp, so it logs nothing until the monkey first
    // presses OpenBtn.
    open->GetComponent<Button>()->onClick.AddListener(
        [] { Log::Error("[Board.Open] the board is broken"); });
    EXPECT_EQ(Run(5000, 3), 1);
    EXPECT_NE(err.str().find("the log has an error: Error: [Board.Open] the board is broken"),
              std::string::npos)
        << err.str();
    // it stopped at once, not after all its events
    EXPECT_EQ(out.str().find("5000 events"), std::string::npos) << out.str();
}

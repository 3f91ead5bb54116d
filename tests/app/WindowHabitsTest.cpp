// The desktop window's habits on the real scenes: the close button asks the
// settings' quit question over whatever screen is up (the consent popup,
// the update notice, the age check, the title), the question hears the taps
// there, and "no" leaves the screen as it was; F11 on the title, the editor
// and the studio reaches the platform's window service.
#include "app/WindowHabits.h"
#include "engine/core/Application.h"
#include "engine/core/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "platform/window/FakeGameWindow.h"
#include "title/TitleSceneFixture.h"
#include "ui/PopUpLayout.h"
#include "ui/PopUpMgr.h"
#include "userdata/core/User.h"

using namespace engine;

class WindowHabitsTest : public TitleSceneTest {
protected:
    void SetUp() override {
        TitleSceneTest::SetUp();
        auto fake = std::make_unique<platform::FakeGameWindow>();
        window = fake.get();
        platform::GameWindow::SetInstance(std::move(fake));
        WindowHabits::Install();
        Application::ResetQuit();
    }
    void TearDown() override {
        WindowHabits::Uninstall();
        platform::GameWindow::SetInstance(nullptr);
        Application::ResetQuit();
        TitleSceneTest::TearDown();
    }

    static PopUpBaseCanvas* Question() {
        return PopUpMgr::Instance()->GetPopUpBaseCanvas(PopUpType::yes_or_no);
    }
    // Steps frames until the object on the path is shown (at most 10 s).
    static bool WaitFor(const std::string& path) {
        for (int i = 0; i < 600 && !Shown(path); ++i)
            FrameLoop::Step(1.0 / 60);
        return Shown(path);
    }

    platform::FakeGameWindow* window = nullptr;
};

TEST_F(WindowHabitsTest, ClosingTheWindowAsksOverEveryScreenOfAFirstStart) {
    OpenTitle();
    struct Screen {
        const char* shown;               // what is up when the window is closed
        std::vector<std::string> answer; // the taps that take the player on
    } screens[] = {
        {"//Permission/Base/Popup/ContentBg/AllAgreeBtn",
         {"//Permission/Base/Popup/ContentBg/AllAgreeBtn"}},
        {"//UpdateNoticeCanvas/ContentBg/OkBtn", {"//UpdateNoticeCanvas/ContentBg/OkBtn"}},
        {"//CheckAgeCanvas/ContentBg/OkBtn",
         {"//CheckAgeCanvas/ContentBg/UpBtn", "//CheckAgeCanvas/ContentBg/OkBtn",
          "//AgreeAgeTermCanvas/ContentBg/YesBtn"}},
        {"//TitleCanvas/StartBtn/StudioOpenBtn", {}},
    };
    for (const Screen& s : screens) {
        ASSERT_TRUE(WaitFor(s.shown)) << s.shown;
        FrameLoop::StepFrames(20);
        Application::RequestClose();
        FrameLoop::StepFrames(20);
        PopUpBaseCanvas* question = Question();
        ASSERT_TRUE(question->IsShown()) << s.shown;
        EXPECT_FALSE(Application::IsQuitting());
        // drawn on top, so it is the one the player sees and taps
        EXPECT_EQ(EventSystem::TopBlockingScreen(), &question->gameObject()) << s.shown;
        GameObject* no = question->gameObject().Find("ContentBg/NoBtn");
        ASSERT_NE(no, nullptr);
        Rect r = no->GetComponent<RectTransform>()->ScreenRect();
        GameObject* hit = EventSystem::RaycastTop({r.x + r.width / 2, r.y + r.height / 2});
        ASSERT_NE(hit, nullptr) << s.shown;
        bool onNo = false;
        for (GameObject* g = hit; g != nullptr && !onNo; g = g->parent())
            onNo = g == no;
        EXPECT_TRUE(onNo) << s.shown << ": the tap lands on " << hit->name;

        ASSERT_TRUE(TapPath("//YesOrNoPopUpCanvas/ContentBg/NoBtn"));
        FrameLoop::StepFrames(20);
        EXPECT_FALSE(question->IsShown()) << s.shown;
        EXPECT_FALSE(Application::IsQuitting()) << s.shown;
        EXPECT_TRUE(Shown(s.shown)) << s.shown;
        // the yes/no popup is back in its own place for the game's other questions
        EXPECT_EQ(question->gameObject().GetComponent<Canvas>()->sortOrder(),
                  PopUpLayout::kPopUpSortOrder);
        for (const std::string& tap : s.answer) {
            FrameLoop::StepFrames(20);
            ASSERT_TRUE(TapPath(tap)) << tap;
        }
    }
    // and yes ends the game cleanly
    Application::RequestClose();
    FrameLoop::StepFrames(20);
    ASSERT_TRUE(TapPath("//YesOrNoPopUpCanvas/ContentBg/YesBtn"));
    EXPECT_TRUE(Application::IsQuitting());
    EXPECT_EQ(Application::ExitCode(), 0);
    EXPECT_FALSE(Vantorra::Core::User::IsDirty());
}

TEST_F(WindowHabitsTest, F11OnEveryScreenGoesToTheWindow) {
    ConsentGiven();
    AgePassed();
    NoticeSeen(Application::version());
    OpenTitle();
    int toggles = 0;
    for (const char* scene : {"Title", "Custom", "Studio"}) {
        if (std::string(scene) != "Title") {
            ASSERT_TRUE(SceneManager::LoadScene(scene));
        }
        FrameLoop::StepFrames(30);
        for (bool fullscreen : {true, false}) {
            // what the host does with the player's F11
            Application::RequestFullscreenToggle();
            EXPECT_EQ(window->toggles, ++toggles) << scene;
            EXPECT_EQ(window->IsFullscreen(), fullscreen) << scene;
        }
    }
    // once the run ends, the window service hears nothing more
    WindowHabits::Uninstall();
    Application::RequestFullscreenToggle();
    EXPECT_EQ(window->toggles, toggles);
}

// The next start opens the window the way the player left it; a window that
// could not change leaves the choice as it was.
TEST_F(WindowHabitsTest, TheFullscreenChoiceIsKeptForTheNextStart) {
    struct Case {
        int presses;
        bool refused; // the system refuses to change the window
        bool fullscreenNextStart;
    } cases[] = {
        {0, false, false}, {1, false, true}, {2, false, false}, {3, false, true}, {1, true, false},
    };
    for (const Case& c : cases) {
        Prefs::DeleteKey(WindowHabits::kFullscreenKey);
        auto first = std::make_unique<platform::FakeGameWindow>();
        first->refuse = c.refused;
        platform::GameWindow::SetInstance(std::move(first));
        for (int i = 0; i < c.presses; ++i)
            Application::RequestFullscreenToggle();
        Prefs::Save();
        Prefs::Reload();

        // the next run's window starts windowed
        auto next = std::make_unique<platform::FakeGameWindow>();
        platform::FakeGameWindow* opened = next.get();
        platform::GameWindow::SetInstance(std::move(next));
        WindowHabits::RestoreFullscreen();
        EXPECT_EQ(opened->IsFullscreen(), c.fullscreenNextStart)
            << c.presses << " presses, refused " << c.refused;
        EXPECT_LE(opened->toggles, 1);
    }
}

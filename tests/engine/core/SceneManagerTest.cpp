/*
 * Checks when scene loads and unloads take effect, which scenes and objects they end, and which
 * scene is active afterwards. A test registers scenes with builder functions, requests a change,
 * and steps a frame, because requests are carried out at one point in the frame loop and not
 * inside the call. The builders attach probes that write to the fixture's journal, so the order in
 * which old scenes end and new ones wake can be compared exactly.
 */
#include "Probe.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

using namespace engine;
using ::testing::ElementsAre;

class SceneManagerTest : public testing_support::EngineTest {
protected:
    std::vector<std::string> journal;

    // Registers a scene whose builder makes one root named after the scene
    // with a probe on it.
    void Register(const std::string& name, int index) {
        // The builder runs in a later frame, after Register has returned, so the name is captured
        // by value. It also uses the journal through this, so the fixture must outlive the
        // registration's use.
        SceneManager::RegisterScene(name, index, [this, name](Scene&) {
            GameObject* root = GameObject::Create(name + "Root");
            root->AddComponent<Probe>(&journal, name);
        });
    }
    static std::vector<std::string> LoadedNames() {
        std::vector<std::string> names;
        for (Scene* s : SceneManager::LoadedScenes())
            names.push_back(s->name());
        return names;
    }
};

TEST_F(SceneManagerTest, LoadIsAppliedAtTheSceneChangePointOfTheFrame) {
    Register("Title", 2);
    ASSERT_TRUE(SceneManager::LoadScene("Title"));
    EXPECT_EQ(SceneManager::GetSceneByName("Title"), nullptr) << "nothing changes before the frame";
    FrameLoop::Step(1.0 / 60);
    ASSERT_NE(SceneManager::GetSceneByName("Title"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Title");
    // There is no Start or Update yet: the scene change comes after the update phases, so the new
    // scene first takes part in the next frame.
    EXPECT_THAT(journal, ElementsAre("Title.Awake", "Title.OnEnable"));
}

TEST_F(SceneManagerTest, NamesMatchWithoutRegardToCase) {
    Register("Custom", 4);
    Register("fade", 5);
    const char* spellings[] = {"Custom", "custom", "CUSTOM"};
    for (const char* name : spellings) {
        EXPECT_TRUE(SceneManager::LoadScene(name)) << name;
        FrameLoop::Step(1.0 / 60);
        // The scene reports its name as registered, whatever spelling asked for it. Asking again
        // also replaces the open scene, so the list stays at one entry.
        EXPECT_EQ(LoadedNames(), std::vector<std::string>{"Custom"}) << name;
    }
    SceneManager::LoadScene("fade", LoadSceneMode::Additive);
    FrameLoop::Step(1.0 / 60);
    ASSERT_NE(SceneManager::UnloadSceneAsync("Fade"), nullptr);
    FrameLoop::Step(1.0 / 60);
    EXPECT_EQ(LoadedNames(), std::vector<std::string>{"Custom"});
}

TEST_F(SceneManagerTest, UnknownSceneIsLoggedAndChangesNothing) {
    Register("Title", 2);
    SceneManager::LoadScene("Title");
    // The first frame loads the scene and the second delivers its Start, so afterwards only Update
    // and LateUpdate are expected from it.
    FrameLoop::StepFrames(2);
    journal.clear();

    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_FALSE(SceneManager::LoadScene(42));
    // The three refusals answer at once, with false or a null operation, so a caller can tell
    // without waiting for a frame.
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    FrameLoop::Step(1.0 / 60);
    EXPECT_TRUE(LoggedError("'Nowhere' is not in the build"));
    EXPECT_TRUE(LoggedError("build index 42"));
    EXPECT_EQ(LoadedNames(), std::vector<std::string>{"Title"});
    for (const std::string& entry : journal)
        EXPECT_TRUE(entry == "Title.Update" || entry == "Title.LateUpdate")
            << entry << ": the open scene only went on updating";
}

TEST_F(SceneManagerTest, SingleLoadReplacesEverySceneAdditiveAddsOnTop) {
    Register("Studio", 3);
    Register("fade", 5);
    Register("Custom", 4);
    SceneManager::LoadScene("Studio");
    FrameLoop::Step(1.0 / 60);
    SceneManager::LoadScene("fade", LoadSceneMode::Additive);
    FrameLoop::Step(1.0 / 60);
    // The names come in load order.
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Studio", "fade"}));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Studio")
        << "an additive load keeps the active scene";

    journal.clear();
    SceneManager::LoadScene("Custom");
    FrameLoop::Step(1.0 / 60);
    EXPECT_EQ(LoadedNames(), std::vector<std::string>{"Custom"});
    // the old scenes play out their last frame, end last-loaded first, then Custom wakes
    EXPECT_THAT(journal, ElementsAre("fade.Start", "Studio.Update", "fade.Update",
                                     "Studio.LateUpdate", "fade.LateUpdate", "fade.OnDisable",
                                     "fade.OnDestroy", "Studio.OnDisable", "Studio.OnDestroy",
                                     "Custom.Awake", "Custom.OnEnable"));
}

TEST_F(SceneManagerTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
    Register("Title", 2);
    // Spreads the climb to 0.9 over three frames, 0.3 for each: 0.3, 0.6, 0.9.
    SceneManager::SetLoadFrames(3);
    auto op = SceneManager::LoadSceneAsync("Title");
    ASSERT_NE(op, nullptr);
    // Has to be set before the frame in which loading would finish, or the scene would be
    // activated there.
    op->allowSceneActivation = false;
    bool completed = false;
    op->OnCompleted([&](AsyncOperation&) { completed = true; });

    // progress grows over three frames, then holds at 0.9
    std::vector<float> progress;
    for (int i = 0; i < 6; ++i) {
        FrameLoop::Step(1.0 / 60);
        progress.push_back(op->progress());
    }
    EXPECT_NEAR(progress[0], 0.3f, 1e-5);
    EXPECT_NEAR(progress[1], 0.6f, 1e-5);
    for (int i = 2; i < 6; ++i)
        EXPECT_FLOAT_EQ(progress[i], 0.9f);
    EXPECT_FALSE(op->isDone());
    // At 0.9 the scene does not exist yet, so its builder's objects cannot be found or updated.
    EXPECT_EQ(SceneManager::GetSceneByName("Title"), nullptr);

    // allowed: activated at the next scene-change point
    op->allowSceneActivation = true;
    FrameLoop::Step(1.0 / 60);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_NE(SceneManager::GetSceneByName("Title"), nullptr);
}

TEST_F(SceneManagerTest, KeptAliveObjectsSurviveSingleLoads) {
    Register("Boot", 0);
    Register("Title", 2);
    SceneManager::LoadScene(0);
    FrameLoop::Step(1.0 / 60);
    // Created in the active scene, Boot, and moved out of it by DontDestroyOnLoad below; without
    // that move it would end together with Boot.
    GameObject* app = GameObject::Create("App");
    app->AddComponent<Probe>(&journal, "app");
    SceneManager::DontDestroyOnLoad(app);
    Ref<GameObject> appRef(app);

    // Delivers the Start calls of both probes, so they stay out of the list below.
    FrameLoop::Step(1.0 / 60);
    journal.clear();
    SceneManager::LoadScene("Title");
    FrameLoop::Step(1.0 / 60);
    EXPECT_NE(appRef, nullptr);
    EXPECT_EQ(app->scene(), SceneManager::DontDestroyScene());
    // app is updated like the rest of the frame but has no OnDisable or OnDestroy, and it does not
    // wake a second time.
    EXPECT_THAT(journal,
                ElementsAre("Boot.Update", "app.Update", "Boot.LateUpdate", "app.LateUpdate",
                            "Boot.OnDisable", "Boot.OnDestroy", "Title.Awake", "Title.OnEnable"));
    EXPECT_NE(FindObject("App"), nullptr);

    // cancelling moves it back into the active scene, where the next load ends it
    SceneManager::CancelDontDestroyOnLoad();
    SceneManager::LoadScene("Boot");
    FrameLoop::Step(1.0 / 60);
    EXPECT_EQ(appRef, nullptr);
}

TEST_F(SceneManagerTest, BuilderObjectsWakeOnlyAfterTheWholeSceneExists) {
    // Awake of the first object can already find the second one.
    GameObject* seenByAwake = nullptr;
    // Capturing by reference works here because the builder runs in the Step below, while these
    // locals are still alive.
    SceneManager::RegisterScene("Title", 2, [&](Scene&) {
        GameObject* first = GameObject::Create("First");
        auto* probe = first->AddComponent<Probe>(&journal, "first");
        // The action can still be set after AddComponent because Awake is held back while a
        // builder runs. On an active object outside a builder, Awake would already have happened.
        probe->onAwake = [&](Probe&) { seenByAwake = FindObject("Second"); };
        GameObject::Create("Second");
    });
    SceneManager::LoadScene("Title");
    FrameLoop::Step(1.0 / 60);
    EXPECT_NE(seenByAwake, nullptr);
}

TEST_F(SceneManagerTest, UnloadingTheActiveSceneActivatesAnotherLoadedScene) {
    Register("Studio", 3);
    Register("fade", 5);
    SceneManager::LoadScene("Studio");
    FrameLoop::Step(1.0 / 60);
    SceneManager::LoadScene("fade", LoadSceneMode::Additive);
    FrameLoop::Step(1.0 / 60);
    // The scene is named by pointer here and by text further down; after the next frame the
    // pointer must not be used, since its scene is unloaded.
    auto op = SceneManager::UnloadSceneAsync(SceneManager::GetSceneByName("Studio"));
    ASSERT_NE(op, nullptr);
    FrameLoop::Step(1.0 / 60);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "fade");
    // Studio is still registered but no longer loaded, so there is nothing to unload and the
    // answer is null with an error.
    EXPECT_EQ(SceneManager::UnloadSceneAsync("Studio"), nullptr);
    EXPECT_TRUE(LoggedError("'Studio' is not loaded"));
}

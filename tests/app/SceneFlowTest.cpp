/*
 * Steps a small set of registered scenes through loads and fades in simulated time and checks
 * which scenes are loaded at chosen moments. The fixture begins each of its tests in "Studio", and
 * a change goes through an overlay scene that covers the picture, swaps the main scenes and opens
 * again. The editor control and the timed loading screen are checked by the scene they end in. The
 * checks depend on elapsed time, so the stepped seconds are chosen to fall between the phases of
 * the fade. The render size calculation is a pure function and is tested without the fixture.
 */
#include "app/App.h"
#include "app/CameraResolution.h"
#include "app/FadeMgr.h"
#include "app/FadeScene.h"
#include "app/SceneNames.h"
#include "app/SceneUtil.h"
#include "app/StudioToCustomTween.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

using namespace engine;
using ::testing::ElementsAre;

namespace {
// The names keep the manager's order, so ElementsAre checks order as well as content: {"fade",
// "Custom"} means Studio has left and Custom came in after the overlay. The persistent scene is
// skipped because it is not one of the scenes being swapped.
std::vector<std::string> Loaded() {
    std::vector<std::string> names;
    for (Scene* s : SceneManager::LoadedScenes())
        if (s != SceneManager::DontDestroyScene())
            names.push_back(s->name());
    return names;
}
} // namespace

class SceneFlowTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FadeScene::ResetForTests();
        for (const char* name : {"Studio", "Custom"})
            SceneManager::RegisterScene(
                name, -1, [name](Scene&) { GameObject::Create(std::string(name) + "Root"); });
        // The overlay component has to come with the fade scene, since Overlay() finds it by
        // searching the loaded objects.
        SceneManager::RegisterScene(SceneNames::kFade, -1, [](Scene&) {
            GameObject::Create("FadeScene")->AddComponent<FadeScene>();
        });
        SceneManager::SetLoadFrames(1);
        SceneManager::LoadScene("Studio");
        FrameLoop::Step(1.0 / 60);
    }
    void TearDown() override {
        // A test may end in mid transition, as the ignored second change does, so running tweens
        // are dropped before the base fixture takes the world down.
        TweenManager::KillAll();
        EngineTest::TearDown();
    }
    // Null while no fade scene is loaded; a returned pointer is good only until the overlay's
    // scene is unloaded.
    FadeScene* Overlay() { return FindObjectOfType<FadeScene>(); }
};

TEST_F(SceneFlowTest, TheFadeTransitionSwapsScenesUnderTheOverlay) {
    ASSERT_TRUE(FadeScene::ChangeScene(SceneManager::GetActiveScene(), "Custom"));
    FrameLoop::Step(1.0 / 60);
    EXPECT_THAT(Loaded(), ElementsAre("Studio", "fade"));
    FadeScene* overlay = Overlay();
    ASSERT_NE(overlay, nullptr);

    // the studio is still there while the cover grows for 0.25 s
    FrameLoop::StepSeconds(0.2);
    // About 0.22 s after the start, just short of the 0.25 s cover.
    EXPECT_THAT(Loaded(), ElementsAre("Studio", "fade"));
    EXPECT_GT(overlay->xRatio(), FadeScene::kOpenX);
    EXPECT_LT(overlay->xRatio(), FadeScene::kCoverX);

    // covered: the scenes are swapped under it
    FrameLoop::StepSeconds(0.2);
    EXPECT_FLOAT_EQ(overlay->xRatio(), FadeScene::kCoverX);
    EXPECT_FLOAT_EQ(overlay->offset().y, FadeScene::kCoverOffY);
    EXPECT_NEAR(overlay->offset().x, FadeScene::kCoverOffX, 1e-5);
    EXPECT_THAT(Loaded(), ElementsAre("fade", "Custom"));

    // opened again and gone: one main scene, no overlay, Custom active
    FrameLoop::StepSeconds(0.6);
    // About 1.02 s in. The overlay pointer must not be used from here on, as its scene is gone.
    EXPECT_THAT(Loaded(), ElementsAre("Custom"));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Custom");
    EXPECT_FALSE(FadeScene::IsTransitionRunning());
}

TEST_F(SceneFlowTest, ASecondChangeDuringATransitionIsIgnored) {
    ASSERT_TRUE(FadeScene::ChangeScene(SceneManager::GetActiveScene(), "Custom"));
    // Asked again before any frame has run, so the running state must already be set inside the
    // first call.
    EXPECT_FALSE(FadeScene::ChangeScene(SceneManager::GetActiveScene(), "Custom"));
    FrameLoop::StepSeconds(0.1);
    EXPECT_FALSE(FadeScene::ChangeScene(SceneManager::GetActiveScene(), "Custom"));
    FrameLoop::StepSeconds(1.2);
    EXPECT_THAT(Loaded(), ElementsAre("Custom")) << "one editor, no overlay left";
    EXPECT_TRUE(CountLogged(LogType::Warning, "a transition is running"));
    // and afterwards transitions work again
    EXPECT_TRUE(FadeScene::ChangeScene(SceneManager::GetActiveScene(), "Studio"));
}

TEST_F(SceneFlowTest, AnUnknownTargetChangesNothing) {
    EXPECT_FALSE(FadeScene::ChangeScene(SceneManager::GetActiveScene(), "Nowhere"));
    // A second passes to show that the refused change does not start late either.
    FrameLoop::StepSeconds(1.0);
    EXPECT_THAT(Loaded(), ElementsAre("Studio"));
    EXPECT_TRUE(LoggedError("'Nowhere' is not in the build"));
}

TEST_F(SceneFlowTest, LoadingCompletelyKeepsOnlyTheApplicationObject) {
    Vantorra::Core::App::ResetStatics();
    GameObject* app = GameObject::Create("App");
    app->AddComponent<Vantorra::Core::App>();
    SceneManager::DontDestroyOnLoad(app);
    GameObject* other = GameObject::Create("KeptToo");
    SceneManager::DontDestroyOnLoad(other);
    // These handles compare equal to null once their object is destroyed, which the raw pointers
    // would not.
    Ref<GameObject> appRef(app), otherRef(other);
    Vantorra::Util::SceneUtil::LoadSceneCompletely("Custom");
    FrameLoop::Step(1.0 / 60);
    EXPECT_NE(appRef, nullptr);
    EXPECT_EQ(otherRef, nullptr);
    EXPECT_THAT(Loaded(), ElementsAre("Custom"));
    // The App object outlives scene loads, so the world is reset by hand before the statics are
    // cleared for the next test.
    FrameLoop::ResetWorld();
    Vantorra::Core::App::ResetStatics();
}

// The render width is 1242 and the height follows the screen's shape: 1080x2340 gives 1242 * 2340
// / 1080 = 2691. A screen narrower than 9:16 gets bars above and below, a wider one at the sides:
// 1536x2048 is 0.75 wide to high, so the viewport takes 0.5625 / 0.75 = 0.75 of the width and
// starts at 0.125.
TEST(CameraResolutionTest, ScreensGetTheirRenderSizeAndA916Viewport) {
    struct Case {
        int w, h;
        int resW, resH;
        Rect viewport;
    };
    const Case cases[] = {
        {1080, 2340, 1242, 2691, {0, (1 - 0.4615385f / 0.5625f) / 2, 1, 0.4615385f / 0.5625f}},
        {1536, 2048, 1242, 1656, {0.125f, 0, 0.75f, 1}},
        {1242, 2208, 1242, 2208, {0, 0, 1, 1}},
        {800, 800, 1242, 1242, {(1 - 0.5625f) / 2, 0, 0.5625f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        auto r = CameraResolution::Compute(c.w, c.h);
        EXPECT_EQ(r.width, c.resW);
        EXPECT_EQ(r.height, c.resH);
        EXPECT_NEAR(r.viewport.x, c.viewport.x, 1e-4);
        EXPECT_NEAR(r.viewport.y, c.viewport.y, 1e-4);
        EXPECT_NEAR(r.viewport.width, c.viewport.width, 1e-4);
        EXPECT_NEAR(r.viewport.height, c.viewport.height, 1e-4);
    }
}

TEST_F(SceneFlowTest, AStudioControlOpensTheEditorThroughTheTransition) {
    GameObject* control = GameObject::Create("ToCustom");
    auto* tween = control->AddComponent<StudioToCustomTween>();
    tween->ToCustom();
    tween->ToCustom(); // a double tap
    FrameLoop::StepSeconds(1.2);
    EXPECT_THAT(Loaded(), ElementsAre("Custom"));
}

TEST_F(SceneFlowTest, TheTimedLoadingScreenOpensTheStudioAfterThreeSeconds) {
    // The fixture starts in Studio, so the test moves away first; otherwise arriving there would
    // prove nothing.
    SceneManager::LoadScene("Custom");
    FrameLoop::Step(1.0 / 60);
    // fewer than ten pictures: a draw past the list keeps the image's own picture
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        Random::InitState(seed);
        int expectedPick = Random::Range(0, 10);
        // Seeding again with the same value makes the component draw the number just read into
        // expectedPick, as long as nothing else draws in between.
        Random::InitState(seed);
        GameObject* screen = GameObject::Create("Loading");
        auto* image = screen->AddComponent<Image>();
        auto mgr = std::make_unique<FadeMgr>();
        auto pixel = Texture::FromPixels(PixelBuffer(1, 1));
        auto own = Sprite::Create(pixel, {0, 0, 1, 1}, {0.5f, 0.5f}, 100, {}, "own");
        auto first = Sprite::Create(pixel, {0, 0, 1, 1}, {0.5f, 0.5f}, 100, {}, "first");
        auto second = Sprite::Create(pixel, {0, 0, 1, 1}, {0.5f, 0.5f}, 100, {}, "second");
        image->SetSprite(own);
        mgr->randomFadeImage = {first, second};
        mgr->loadingImg = image;
        // The component is filled before it is attached, so the pictures and the image are in
        // place for whatever runs on attaching.
        screen->AddComponent(std::move(mgr));
        FrameLoop::Step(1.0 / 60);
        // The list holds two pictures, so a draw of 2 or more leaves the image's own one.
        const char* expected = expectedPick == 0 ? "first" : expectedPick == 1 ? "second" : "own";
        EXPECT_EQ(image->sprite()->name(), expected);
        Destroy(screen);
        FrameLoop::Step(1.0 / 60);
    }
    // The rounds above last only two frames each, so the three seconds are measured on a fresh
    // screen: 2.9 s is still too early, 3.1 s is past it.
    GameObject::Create("Loading")->AddComponent<FadeMgr>();
    FrameLoop::StepSeconds(2.9);
    EXPECT_THAT(Loaded(), ElementsAre("Custom"));
    FrameLoop::StepSeconds(0.2);
    EXPECT_THAT(Loaded(), ElementsAre("Studio"));
}

// The title and the editor on screens of every shape: phones tall and short,
// a tablet, a landscape desktop window. The whole 9:16 picture is shown
// with bars beside it, every button lies inside it where a tap reaches it,
// and round art stays round.
#include "app/ScreenShape.h"
#include "app/CameraResolution.h"
#include "dressup/CustomSceneFixture.h"
#include "title/TitleScene.h"

using namespace engine;
using namespace screen_shape;

class ScreenShapeTest : public CustomSceneTest {
protected:
    void SetUp() override {
        CustomSceneTest::SetUp();
        SceneManager::RegisterScene("Title", 2, BuildTitleScene);
        CameraResolution::FitEveryScene();
    }
    void TearDown() override {
        CustomSceneTest::TearDown();
        UseScreen({621, 1104});
    }
};

// The editor (the doll drawn by the camera under the interface) and the
// title (a canvas over the camera's colour), at every screen size.
TEST_F(ScreenShapeTest, TheTitleAndTheEditorAreWholeAndReachableOnEveryScreen) {
    const struct {
        const char* scene;
        bool worldShows; // whether the camera's world shows beside the interface
    } scenes[] = {{"Custom", true},
                  {"Title", false}}; // the title's first start asks for consent, which stays up
    StartApp(0);
    for (const auto& scene : scenes) {
        DiscShares sceneShares;
        for (ScreenSize s : kSizes) {
            SCOPED_TRACE(std::string(scene.scene) + " at " + Name(s));
            UseScreen(s);
            ASSERT_TRUE(SceneManager::LoadScene(scene.scene));
            FrameLoop::StepFrames(5);
            Camera* camera = Camera::main();
            ASSERT_NE(camera, nullptr);
            EXPECT_NE(camera->gameObject().GetComponent<CameraResolution>(), nullptr);
            Rect stage = Stage();
            ExpectWholeAndLetterboxed(s, stage);
            ExpectButtonsReachable(stage);
            ExpectRoundArtStaysRound(stage, scene.worldShows, sceneShares);
        }
    }
}

// A window resized while a scene runs: the picture follows at once.
TEST_F(ScreenShapeTest, AResizedPictureKeepsTheWholeGameInView) {
    StartApp(0);
    UseScreen({621, 1104});
    ASSERT_TRUE(SceneManager::LoadScene("Custom"));
    FrameLoop::StepFrames(5);
    for (ScreenSize s : {ScreenSize{1600, 900}, ScreenSize{500, 1300}, ScreenSize{900, 900}}) {
        SCOPED_TRACE(Name(s));
        ASSERT_TRUE(RenderDevice::ResizePicture(s.w, s.h));
        Input::SetScreenSize(s.w, s.h);
        FrameLoop::StepFrames(2);
        Rect stage = Stage();
        ExpectWholeAndLetterboxed(s, stage);
        ExpectButtonsReachable(stage);
    }
}

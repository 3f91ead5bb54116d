// The studio on screens of every shape: the whole 9:16 picture with bars
// beside it, every button of the screen inside it where a tap reaches it,
// round art round; on the first visit the entry notice's buttons too.
#include "StudioSceneFixture.h"
#include "app/CameraResolution.h"
#include "app/ScreenShape.h"
#include "studio/StudioEnterCanvas.h"

using namespace engine;
using namespace screen_shape;

class StudioScreenShapeTest : public StudioSceneTest {
protected:
    void SetUp() override {
        StudioSceneTest::SetUp();
        CameraResolution::FitEveryScene();
    }
    void TearDown() override {
        StudioSceneTest::TearDown();
        UseScreen({621, 1104});
    }
};

TEST_F(StudioScreenShapeTest, TheStudioIsWholeAndReachableOnEveryScreen) {
    DiscShares shares;
    for (ScreenSize s : kSizes) {
        SCOPED_TRACE("studio at " + Name(s));
        UseScreen(s);
        // the first visit: the entry notice is up, and its buttons answer
        noticeSeen = false;
        LocalLoader::Instance().SetBool(StudioEnterCanvas::kIsNeverSeeKey, false);
        LocalLoader::Instance().SetBool(StudioEnterCanvas::kIsCloseKey, false);
        Open();
        GameObject* notice = FindObject("StudioEnterCanvas");
        ASSERT_NE(notice, nullptr);
        ASSERT_TRUE(notice->activeInHierarchy());
        Rect stageRect = Stage();
        ExpectWholeAndLetterboxed(s, stageRect);
        ExpectButtonsReachable(stageRect, notice);
        // later visits: the studio screen itself
        noticeSeen = true;
        Open();
        stageRect = Stage();
        ExpectWholeAndLetterboxed(s, stageRect);
        ExpectButtonsReachable(stageRect);
        ExpectRoundArtStaysRound(stageRect, false, shares);
    }
}

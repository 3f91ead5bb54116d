// The title left alone on a first start (the consent popup up over it, the
// mouse resting on it): its doll is dressed again every 1.5 s and nothing
// else moves, so each dressing draws one frame, and only the doll's part of
// the picture; the frames between draw nothing and do not walk the UI.
#include "engine/core/Time.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "title/TitleCharMgr.h"
#include "title/TitleSceneFixture.h"

using namespace engine;

class TitleIdleTest : public TitleSceneTest {};

TEST_F(TitleIdleTest, EachRedressDrawsOneFrameOfTheDollsPartAndNothingElseDraws) {
    OpenTitle();
    GameObject* panel = FindPath("//TitleCharRandomPanel");
    ASSERT_NE(panel, nullptr);
    auto* doll = panel->GetComponent<TitleCharMgr>();
    ASSERT_NE(doll, nullptr);
    // the popups come in and the thumbnails are made
    FrameLoop::StepSeconds(4);
    ASSERT_TRUE(Shown("//Permission/Base/Popup/ContentBg/AllAgreeBtn"))
        << "the consent popup is up on a first start";

    Input::InjectPointerMove({300, 700});
    FrameLoop::StepFrames(2);

    const long long picture =
        static_cast<long long>(RenderDevice::width()) * RenderDevice::height();
    const int dressedBefore = doll->dressCount();
    int drawn = 0;
    bool dressedLastFrame = false;
    for (int frame = 0; frame < 3 * 90; ++frame) {
        const int dressings = doll->dressCount();
        const uint64_t frames = RenderSystem::drawnFrames();
        const uint64_t walks = EventSystem::treeWalks();
        FrameLoop::Step(1.0 / 60);
        const bool dressed = doll->dressCount() != dressings;
        const bool drew = RenderSystem::drawnFrames() != frames;
        EXPECT_EQ(drew, dressed) << "frame " << frame << " at " << Time::time() << " s";
        // a dressing changes the UI after this frame's input, so the next
        // frame looks at it again
        if (!dressed && !dressedLastFrame) {
            EXPECT_EQ(EventSystem::treeWalks(), walks) << "frame " << frame;
        }
        dressedLastFrame = dressed;
        if (drew) {
            ++drawn;
            // the doll stands in about a sixth of the picture
            EXPECT_LT(RenderSystem::lastRedrawnPixels(), picture / 4) << "frame " << frame;
            EXPECT_GT(RenderSystem::lastRedrawnPixels(), 0) << "frame " << frame;
        }
    }
    EXPECT_EQ(doll->dressCount() - dressedBefore, 3);
    EXPECT_EQ(drawn, 3);
}

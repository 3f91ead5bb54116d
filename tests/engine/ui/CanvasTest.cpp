#include "UiTestScene.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

using CanvasTest = UiTestScene;

TEST_F(CanvasTest, AStillCanvasDrawsNoFrameAndRastersNoText) {
    // fifty panels with a label each, and the pointer resting over them
    std::vector<Text*> labels;
    for (int i = 0; i < 50; ++i) {
        Image* panel = Panel("Widget", {-500.0f + (i % 10) * 110, 900.0f - (i / 10) * 110},
                             {100, 100}, {0.9f, 0.6f, 0.7f, 1});
        auto* labelObject = GameObject::Create("Label", &panel->gameObject());
        labelObject->AddComponent<RectTransform>()->StretchToParent();
        auto* label = labelObject->AddComponent<Text>();
        label->SetText("옷 " + std::to_string(i));
        label->SetFontSize(24);
        labels.push_back(label);
    }
    Input::InjectPointerMove(Screen({0, 800}));
    FrameLoop::StepFrames(2);

    // nothing moves or changes: no frame is drawn, no text rastered again
    uint64_t drawn = RenderSystem::drawnFrames();
    int rasters = labels[3]->rasterCount();
    FrameLoop::StepFrames(10);
    EXPECT_EQ(RenderSystem::drawnFrames(), drawn);
    EXPECT_EQ(labels[3]->rasterCount(), rasters);

    // one label changes: one frame, and only that label is rastered again
    labels[7]->SetText("바지");
    FrameLoop::StepFrames(3);
    EXPECT_EQ(RenderSystem::drawnFrames(), drawn + 1);
    EXPECT_EQ(labels[3]->rasterCount(), rasters);
    EXPECT_EQ(labels[7]->rasterCount(), rasters + 1);
}

// Children are placed against their parent's rectangle, not its position:
// sliding a scroll view's content must leave its cells untouched (a cached
// picture of them stays valid), while resizing it places them again.
TEST_F(CanvasTest, MovingAParentLeavesItsChildrenButResizingItPlacesThemAgain) {
    Image* parent = Panel("Parent", {0, 0}, {400, 400}, Color::White());
    Image* child = Panel("Child", {0, 0}, {50, 50}, Color::Black(), &parent->gameObject());
    child->rectTransform().SetAnchors({1, 1}, {1, 1}); // hangs from the top-right corner
    uint64_t version = child->transform().version();

    parent->rectTransform().SetAnchoredPosition({120, -80});
    EXPECT_EQ(child->transform().version(), version);
    Rect p = parent->rectTransform().ScreenRect(), c = child->rectTransform().ScreenRect();
    EXPECT_NEAR(c.x + c.width / 2, p.xMax(), 0.5f);
    EXPECT_NEAR(c.y + c.height / 2, p.y, 0.5f);

    parent->rectTransform().SetSizeDelta({600, 300});
    EXPECT_NE(child->transform().version(), version);
    p = parent->rectTransform().ScreenRect();
    c = child->rectTransform().ScreenRect();
    EXPECT_NEAR(c.x + c.width / 2, p.xMax(), 0.5f);
    EXPECT_NEAR(c.y + c.height / 2, p.y, 0.5f);
}

} // namespace

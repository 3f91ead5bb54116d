/*
 * Puts overlapping 20 pixel sprites at the centre of the scene and reads one pixel to learn which
 * was drawn last. The table below feeds SortingTest: each case builds its groups, then its pieces,
 * renders one frame and compares the centre colour. Creation order matters, since it sets the
 * sibling order that breaks ties.
 */
#include "RenderTestScene.h"
#include "engine/core/FrameLoop.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayer.h"

using namespace engine;

namespace {

// One sprite of a sorting case: its colour, layer, order, and the group it
// belongs to (-1: none; groups are made first, in the table's order).
struct Piece {
    Color32 color;
    const char* layer;
    int order;
    int group = -1;
};
struct GroupSpec {
    const char* layer;
    int order;
};
struct SortCase {
    const char* story;
    std::vector<GroupSpec> groups;
    std::vector<Piece> pieces;
    Color32 onTop;
};

class SortingTest : public RenderTestScene, public ::testing::WithParamInterface<SortCase> {
protected:
    void SetUp() override {
        RenderTestScene::SetUp();
        // The list runs from back to front, so Front covers Default whatever the orders are.
        SortingLayer::Define({"Back", "Default", "Front"});
    }
};

TEST_P(SortingTest, TheExpectedSpriteEndsUpOnTop) {
    const SortCase& c = GetParam();
    std::vector<GameObject*> groups;
    // Groups come first because Piece::group indexes this vector; it also makes them earlier
    // siblings than the ungrouped pieces.
    for (const GroupSpec& g : c.groups) {
        auto* go = GameObject::Create("Group");
        auto* sg = go->AddComponent<SortingGroup>();
        sg->SetSortingLayerName(g.layer);
        sg->SetSortingOrder(g.order);
        groups.push_back(go);
    }
    for (const Piece& p : c.pieces) {
        auto* r = AddSprite("Piece", p.color, p.group >= 0 ? groups[p.group] : nullptr);
        r->SetSortingLayerName(p.layer);
        r->SetSortingOrder(p.order);
    }
    PixelBuffer frame = Frame();
    // At 100 pixels a unit a 20 pixel sprite covers about 40 to 60, so all the pieces overlap
    // here.
    EXPECT_TRUE(Near(frame.At(50, 50), c.onTop)) << c.story;
    // outside the sprites the camera's background shows
    EXPECT_TRUE(Near(frame.At(5, 5), kBlack)) << c.story;
}

// Member orders count only within their group. In the one-unit case red's -50 is ignored outside
// and the group's 1 beats blue's 0; with two groups, 2 beats 1 although blue has order 9.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortingTest,
    ::testing::Values(
        SortCase{"a higher order in the same layer draws later",
                 {},
                 {{kRed, "Default", 1}, {kBlue, "Default", 0}},
                 kRed},
        SortCase{
            "a later layer beats any order", {}, {{kRed, "Back", 99}, {kBlue, "Front", -5}}, kBlue},
        SortCase{"equal keys keep hierarchy order: the later sibling is on top",
                 {},
                 {{kRed, "Default", 0}, {kGreen, "Default", 0}, {kBlue, "Default", 0}},
                 kBlue},
        SortCase{"a group sorts as one unit by its own order",
                 {{"Default", 1}},
                 {{kRed, "Default", -50, 0}, {kBlue, "Default", 0}},
                 kRed},
        SortCase{"inside a group the members sort among themselves",
                 {{"Default", 0}},
                 {{kRed, "Default", 5, 0}, {kGreen, "Default", 2, 0}, {kBlue, "Default", 3}},
                 kBlue},
        SortCase{"a group's layer decides against outsiders, whatever its members say",
                 {{"Back", 0}},
                 {{kRed, "Front", 100, 0}, {kBlue, "Default", 0}},
                 kBlue},
        SortCase{"two groups: the later-ordered one covers the other",
                 {{"Default", 2}, {"Default", 1}},
                 {{kRed, "Default", 0, 0}, {kBlue, "Default", 9, 1}},
                 kRed}));

// Runs on the plain scene, so it defines the layers itself. A is the earlier sibling, and its
// order of 1 can lift it over B only if the unknown name does not fall behind Default.
TEST_F(RenderTestScene, AnUnknownSortingLayerSortsAsDefaultAndIsReported) {
    SortingLayer::Define({"Back", "Default", "Front"});
    auto* a = AddSprite("A", kRed);
    a->SetSortingLayerName("NoSuchLayer");
    a->SetSortingOrder(1);
    auto* b = AddSprite("B", kBlue);
    b->SetSortingLayerName("Default");
    EXPECT_TRUE(Near(Frame().At(50, 50), kRed));
    EXPECT_EQ(CountLogged(LogType::Warning, "NoSuchLayer"), 1);
}

} // namespace

#include "engine/ui/RecyclingListView.h"
#include "UiTestScene.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Button.h"

#include <cmath>
#include <map>
#include <set>

using namespace engine;

namespace {

// A list view on a viewport in the middle of the canvas, its cells copies
// of an inactive template that holds a button, and a record of every fill.
class RecyclingListViewTest : public UiTestScene {
protected:
    RecyclingListView* MakeList(Vector2 viewSize, Vector2 cellSize, int items, int columns = 1) {
        Image* view = Panel("List", {0, 0}, viewSize, {0.9f, 0.9f, 0.9f, 1});
        GameObject* listObject = &view->gameObject();
        Image* cellImage = Panel("Cell", {0, 0}, cellSize, {0.2f, 0.4f, 0.8f, 1}, listObject);
        cellImage->gameObject().AddComponent<Button>();
        cellImage->gameObject().SetActive(false);
        list = listObject->AddComponent<RecyclingListView>();
        list->inertia = false;
        list->SetCellTemplate(&cellImage->gameObject());
        list->SetCellSize(cellSize);
        list->SetColumns(columns);
        list->onFill.AddListener([this](GameObject* cell, int index) {
            shown[cell->GetInstanceID()] = index;
            fills.push_back(index);
            auto* button = cell->GetComponent<Button>();
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([this, index] { clicked.push_back(index); });
        });
        list->onCenteredIndexChanged.AddListener([this](int i) { centred.push_back(i); });
        list->SetItemCount(items);
        FrameLoop::Step(1.0 / 60);
        return list;
    }

    GameObject& content() const { return list->content()->gameObject(); }
    int ActiveCells() const {
        int n = 0;
        for (int i = 0; i < content().childCount(); ++i)
            n += content().GetChild(i)->activeSelf() ? 1 : 0;
        return n;
    }
    // The item each live cell shows, by the cell's own record of its fill.
    std::set<int> ShownItems() const {
        std::set<int> out;
        for (int i = 0; i < content().childCount(); ++i)
            if (GameObject* c = content().GetChild(i); c->activeSelf())
                out.insert(shown.at(c->GetInstanceID()));
        return out;
    }

    // Drags the list by `by` reference units (y up) over `frames` frames,
    // after the move that passes the drag threshold.
    void Drag(Vector2 by, int frames) {
        Vector2 start = Screen({0, 0});
        Input::InjectPointerDown(start);
        FrameLoop::Step(1.0 / 60);
        // the move past the drag threshold, in the drag's direction
        start = start + (by.y != 0 ? Vector2{0, by.y > 0 ? -12.0f : 12.0f}
                                   : Vector2{by.x > 0 ? 12.0f : -12.0f, 0});
        Input::InjectPointerMove(start);
        FrameLoop::Step(1.0 / 60);
        Vector2 end = start + Vector2{by.x / 2, -by.y / 2};
        for (int i = 1; i <= frames; ++i) {
            Input::InjectPointerMove(Vector2::Lerp(start, end, float(i) / frames));
            FrameLoop::Step(1.0 / 60);
        }
        Input::InjectPointerUp(end);
        FrameLoop::Step(1.0 / 60);
    }

    RecyclingListView* list = nullptr;
    std::map<int, int> shown; // cell instance id -> item it shows
    std::vector<int> fills, centred, clicked;
};

TEST_F(RecyclingListViewTest, OnlyTheVisibleCellsLiveAndTheyAreReused) {
    // 500 rows of 100 in a 1000-high window: ten rows at a time
    MakeList({600, 1000}, {600, 100}, 500);
    EXPECT_EQ(ActiveCells(), 10);
    EXPECT_EQ(ShownItems(), (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

    // the player scrolls the whole list down, a bit at a time
    std::set<int> cellsEverUsed, itemsEverShown;
    for (float s = 0; s <= 49000; s += 370) {
        list->SetScrollPosition(s);
        FrameLoop::Step(1.0 / 60);
        ASSERT_LE(ActiveCells(), 11);
        ASSERT_EQ(ActiveCells(), list->activeCellCount());
        // pooled cells wait hidden under the content; none is ever thrown away
        ASSERT_LE(content().childCount(), 11);
        for (int i = 0; i < content().childCount(); ++i)
            cellsEverUsed.insert(content().GetChild(i)->GetInstanceID());
        itemsEverShown.insert(fills.begin(), fills.end());
    }
    // at the end the last ten rows are the ones shown
    list->SetScrollPosition(49000);
    FrameLoop::Step(1.0 / 60);
    itemsEverShown.insert(fills.begin(), fills.end());
    EXPECT_LE(cellsEverUsed.size(), 11u);
    EXPECT_EQ(itemsEverShown.size(), 500u);
    EXPECT_EQ(*ShownItems().begin(), 490);
    EXPECT_EQ(*ShownItems().rbegin(), 499);
}

TEST_F(RecyclingListViewTest, AGridFillsEachCellWithTheItemOfItsPlace) {
    // 23 thumbnails of 256 with gaps of 10 in 4 columns: 6 rows, the last of 3
    MakeList({1100, 800}, {256, 256}, 23, 4);
    list->SetSpacing({10, 10});
    auto checkPlaces = [&] {
        for (int i = 0; i < content().childCount(); ++i) {
            GameObject* c = content().GetChild(i);
            if (!c->activeSelf())
                continue;
            int item = shown.at(c->GetInstanceID());
            Vector2 at = c->GetComponent<RectTransform>()->anchoredPosition();
            EXPECT_FLOAT_EQ(at.x, (item % 4) * 266 + 128) << "item " << item;
            EXPECT_FLOAT_EQ(at.y, -((item / 4) * 266 + 128)) << "item " << item;
        }
    };
    // four rows overlap the window at the top
    EXPECT_EQ(ActiveCells(), 16);
    checkPlaces();
    // at the bottom: rows 2 to 5, and no cell for a 24th item
    list->ScrollToIndex(22, false, CellAlign::End);
    FrameLoop::Step(1.0 / 60);
    EXPECT_EQ(ActiveCells(), 15);
    EXPECT_EQ(*ShownItems().begin(), 8);
    EXPECT_EQ(*ShownItems().rbegin(), 22);
    checkPlaces();
    // half way, the window cuts the rows it only partly shows
    list->SetScrollPosition(400);
    FrameLoop::Step(1.0 / 60);
    checkPlaces();
    auto pixels = ReadScreenPixels();
    ASSERT_TRUE(pixels);
    EXPECT_TRUE(SaveScreenshot(std::filesystem::path(WENDLE_BINARY_DIR) / "list_grid.png"));
    // the window's top edge is at picture row 352: a cell shows just below it,
    // nothing of it above
    EXPECT_TRUE(NearColor(pixels->At(100, 356), {51, 102, 204, 255}));
    EXPECT_FALSE(NearColor(pixels->At(100, 348), {51, 102, 204, 255}));
    list->ScrollToIndex(22, false, CellAlign::End);
    FrameLoop::Step(1.0 / 60);
    // tapping a thumbnail tells its item: row 4, third column
    ASSERT_NE(list->CellForIndex(18), nullptr);
    auto* rt = list->CellForIndex(18)->GetComponent<RectTransform>();
    Tap(RectTransform::ScreenCenterOf(rt->gameObject()).value());
    EXPECT_EQ(clicked, (std::vector<int>{18}));
}

TEST_F(RecyclingListViewTest, AHorizontalListScrollsSideways) {
    // twenty columns of 100 in a window 500 wide, dragged to the left
    MakeList({500, 300}, {100, 300}, 20);
    list->SetDirection(LayoutAxis::Horizontal);
    FrameLoop::Step(1.0 / 60);
    EXPECT_EQ(ShownItems(), (std::set<int>{0, 1, 2, 3, 4}));
    Drag({-250, 0}, 10);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 250);
    EXPECT_EQ(ShownItems(), (std::set<int>{2, 3, 4, 5, 6, 7}));
    // the cell of item 3 sits three widths from the content's left edge
    Vector2 at = list->CellForIndex(3)->GetComponent<RectTransform>()->anchoredPosition();
    EXPECT_FLOAT_EQ(at.x, 350);
    EXPECT_FLOAT_EQ(at.y, -150);
}

TEST_F(RecyclingListViewTest, ALoopingListWrapsItsItemsBothWays) {
    // ten rows of 100 in a window of 500, endlessly repeated
    MakeList({600, 500}, {600, 100}, 10);
    list->SetLooping(true);
    struct Case {
        float scroll;
        std::set<int> items;
        int centre;
    };
    Case cases[] = {
        {0, {0, 1, 2, 3, 4}, 2},
        {-230, {7, 8, 9, 0, 1, 2}, 0},   // above the first row: the last rows
        {950, {9, 0, 1, 2, 3, 4}, 2},    // past the last row: the first again
        {-10230, {7, 8, 9, 0, 1, 2}, 0}, // ten turns back
        {123420, {4, 5, 6, 7, 8, 9}, 6}, // many turns on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scroll);
        list->SetScrollPosition(c.scroll);
        FrameLoop::Step(1.0 / 60);
        EXPECT_EQ(ShownItems(), c.items);
        EXPECT_EQ(list->centeredIndex(), c.centre);
        // the position stays within one turn however far it went
        EXPECT_GE(list->scrollPosition(), 0);
        EXPECT_LT(list->scrollPosition(), 1000);
    }

    // crossing the loop's seam fills only the row that scrolls in
    list->SetScrollPosition(50);
    FrameLoop::Step(1.0 / 60);
    fills.clear();
    list->SetScrollPosition(-50);
    FrameLoop::Step(1.0 / 60);
    EXPECT_EQ(fills, (std::vector<int>{9}));

    // dragged down by two and a half turns, the list shows rows 5 to 9
    list->SetScrollPosition(0);
    for (int i = 0; i < 4; ++i)
        Drag({0, -625}, 10);
    EXPECT_EQ(ShownItems(), (std::set<int>{5, 6, 7, 8, 9}));

    // going from row 0 to row 9 takes the short way: row 0 never leaves the
    // window on the way
    list->ScrollToIndex(0, false, CellAlign::Start);
    FrameLoop::Step(1.0 / 60);
    list->ScrollToIndex(9, true, CellAlign::Start);
    for (int i = 0; i < 20; ++i) {
        FrameLoop::Step(1.0 / 60);
        ASSERT_NE(list->CellForIndex(0), nullptr) << "frame " << i;
    }
    EXPECT_FALSE(list->isMoving());
    EXPECT_EQ(*ShownItems().begin(), 0);
    EXPECT_EQ(list->centeredIndex(), 1);
}

TEST_F(RecyclingListViewTest, ASnappingWheelSettlesOnTheNearestRow) {
    struct Case {
        float drag; // reference units, up is positive
        int centre; // item centred afterwards
    };
    // a year wheel: 101 rows of 100, five in view, looping, the centre row chosen
    MakeList({600, 500}, {600, 100}, 101);
    list->SetLooping(true);
    list->SetSnapping(true);
    for (Case c : {Case{140, 1}, Case{160, 2}, Case{-40, 0}, Case{-260, 98}, Case{0, 0}}) {
        SCOPED_TRACE(c.drag);
        list->ScrollToIndex(0);
        FrameLoop::Step(1.0 / 60);
        ASSERT_EQ(list->centeredIndex(), 0);
        centred.clear();
        if (c.drag != 0)
            Drag({0, c.drag}, 10);
        FrameLoop::StepSeconds(1);
        // it rests with the row exactly in the middle of the window
        EXPECT_FALSE(list->isMoving());
        EXPECT_EQ(list->centeredIndex(), c.centre);
        float offset = std::fmod(list->scrollPosition() + 250 - 50, 100.0f);
        EXPECT_NEAR(std::min(offset, 100 - offset), 0, 0.01f);
        // the last word of the event is the row it settled on
        if (c.centre != 0) {
            ASSERT_FALSE(centred.empty());
            EXPECT_EQ(centred.back(), c.centre);
        }
    }

    // a flick with inertia coasts past where the finger stopped, then snaps
    list->inertia = true;
    list->ScrollToIndex(0);
    FrameLoop::Step(1.0 / 60);
    Drag({0, 300}, 3);
    FrameLoop::StepSeconds(4);
    EXPECT_FALSE(list->isMoving());
    EXPECT_GT(list->centeredIndex(), 3);
    float offset = std::fmod(list->scrollPosition() + 200, 100.0f);
    EXPECT_NEAR(std::min(offset, 100 - offset), 0, 0.01f);
}

TEST_F(RecyclingListViewTest, RefreshRefillsTheVisibleCellsAndAShorterListFits) {
    MakeList({600, 1000}, {600, 100}, 40);
    list->SetScrollPosition(1500);
    FrameLoop::Step(1.0 / 60);
    std::set<int> before = ShownItems();
    ASSERT_EQ(before, (std::set<int>{15, 16, 17, 18, 19, 20, 21, 22, 23, 24}));

    // the data behind the cells changed: every visible cell is filled again
    fills.clear();
    list->Refresh();
    EXPECT_EQ(std::set<int>(fills.begin(), fills.end()), before);
    EXPECT_EQ(fills.size(), before.size());
    // a still list fills nothing on later frames
    fills.clear();
    FrameLoop::StepFrames(5);
    EXPECT_TRUE(fills.empty());

    // the list shrinks to three items: three cells, back at its top
    list->SetItemCount(3);
    FrameLoop::Step(1.0 / 60);
    EXPECT_EQ(ActiveCells(), 3);
    EXPECT_EQ(ShownItems(), (std::set<int>{0, 1, 2}));
    EXPECT_EQ(list->scrollPosition(), 0);
    // and an empty list has no cells and no centre
    list->SetItemCount(0);
    FrameLoop::Step(1.0 / 60);
    EXPECT_EQ(ActiveCells(), 0);
    EXPECT_EQ(list->centeredIndex(), -1);
}

} // namespace

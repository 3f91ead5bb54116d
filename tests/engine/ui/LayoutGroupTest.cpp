#include "engine/ui/LayoutGroup.h"
#include "UiTestScene.h"

using namespace engine;

namespace {

using LayoutGroupTest = UiTestScene;

TEST_F(LayoutGroupTest, AColumnStacksItsChildrenAndAFitterSizesItToThem) {
    // a column with padding 10 / 20 and spacing 5 holding three rows of
    // heights 100, 50 and 30; the middle one is hidden at first
    Image* column = Panel("Column", {0, 0}, {400, 10}, Color::White());
    auto* group = column->gameObject().AddComponent<LinearLayoutGroup>();
    group->padding = {10, 10, 20, 20};
    group->spacing = 5;
    auto* fitter = column->gameObject().AddComponent<ContentSizeFitter>();
    fitter->verticalFit = FitMode::PreferredSize;
    Image* rows[3] = {Panel("A", {0, 0}, {300, 100}, Color::White(), &column->gameObject()),
                      Panel("B", {0, 0}, {200, 50}, Color::White(), &column->gameObject()),
                      Panel("C", {0, 0}, {100, 30}, Color::White(), &column->gameObject())};
    rows[1]->gameObject().SetActive(false);
    FrameLoop::Step(1.0 / 60);

    // the fitter makes the column as tall as its shown rows need
    EXPECT_FLOAT_EQ(column->rectTransform().size().y, 20 + 100 + 5 + 30 + 20);
    // each row hangs from the column's top-left, below the one before
    auto topOf = [&](Image* row) {
        Vector2 c[4];
        row->rectTransform().GetWorldCorners(c);
        Vector2 k[4];
        column->rectTransform().GetWorldCorners(k);
        return Vector2{(c[1].x - k[1].x) * 2, (k[1].y - c[1].y) * 2}; // reference units
    };
    EXPECT_NEAR(topOf(rows[0]).x, 10, 0.01f);
    EXPECT_NEAR(topOf(rows[0]).y, 20, 0.01f);
    EXPECT_NEAR(topOf(rows[2]).y, 20 + 100 + 5, 0.01f);

    // showing the hidden row makes room for it
    rows[1]->gameObject().SetActive(true);
    FrameLoop::Step(1.0 / 60);
    EXPECT_FLOAT_EQ(column->rectTransform().size().y, 20 + 100 + 5 + 50 + 5 + 30 + 20);
    EXPECT_NEAR(topOf(rows[2]).y, 20 + 100 + 5 + 50 + 5, 0.01f);
}

TEST_F(LayoutGroupTest, AGridPlacesCellsRowByRow) {
    struct Case {
        int columns;     // 0: as many as fit
        int index;       // of the child looked at
        Vector2 topLeft; // reference units from the grid's top-left
    };
    // a 700-wide grid of 200×100 cells with gaps of 10: three fit a row
    for (Case c : {Case{0, 4, {210, 110}}, Case{2, 4, {0, 220}}, Case{3, 2, {420, 0}}}) {
        SCOPED_TRACE(c.columns);
        Image* gridPanel = Panel("Grid", {0, 0}, {700, 800}, Color::White());
        auto* grid = gridPanel->gameObject().AddComponent<GridLayoutGroup>();
        grid->cellSize = {200, 100};
        grid->spacing = {10, 10};
        grid->columns = c.columns;
        std::vector<Image*> cells;
        for (int i = 0; i < 6; ++i)
            cells.push_back(
                Panel("Cell", {0, 0}, {10, 10}, Color::White(), &gridPanel->gameObject()));
        FrameLoop::Step(1.0 / 60);
        Vector2 cell[4], box[4];
        cells[c.index]->rectTransform().GetWorldCorners(cell);
        gridPanel->rectTransform().GetWorldCorners(box);
        EXPECT_NEAR((cell[1].x - box[1].x) * 2, c.topLeft.x, 0.01f);
        EXPECT_NEAR((box[1].y - cell[1].y) * 2, c.topLeft.y, 0.01f);
        EXPECT_EQ(cells[c.index]->rectTransform().size(), (Vector2{200, 100}));
        Destroy(&gridPanel->gameObject());
        FrameLoop::Step(1.0 / 60);
    }
}

TEST_F(LayoutGroupTest, ColumnsDeepInATreeClonedOrOutlivingOthersAreLaidOut) {
    // the layout passes visit only branches that hold a layout controller:
    // a column two plain levels below the canvas, its clone, and the clone
    // after the original is destroyed all follow their rows
    Image* outer = Panel("Outer", {0, 0}, {600, 600}, Color::White());
    Image* middle = Panel("Middle", {0, 0}, {500, 500}, Color::White(), &outer->gameObject());
    Image* column = Panel("Column", {0, 0}, {400, 10}, Color::White(), &middle->gameObject());
    column->gameObject().AddComponent<LinearLayoutGroup>();
    column->gameObject().AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    Panel("A", {0, 0}, {300, 100}, Color::White(), &column->gameObject());
    Panel("B", {0, 0}, {300, 50}, Color::White(), &column->gameObject());
    FrameLoop::Step(1.0 / 60);
    EXPECT_FLOAT_EQ(column->rectTransform().size().y, 150);

    GameObject* copy = column->gameObject().Clone(&outer->gameObject());
    Panel("C", {0, 0}, {300, 30}, Color::White(), copy);
    FrameLoop::Step(1.0 / 60);
    auto height = [copy] { return copy->GetComponent<RectTransform>()->size().y; };
    EXPECT_FLOAT_EQ(height(), 180);
    EXPECT_FLOAT_EQ(column->rectTransform().size().y, 150);

    Destroy(&middle->gameObject());
    FrameLoop::Step(1.0 / 60);
    Panel("D", {0, 0}, {300, 40}, Color::White(), copy);
    FrameLoop::Step(1.0 / 60);
    EXPECT_FLOAT_EQ(height(), 220);
}

} // namespace

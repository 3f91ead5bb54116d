#pragma once

#include "engine/core/Object.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiEvent.h"

#include <vector>

namespace engine {

class GameObject;

// Where ScrollToIndex puts the cell: at the viewport's start (top / left),
// its centre, or its end.
enum class CellAlign { Start, Center, End };

// A scroll view over a long list or grid of items in which only the cells
// that can be seen exist. Cells are copies of a template (GameObject::Clone),
// kept in a pool and refilled through onFill as they scroll in; they are
// never destroyed while the view lives. Items run along the scroll axis in
// lines of `columns` cells (a vertical grid fills rows left to right, a
// horizontal one columns top to bottom). Looping repeats the items without
// end; snapping settles the cell nearest the viewport's centre there once the
// list is let go and slow, and onCenteredIndexChanged tells which item that
// is whenever it changes. Put it on the viewport object: it makes the content
// child (and a RectMask) itself unless a content was given.
class RecyclingListView : public ScrollRect {
    WENDLE_COMPONENT(RecyclingListView)
public:
    // --- set-up ------------------------------------------------------------
    // The cell every visible item is a copy of; usually an inactive object
    // outside the content. Its copies are placed top-left in their cells and
    // sized to cellSize.
    void SetCellTemplate(GameObject* cellTemplate);
    GameObject* cellTemplate() const { return templateObject.Get(); }
    void SetDirection(LayoutAxis axis);
    LayoutAxis direction() const {
        return vertical ? LayoutAxis::Vertical : LayoutAxis::Horizontal;
    }
    void SetCellSize(Vector2 size);
    Vector2 cellSize() const { return cell; }
    // Space between neighbouring cells (x between columns, y between rows).
    void SetSpacing(Vector2 gap);
    Vector2 spacing() const { return gap; }
    void SetPadding(Padding p);
    const Padding& padding() const { return pad; }
    // Cells per line across the scroll axis (1: a plain list).
    void SetColumns(int count);
    int columns() const { return perLine; }
    // Looping makes the movement unrestricted; turning it off makes it
    // elastic again.
    void SetLooping(bool value);
    bool looping() const { return loops; }
    void SetSnapping(bool value) { snaps = value; }
    bool snapping() const { return snaps; }

    // --- data ----------------------------------------------------------------
    int itemCount() const { return count; }
    // Lays the list out again for `n` items and refills the visible cells.
    void SetItemCount(int n);
    // Called with a cell and the item index it now shows, whenever a cell
    // scrolls in or is refilled.
    UiEvent<GameObject*, int> onFill;
    // The item in the viewport's centre changed (also at the first layout).
    UiEvent<int> onCenteredIndexChanged;
    // Refills every visible cell (the data behind them changed).
    void Refresh();

    // --- position ------------------------------------------------------------
    // Brings item `index` to the viewport's start, centre or end, within the
    // list's ends unless looping (then the shorter way round).
    void ScrollToIndex(int index, bool animated = false, CellAlign align = CellAlign::Center);
    // The item whose cell is nearest the viewport's centre; -1 with no items.
    int centeredIndex() const;
    // How far the list is scrolled from its start along its axis.
    float scrollPosition() const;
    void SetScrollPosition(float position, bool animated = false);
    // Speed along the axis, units per second (positive towards the end).
    float scrollSpeed() const;
    // The copies of the list a looping view is in count: the first and last
    // cells alive, numbered along the unrolled list (item = number mod
    // itemCount). Both -1 with no cells.
    long long firstCellNumber() const;
    long long lastCellNumber() const;
    int activeCellCount() const { return static_cast<int>(cells.size()); }
    // The live cell showing item `index` (the first, when looping shows it
    // twice), or none.
    GameObject* CellForIndex(int index) const;

    void Start() override;
    void LateUpdate() override;
    void RemapReferences(const CloneMap& map) override;

protected:
    void OnContentMoved() override;
    bool SettleTarget(Vector2 position, Vector2& target) override;

private:
    struct Cell {
        Ref<GameObject> object;
        long long number = 0; // place along the unrolled list
        int index = 0;        // item shown
    };
    RectTransform* EnsureContent();
    void SizeContent();
    void UpdateCells(bool refillAll);
    void PlaceCell(GameObject& object, long long number) const;
    GameObject* TakeCell();
    void NotifyCentered();
    int lineCount() const;
    float stride() const;
    float cellLength() const;
    float viewLength() const;
    float padStart() const;
    float padEnd() const;
    float period() const { return lineCount() * stride(); }
    // Scroll position <-> the content's anchored position.
    Vector2 ContentPositionFor(float scroll) const;
    // The scroll position that puts line `line` at the alignment.
    float ScrollForLine(double line, CellAlign align) const;
    float ClampScroll(float scroll) const;
    double NearestCenteredLine() const;

    Ref<GameObject> templateObject;
    Vector2 cell{256, 256};
    Vector2 gap{0, 0};
    Padding pad;
    int perLine = 1;
    bool loops = false;
    bool snaps = false;
    int count = 0;
    std::vector<Cell> cells;
    std::vector<Ref<GameObject>> pool;
    int lastCentered = -1;
    bool updating = false;
    bool updateAgain = false;
    bool refillAgain = false;
    float lastViewLength = -1;
};

} // namespace engine

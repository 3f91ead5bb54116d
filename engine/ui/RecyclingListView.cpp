/*
 * Shows a long list with just enough cell objects to cover the viewport, giving those that scroll
 * out to the items that scroll in. Cells are numbered along an unrolled list, which in a looping
 * list can run below zero or past the end; FloorDiv and Mod fold a number back to an item. Setters
 * and movement end in UpdateCells, which keeps, reuses, places and fills cells, then reports a
 * change of the centred item. Scrolling is reckoned as one length that grows toward the list's
 * end; scrollPosition and ContentPositionFor convert it from and to the content's position.
 */
#include "engine/ui/RecyclingListView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

long long FloorDiv(long long a, long long b) {
    long long q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
// For a positive b the result is 0 to b - 1: Mod(-1, 5) is 4, so the line before the first is the
// loop's last.
long long Mod(long long a, long long b) {
    long long m = a % b;
    return m < 0 ? m + b : m;
}

} // namespace

// --- set-up ------------------------------------------------------------------

void RecyclingListView::SetCellTemplate(GameObject* cellTemplate) {
    templateObject = cellTemplate;
    // Cells of the old template go; the next update makes new ones.
    for (Cell& c : cells)
        if (GameObject* go = c.object.Get())
            Destroy(go);
    // Pooled copies go too, or TakeCell would hand out copies of the old template.
    for (auto& p : pool)
        if (GameObject* go = p.Get())
            Destroy(go);
    cells.clear();
    pool.clear();
    UpdateCells(true);
}

void RecyclingListView::SetDirection(LayoutAxis axis) {
    vertical = axis == LayoutAxis::Vertical;
    horizontal = !vertical;
    // Movement along the old axis is stopped before the content is laid out for the new one.
    StopMovement();
    SizeContent();
    SetScrollPosition(0);
    UpdateCells(true);
}

void RecyclingListView::SetCellSize(Vector2 size) {
    // The stride is a divisor in UpdateCells and NearestCenteredLine, so a cell must have some
    // length.
    WENDLE_ASSERT(size.x > 0 && size.y > 0, "a list view's cells must have a positive size");
    cell = size;
    SizeContent();
    UpdateCells(true);
}

void RecyclingListView::SetSpacing(Vector2 value) {
    // Negative gaps become 0, which keeps the stride at least as long as a cell.
    gap = {std::max(0.0f, value.x), std::max(0.0f, value.y)};
    SizeContent();
    UpdateCells(true);
}

void RecyclingListView::SetPadding(Padding p) {
    pad = p;
    SizeContent();
    UpdateCells(true);
}

void RecyclingListView::SetColumns(int n) {
    WENDLE_ASSERT(n >= 1, "a list view needs at least one cell per line");
    // Counts cells across the scroll axis: columns of a vertical list, rows of a horizontal one.
    perLine = n;
    SizeContent();
    UpdateCells(true);
}

void RecyclingListView::SetLooping(bool value) {
    loops = value;
    if (loops)
        movementType = MovementType::Unrestricted;
    else if (movementType == MovementType::Unrestricted)
        movementType = MovementType::Elastic;
    SizeContent();
    // With looping just turned off, a position past either end is pulled back in; while looping,
    // ClampScroll returns it unchanged.
    SetScrollPosition(ClampScroll(scrollPosition()));
    UpdateCells(true);
}

void RecyclingListView::SetItemCount(int n) {
    if (n < 0) {
        Log::Error("[RecyclingListView.SetItemCount] a list cannot hold {} items; it shows none",
                   n);
        n = 0;
    }
    count = n;
    SizeContent();
    // A shorter list does not leave the view past its end.
    float s = scrollPosition();
    // A looping list folds the position into one turn instead of stopping at an end: with a period
    // of 500, 1230 becomes 230 and -20 becomes 480.
    float kept = loops && period() > 0 ? s - std::floor(s / period()) * period() : ClampScroll(s);
    if (content() != nullptr && kept != s)
        SetContentPosition(ContentPositionFor(kept));
    UpdateCells(true);
}

void RecyclingListView::Refresh() {
    UpdateCells(true);
}

// --- geometry -----------------------------------------------------------------

int RecyclingListView::lineCount() const {
    // Rounds up, so a part-filled last line counts: 10 items at 3 per line make 4 lines.
    return count == 0 ? 0 : (count + perLine - 1) / perLine;
}
float RecyclingListView::cellLength() const {
    return vertical ? cell.y : cell.x;
}
float RecyclingListView::stride() const {
    return cellLength() + (vertical ? gap.y : gap.x);
}
float RecyclingListView::padStart() const {
    return vertical ? pad.top : pad.left;
}
float RecyclingListView::padEnd() const {
    return vertical ? pad.bottom : pad.right;
}
float RecyclingListView::viewLength() const {
    Rect v = ViewBounds();
    return vertical ? v.height : v.width;
}

float RecyclingListView::scrollPosition() const {
    Vector2 p = contentPosition();
    // With y up, scrolling on moves the content up in a vertical list but left in a horizontal
    // one, hence the minus for x.
    return vertical ? p.y : -p.x;
}

float RecyclingListView::scrollSpeed() const {
    return vertical ? velocity().y : -velocity().x;
}

Vector2 RecyclingListView::ContentPositionFor(float scroll) const {
    Vector2 p = contentPosition();
    return vertical ? Vector2{p.x, scroll} : Vector2{-scroll, p.y};
}

float RecyclingListView::ScrollForLine(double line, CellAlign align) const {
    float start = padStart() + static_cast<float>(line) * stride();
    switch (align) {
    case CellAlign::Start:
        return start - padStart();
    case CellAlign::Center:
        return start + cellLength() / 2 - viewLength() / 2;
    case CellAlign::End:
        return start + cellLength() + padEnd() - viewLength();
    }
    return start;
}

float RecyclingListView::ClampScroll(float scroll) const {
    if (loops)
        return scroll;
    int lines = lineCount();
    // No gap follows the last line, so one is taken off: three lines of 40 with gaps of 10 are 140
    // long, not 150. When everything fits in the view, the one position left is 0.
    float length =
        padStart() + padEnd() + lines * stride() - (lines > 0 ? stride() - cellLength() : 0);
    return std::clamp(scroll, 0.0f, std::max(0.0f, length - viewLength()));
}

// The reverse of ScrollForLine with Center. The line can lie outside the list, so callers fold or
// clamp it.
double RecyclingListView::NearestCenteredLine() const {
    float centre = scrollPosition() + viewLength() / 2;
    return std::round((centre - padStart() - cellLength() / 2) / stride());
}

int RecyclingListView::centeredIndex() const {
    int lines = lineCount();
    if (lines == 0)
        return -1;
    long long line = static_cast<long long>(NearestCenteredLine());
    line = loops ? Mod(line, lines) : std::clamp<long long>(line, 0, lines - 1);
    // Across the lines: the cell nearest the viewport's middle.
    Rect v = ViewBounds();
    float across = vertical ? v.width : v.height;
    float cellAcross = vertical ? cell.x : cell.y;
    float strideAcross = cellAcross + (vertical ? gap.x : gap.y);
    float padAcross = vertical ? pad.left : pad.top;
    int k = static_cast<int>(std::round((across / 2 - padAcross - cellAcross / 2) / strideAcross));
    k = std::clamp(k, 0, perLine - 1);
    return std::min(static_cast<int>(line) * perLine + k, count - 1);
}

// UpdateCells leaves the cells sorted by number, so the front and back are the two ends of what is
// shown.
long long RecyclingListView::firstCellNumber() const {
    return cells.empty() ? -1 : cells.front().number;
}
long long RecyclingListView::lastCellNumber() const {
    return cells.empty() ? -1 : cells.back().number;
}

// A short looping list can show one item in several cells; the live one with the lowest number is
// returned.
GameObject* RecyclingListView::CellForIndex(int index) const {
    for (const Cell& c : cells)
        if (c.index == index)
            if (GameObject* go = c.object.Get())
                return go;
    return nullptr;
}

// --- content and cells -------------------------------------------------------

RectTransform* RecyclingListView::EnsureContent() {
    if (RectTransform* c = content())
        return c;
    RectTransform* view = viewport();
    if (view == nullptr)
        return nullptr;
    GameObject* go = GameObject::Create("Content", &view->gameObject());
    go->AddComponent<RectTransform>();
    if (view->gameObject().GetComponent<RectMask>() == nullptr)
        view->gameObject().AddComponent<RectMask>();
    // The content must be set before it is sized, since SizeContent works on content() and does
    // nothing without it.
    SetContent(go->GetComponent<RectTransform>());
    SizeContent();
    return content();
}

void RecyclingListView::SizeContent() {
    RectTransform* c = content();
    if (c == nullptr)
        return;
    int lines = lineCount();
    float length = loops ? period()
                         : padStart() + padEnd() + lines * stride() -
                               (lines > 0 ? stride() - cellLength() : 0);
    // The content hangs from the viewport's top-left corner and spans it
    // across the scroll axis.
    Vector2 position = c->anchoredPosition();
    // The offset along the scroll axis is kept and the one across it set to 0, so a change of
    // direction leaves no sideways shift behind.
    c->SetPivot({0, 1});
    if (vertical) {
        c->SetAnchors({0, 1}, {1, 1});
        c->SetSizeDelta({0, length});
        c->SetAnchoredPosition({0, position.y});
    } else {
        c->SetAnchors({0, 0}, {0, 1});
        c->SetSizeDelta({length, 0});
        c->SetAnchoredPosition({position.x, 0});
    }
}

// Cell -1 with three per line falls on line -1, column 2, just ahead of cell 0.
void RecyclingListView::PlaceCell(GameObject& object, long long number) const {
    long long line = FloorDiv(number, perLine);
    int k = static_cast<int>(number - line * perLine);
    float along = padStart() + static_cast<float>(line) * stride();
    float across = vertical ? pad.left + k * (cell.x + gap.x) : pad.top + k * (cell.y + gap.y);
    float x = vertical ? across : along;
    float y = vertical ? along : across;
    auto* rt = object.GetComponent<RectTransform>();
    if (rt == nullptr)
        rt = object.AddComponent<RectTransform>();
    if (!(rt->anchorMin() == Vector2{0, 1}) || !(rt->anchorMax() == Vector2{0, 1}))
        rt->SetAnchors({0, 1}, {0, 1});
    rt->SetSizeDelta(cell);
    Vector2 p = rt->pivot();
    // The position is that of the pivot, measured from the content's top-left corner with y up. A
    // cell 40 high with pivot 0.5 whose top is 55 down gets y = -(55 + 20) = -75.
    rt->SetAnchoredPosition({x + cell.x * p.x, -(y + cell.y * (1 - p.y))});
}

// Pooled objects that have died or are being destroyed are dropped on the way. Cloning needs both
// content and template; UpdateCells asks for cells just when it has found both.
GameObject* RecyclingListView::TakeCell() {
    while (!pool.empty()) {
        Ref<GameObject> r = pool.back();
        pool.pop_back();
        if (GameObject* go = r.Get(); go && !go->IsDestroying())
            return go;
    }
    RectTransform* c = content();
    GameObject* tpl = templateObject.Get();
    GameObject* copy = tpl->Clone(&c->gameObject());
    // A copy of an inactive template stays hidden until it is placed.
    copy->SetActive(false);
    return copy;
}

void RecyclingListView::UpdateCells(bool refillAll) {
    if (updating) {
        // A fill callback changed the list: run again once it returns.
        updateAgain = true;
        refillAgain = refillAgain || refillAll;
        return;
    }
    updating = true;
    // The limit on passes keeps a fill callback that changes the list each time from holding this
    // loop forever.
    for (int pass = 0; pass < 4; ++pass) {
        updateAgain = false;
        refillAgain = false;

        // Dead cells go first, because the steps below use the objects of the remaining ones
        // without a null check.
        std::erase_if(cells, [](const Cell& c) {
            GameObject* go = c.object.Get();
            return go == nullptr || go->IsDestroying();
        });
        RectTransform* c = EnsureContent();
        GameObject* tpl = templateObject.Get();
        int lines = lineCount();
        float view = viewLength();
        bool can = c != nullptr && tpl != nullptr && lines > 0 && view > 0;

        // The lines that overlap the viewport, along the unrolled list.
        long long first = 0, last = -1;
        // When nothing can be shown the range stays empty: no cell is taken, and wanted() turns
        // every number down before itemOf would divide by zero lines.
        if (can) {
            float s = scrollPosition(), st = stride(), start = padStart();
            // A line that just touches an edge is left out. With cells of 40, a gap of 10, no
            // padding, a view of 200 and a scroll of 45, first is floor(5 / 50) + 1 = 1 and last
            // is ceil(245 / 50) - 1 = 4.
            first = static_cast<long long>(std::floor((s - start - cellLength()) / st)) + 1;
            last = static_cast<long long>(std::ceil((s + view - start) / st)) - 1;
            if (!loops) {
                first = std::max(first, 0LL);
                last = std::min(last, static_cast<long long>(lines) - 1);
            }
        }
        // Gives -1 for the empty places of a short last line. With 10 items at 3 per line, numbers
        // 10 and 11 have no item, and in a loop number 12 is item 0 again.
        auto itemOf = [&](long long number) {
            long long line = FloorDiv(number, perLine);
            long long k = number - line * perLine;
            long long item = Mod(line, lines) * perLine + k;
            return item < count ? static_cast<int>(item) : -1;
        };
        auto wanted = [&](long long number) {
            return number >= first * perLine && number < (last + 1) * perLine &&
                   itemOf(number) >= 0;
        };

        // Cells that scrolled out are reused for those that scroll in.
        std::vector<Cell> kept;
        std::vector<GameObject*> spare;
        for (Cell& cellInfo : cells) {
            if (wanted(cellInfo.number))
                kept.push_back(cellInfo);
            else
                spare.push_back(cellInfo.object.Get());
        }
        std::vector<std::pair<GameObject*, int>> toFill;
        for (Cell& k : kept) {
            // Kept cells are placed again even if their item is the same, since size, gap or
            // padding may have changed. The fill callback runs for them just when the item differs
            // or a refill was asked for.
            PlaceCell(*k.object.Get(), k.number);
            int item = itemOf(k.number);
            if (refillAll || item != k.index) {
                k.index = item;
                toFill.emplace_back(k.object.Get(), item);
            }
        }
        // New cells are added to the same vector, but each number comes up once in the loops, so
        // comparing with the earlier cells is enough.
        size_t keptCount = kept.size();
        for (long long line = first; line <= last; ++line)
            for (int k = 0; k < perLine; ++k) {
                long long number = line * perLine + k;
                if (!wanted(number))
                    continue;
                bool held = false;
                for (size_t i = 0; i < keptCount && !held; ++i)
                    held = kept[i].number == number;
                if (held)
                    continue;
                GameObject* go = nullptr;
                // Cells that have just scrolled out are used before pooled ones, which saves
                // hiding one object and showing another.
                if (!spare.empty()) {
                    go = spare.back();
                    spare.pop_back();
                } else {
                    go = TakeCell();
                }
                PlaceCell(*go, number);
                if (!go->activeSelf())
                    go->SetActive(true);
                int item = itemOf(number);
                kept.push_back(Cell{Ref<GameObject>(go), number, item});
                toFill.emplace_back(go, item);
            }
        // Leftover cells are hidden and kept for TakeCell rather than destroyed.
        for (GameObject* go : spare) {
            go->SetActive(false);
            pool.emplace_back(go);
        }
        std::sort(kept.begin(), kept.end(),
                  [](const Cell& a, const Cell& b) { return a.number < b.number; });
        // The new cells are stored before any callback runs, so a handler that calls CellForIndex
        // finds them.
        cells = std::move(kept);
        for (auto& [go, item] : toFill)
            onFill.Invoke(go, item);
        if (!updateAgain)
            break;
        refillAll = refillAgain;
    }
    // Cleared before the notification, so a handler that changes the list gets its update at once
    // instead of a request no pass would pick up.
    updating = false;
    NotifyCentered();
}

void RecyclingListView::NotifyCentered() {
    int now = centeredIndex();
    if (now == lastCentered)
        return;
    // Stored before the call, so an update made inside the handler does not report the same index
    // again.
    lastCentered = now;
    onCenteredIndexChanged.Invoke(now);
}

// --- movement ------------------------------------------------------------------

void RecyclingListView::OnContentMoved() {
    if (loops && period() > 0) {
        // Keep the position within one turn of the loop: the cells move back
        // by whole turns with the content, so nothing on screen changes.
        float s = scrollPosition(), turn = period();
        if (s < 0 || s >= turn) {
            long long turns = static_cast<long long>(std::floor(s / turn));
            ShiftContent(ContentPositionFor(s - static_cast<float>(turns) * turn) -
                         contentPosition());
            // Numbers shift by whole turns of cells, counting the empty places of a short last
            // line. With 4 lines of 3 and a turn of 200, a scroll of 430 becomes 30 and cell 27
            // becomes cell 3. Its item is the same, so the update below need not fill it again.
            long long shift = turns * lineCount() * perLine;
            for (Cell& c : cells) {
                c.number -= shift;
                if (GameObject* go = c.object.Get())
                    PlaceCell(*go, c.number);
            }
        }
    }
    UpdateCells(false);
}

// Moves the resting place to the nearest line's centred position. Without looping the scroll is
// clamped as well, so lines near the ends may rest off centre. On false the target is left as it
// was.
bool RecyclingListView::SettleTarget(Vector2, Vector2& target) {
    if (!snaps || count == 0)
        return false;
    double line = NearestCenteredLine();
    if (!loops)
        line = std::clamp(line, 0.0, static_cast<double>(lineCount() - 1));
    target = ContentPositionFor(ClampScroll(ScrollForLine(line, CellAlign::Center)));
    return true;
}

// The position is used as given, without clamping; ScrollToIndex and SetLooping limit theirs
// beforehand.
void RecyclingListView::SetScrollPosition(float position, bool animated) {
    if (EnsureContent() == nullptr)
        return;
    Vector2 target = ContentPositionFor(position);
    if (animated)
        GlideTo(target);
    else
        SetContentPosition(target);
    UpdateCells(false);
}

void RecyclingListView::ScrollToIndex(int index, bool animated, CellAlign align) {
    if (count == 0)
        return;
    if (index < 0 || index >= count) {
        Log::Error("[RecyclingListView.ScrollToIndex] item {} is not in a list of {}; going to "
                   "the nearest end",
                   index, count);
        index = std::clamp(index, 0, count - 1);
    }
    double line = index / perLine;
    float target = ScrollForLine(line, align);
    if (loops) {
        // The copy of that line nearest to where the list is now.
        float turn = period();
        double turns = std::round((scrollPosition() - target) / turn);
        target = ScrollForLine(line + turns * lineCount(), align);
    } else {
        target = ClampScroll(target);
    }
    SetScrollPosition(target, animated);
}

void RecyclingListView::Start() {
    EnsureContent();
    SizeContent();
    UpdateCells(false);
}

void RecyclingListView::LateUpdate() {
    // The base class goes first, so the cells are chosen for the position it leaves in this frame.
    ScrollRect::LateUpdate();
    float view = viewLength();
    if (view != lastViewLength) {
        lastViewLength = view;
        SizeContent();
    }
    UpdateCells(false);
}

// The live cells and the pool are mapped along with the template, so that a cloned list works with
// its own copies and not with the cells of its source.
void RecyclingListView::RemapReferences(const CloneMap& map) {
    ScrollRect::RemapReferences(map);
    templateObject = map.Map(templateObject);
    for (Cell& c : cells)
        c.object = map.Map(c.object);
    for (auto& p : pool)
        p = map.Map(p);
}

} // namespace engine

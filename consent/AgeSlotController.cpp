/*
 * Turns a looping list of text rows into a wheel moved by buttons, mouse wheel or drag, and keeps
 * `curIdx`, the entry in the top row, in step with it. InitCtr has to run before Reload, since it
 * registers the handler that fills the rows. A step changes `curIdx` first and then glides there;
 * a drag works the other way round, with `curIdx` read back from the scroll position once the list
 * is slow. Update detects a drag by comparing the list's drag state with `isDragging`, and
 * `startBegine` marks the time between release and snap.
 */
#include "consent/AgeSlotController.h"

#include "consent/AgeRule.h"
#include "consent/AgeSlotCellView.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

#include <cmath>

void AgeSlotCellView::SetValue(const std::string& entry) {
    value = entry;
    if (ageText)
        ageText->SetText(entry);
}

// The base handler is not called, so the list does not also scroll by itself.
void AgeSlotScroller::OnScroll(engine::PointerEventData& e) {
    if (auto* controller = gameObject().GetComponent<AgeSlotController>())
        controller->OnWheel(e.scrollDelta.y);
}

void AgeSlotController::RemapReferences(const engine::CloneMap& map) {
    scroller = map.Map(scroller);
    rowTemplate = map.Map(rowTemplate);
}

// `initialised` is set only once a scroller is there, so a call made without one can be repeated
// later. After that, a second run would add both listeners again.
void AgeSlotController::InitCtr() {
    AgeSlotScroller* view = scroller.Get();
    if (view == nullptr || initialised)
        return;
    initialised = true;
    view->SetLooping(true);
    // The list's own snapping stays off because SnapIfSlow decides when and where the wheel
    // settles.
    view->SetSnapping(false);
    view->SetCellSize({view->cellSize().x, AgeRule::kRowHeight});
    view->glideDuration = snapTweenTime;
    view->glideEase = snapTweenType;
    if (rowTemplate)
        view->SetCellTemplate(rowTemplate.Get());
    view->onFill.AddListener(
        [this](engine::GameObject* cell, int index) { GetCellView(cell, index); });
    view->onValueChanged.AddListener([this](engine::Vector2 p) { DisablePixelPerfect(p); });
}

// An index outside `dataList` leaves the cell with the text it had.
void AgeSlotController::GetCellView(engine::GameObject* cell, int index) const {
    if (cell == nullptr || index < 0 || index >= static_cast<int>(dataList.size()))
        return;
    if (auto* view = cell->GetComponent<AgeSlotCellView>())
        view->SetValue(dataList[index]);
}

// Opens with entry 0 in the middle row: with 10 entries `curIdx` becomes 8 and the window shows 8,
// 9, 0, 1, 2. Clearing the drag flags drops a snap still owed to the old list.
void AgeSlotController::Reload(const std::vector<std::string>& list) {
    dataList = list;
    maxDataElements = static_cast<int>(dataList.size());
    startBegine = false;
    isDragging = false;
    AgeSlotScroller* view = scroller.Get();
    if (view == nullptr)
        return;
    view->StopMovement();
    view->SetItemCount(maxDataElements);
    view->Refresh();
    view->SetScrollPosition(maxDataElements * AgeRule::kRowHeight - 2 * AgeRule::kRowHeight);
    curIdx = maxDataElements >= 2 ? maxDataElements - 2 : 0;
}

bool AgeSlotController::IsMoving() const {
    AgeSlotScroller* view = scroller.Get();
    return view != nullptr && view->isMoving();
}

void AgeSlotController::JumpTo(int index) {
    if (AgeSlotScroller* view = scroller.Get())
        view->ScrollToIndex(index, true, engine::CellAlign::Start);
}

// Steps that arrive while the list moves are dropped, not queued. Above entry 0 the wheel goes on
// with the last entry.
void AgeSlotController::UpIndex() {
    if (maxDataElements == 0 || IsMoving())
        return;
    curIdx = curIdx == 0 ? maxDataElements - 1 : curIdx - 1;
    JumpTo(curIdx);
}

void AgeSlotController::DownIndex() {
    if (maxDataElements == 0 || IsMoving())
        return;
    curIdx = curIdx == maxDataElements - 1 ? 0 : curIdx + 1;
    JumpTo(curIdx);
}

// Only the sign counts: an event of 3 steps still turns the wheel by one row.
void AgeSlotController::OnWheel(float steps) {
    if (steps > 0)
        UpIndex();
    else if (steps < 0)
        DownIndex();
}

// The result is a top-row index like `curIdx`, not the index of the chosen row, so SnapIfSlow can
// store it unchanged.
int AgeSlotController::GetCenterValue() const {
    AgeSlotScroller* view = scroller.Get();
    if (view == nullptr || maxDataElements == 0)
        return 0;
    long long s = 0, e = 0;
    AgeRule::VisibleRows(view->scrollPosition(), s, e);
    return AgeRule::CenterIndex(s, e, maxDataElements);
}

// The reference points into `dataList`, so it must not be kept across a Reload.
const std::string& AgeSlotController::SelectedEntry() const {
    static const std::string none;
    if (maxDataElements == 0)
        return none;
    return dataList[(curIdx + AgeRule::kSelectedRow) % maxDataElements];
}

void AgeSlotController::OnBeginDrag(engine::Vector2 position) {
    // A drag during a snap takes the wheel over (the list view drops the
    // snap), so it is followed like any other.
    AgeSlotScroller* view = scroller.Get();
    if (view == nullptr)
        return;
    isDragging = true;
    dragStartPosition = position;
    long long s = 0, e = 0;
    AgeRule::VisibleRows(view->scrollPosition(), s, e);
    currentIndex = static_cast<int>(s);
    preScrollPosition = view->scrollPosition();
}

// The one-entry step is provisional, as the snap replaces it with the row really reached.
// `startBegine` must be set before SnapIfSlow, which does nothing without it.
void AgeSlotController::OnEndDrag(engine::Vector2 position) {
    if (!isDragging || maxDataElements == 0)
        return;
    isDragging = false;
    startBegine = true;
    // Screen y grows downwards: a release lower on screen pulled the
    // earlier entries into view.
    if (position.y > dragStartPosition.y)
        curIdx = curIdx == 0 ? maxDataElements - 1 : curIdx - 1;
    else if (position.y < dragStartPosition.y)
        curIdx = curIdx == maxDataElements - 1 ? 0 : curIdx + 1;
    SnapIfSlow();
}

void AgeSlotController::DisablePixelPerfect(engine::Vector2) {
    SnapIfSlow();
}

void AgeSlotController::SnapIfSlow() {
    AgeSlotScroller* view = scroller.Get();
    if (!startBegine || view == nullptr || view->isDragging())
        return;
    if (std::fabs(view->scrollSpeed()) > kSnapSpeed)
        return;
    view->StopMovement();
    // Cleared before the jump, so that the scroll events of the glide do not start another snap.
    startBegine = false;
    int v = GetCenterValue();
    curIdx = v;
    JumpTo(v);
}

void AgeSlotController::Update() {
    AgeSlotScroller* view = scroller.Get();
    if (view == nullptr)
        return;
    if (view->isDragging() && !isDragging)
        OnBeginDrag(engine::Input::pointerPosition());
    else if (!view->isDragging() && isDragging)
        OnEndDrag(engine::Input::pointerPosition());
}

void AgeSlotController::LateUpdate() {
    // A wheel let go without any speed moves no more, so the scroll
    // handler alone would never snap it.
    SnapIfSlow();
}

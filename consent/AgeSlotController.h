#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/ui/RecyclingListView.h"

#include <string>
#include <vector>

class AgeSlotController;

// The year wheel's list view: a looping vertical list whose mouse wheel
// turns the wheel a row per step instead of scrolling freely.
class AgeSlotScroller : public engine::RecyclingListView {
    WENDLE_COMPONENT(AgeSlotScroller)
public:
    void OnScroll(engine::PointerEventData& e) override;
};

// The year wheel: the data source of a looping list of 100-pixel rows whose
// window shows five; `curIdx` is the entry in the top row and the chosen
// entry is the one two rows below it. The up and down buttons, the arrow
// keys and the mouse wheel move it a row at a time with a short animated
// jump; a drag, once let go and slow, snaps to the row nearest the middle.
class AgeSlotController : public engine::Behaviour {
    WENDLE_COMPONENT(AgeSlotController)
public:
    std::vector<std::string> dataList;
    engine::Ref<AgeSlotScroller> scroller;
    engine::Ref<engine::GameObject> rowTemplate;
    int curIdx = 0;
    engine::Ease snapTweenType = engine::Ease::OutCubic;
    float snapTweenTime = 0.18f;
    bool startBegine = false;
    bool isDragging = false;
    engine::Vector2 dragStartPosition{};
    int currentIndex = -1;
    float preScrollPosition = 0;
    int maxDataElements = 0;
    // A released wheel slower than this (pixels per second) snaps.
    static constexpr float kSnapSpeed = 150;

    void InitCtr();
    void Reload(const std::vector<std::string>& list);
    void UpIndex();
    void DownIndex();
    // The top row's entry index from the rows the window shows.
    int GetCenterValue() const;
    // The entry in the middle row.
    const std::string& SelectedEntry() const;
    // The list view's data source.
    int GetNumberOfCells() const { return maxDataElements; }
    float GetCellViewSize(int) const { return 100; }
    void GetCellView(engine::GameObject* cell, int index) const;
    // A drag of the list began / ended at a picture pixel.
    void OnBeginDrag(engine::Vector2 position);
    void OnEndDrag(engine::Vector2 position);
    // Every movement of the list.
    void DisablePixelPerfect(engine::Vector2 position);
    // A wheel step (y > 0: away from the player, the earlier entries).
    void OnWheel(float steps);
    // Moving (dragged, gliding or coasting).
    bool IsMoving() const;

    void Update() override;
    void LateUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void JumpTo(int index);
    void SnapIfSlow();
    bool initialised = false;
};

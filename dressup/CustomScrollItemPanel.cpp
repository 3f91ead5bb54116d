/*
 * Feeds the item grid with the catalogue entries of one menu category. ActiveCategory loads the
 * entries and restarts the list view, which then calls SetCell through the listener attached in
 * Init, so Init has to come first. SetCell binds an entry to a reused cell and records its button,
 * and UpdatePanel and ShownCell work on those records.
 */
#include "dressup/CustomScrollItemPanel.h"

#include "catalog/CustomLoader.h"
#include "dressup/CustomPartsSelectBtn.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingListView.h"

#include <algorithm>

void CustomScrollItemPanel::Init() {
    customMenuCategory = CustomMenuCategory::none;
    // Without a list view the panel stays uninitialised, so a later call can still attach the
    // listener; once attached, it is not added a second time.
    if (initialised || !recycleScrollRect)
        return;
    initialised = true;
    fillListener = recycleScrollRect->onFill.AddListener(
        [this](engine::GameObject* cell, int index) { SetCell(cell, index); });
}

void CustomScrollItemPanel::ActiveCategory(CustomMenuCategory _cMCtg) {
    customMenuCategory = _cMCtg;
    list.clear();
    // A category without a group leaves the list empty, and the grid then has no items.
    if (const CustomItemMenuGroupData* group =
            CustomLoader::Instance().GetCustomSetting().GetCustomItemMenuGroupData(_cMCtg))
        list = group->customItemDatas;
    customPartsInfo = CustomLoader::Instance().GetCustomSetting().GetCustomPartsInfo(
        CustomLoader::GetCustomPartsType(_cMCtg));
    customPartsSelectBtns.clear();
    // Lets go of the previous menu's pictures, which keeps the held set from growing across menus.
    shownSprites.clear();
    if (recycleScrollRect) {
        recycleScrollRect->SetScrollPosition(0);
        recycleScrollRect->SetItemCount(GetItemCount());
        recycleScrollRect->Refresh();
    }
}

void CustomScrollItemPanel::ReloadScroll() {
    // Forgets the recorded buttons first; SetCell records them again as cells are refilled.
    customPartsSelectBtns.clear();
    if (recycleScrollRect)
        recycleScrollRect->Refresh();
}

void CustomScrollItemPanel::ScrollToTop() {
    if (recycleScrollRect) {
        recycleScrollRect->StopMovement();
        recycleScrollRect->SetScrollPosition(0);
    }
}

void CustomScrollItemPanel::SetCell(engine::GameObject* cell, int index) {
    // An index outside the current list is ignored, so list[index] below stays in range.
    if (!cell || index < 0 || index >= GetItemCount())
        return;
    auto* btn = cell->GetComponent<CustomPartsSelectBtn>();
    if (!btn)
        return; // not an item cell
    btn->SetCustomPartsInfo(customPartsInfo);
    btn->SetCustomItemData(*list[index]);
    HoldShown(*btn);
    // A recycled cell is refilled many times while scrolling; it is listed once.
    bool listed = std::any_of(customPartsSelectBtns.begin(), customPartsSelectBtns.end(),
                              [btn](const auto& b) { return b.Get() == btn; });
    if (!listed)
        customPartsSelectBtns.emplace_back(btn);
}

CustomPartsSelectBtn* CustomScrollItemPanel::ShownCell(const CustomItemData& item) const {
    // Items are compared by address, so the caller must pass the catalogue's own entry and not a
    // copy. A recycled cell now showing another item does not match.
    for (const auto& ref : customPartsSelectBtns)
        if (CustomPartsSelectBtn* cell = ref.Get();
            cell && cell->customItemData == &item && cell->gameObject().activeInHierarchy())
            return cell;
    return nullptr;
}

void CustomScrollItemPanel::HoldShown(const CustomPartsSelectBtn& btn) {
    for (const engine::Image* image : {btn.thumImg.Get(), btn.partSubImg.Get()}) {
        if (!image || !image->sprite() || !image->gameObject().activeSelf())
            continue;
        // A linear search keeps each picture in the list once, however often its cell is refilled.
        if (std::find(shownSprites.begin(), shownSprites.end(), image->sprite()) ==
            shownSprites.end())
            shownSprites.push_back(image->sprite());
    }
}

void CustomScrollItemPanel::UpdatePanel() {
    for (auto& btn : customPartsSelectBtns)
        if (btn && btn->customItemData)
            btn->UpdateBtn();
}

void CustomScrollItemPanel::RemapReferences(const engine::CloneMap& map) {
    recycleScrollRect = map.Map(recycleScrollRect);
}

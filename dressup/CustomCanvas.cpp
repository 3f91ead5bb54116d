/*
 * Keeps the parts of the dress-up screen on the same menu. InitCanvas sets up the menu buttons and
 * panels and opens the first menu. ActiveCategory tells each bound part about a new menu and then
 * refreshes them all through UpdateCanvas, with curCategory telling a real change from a repeated
 * tap. Choosing an item takes a shorter path that touches only the item list and the palette
 * button.
 */
#include "dressup/CustomCanvas.h"

#include "dressup/AnaloguePaletteBtn.h"
#include "dressup/CustomColorSelectPalettePanel.h"
#include "dressup/CustomPartsMenuBtn.h"
#include "dressup/CustomPartsSelectBtn.h"
#include "dressup/CustomScrollItemPanel.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/UnlockCelebration.h"

void CustomCanvas::InitCanvas() {
    // The menu buttons take their menus from their order on the screen.
    customPartsMenuBtns.clear();
    int i = 0;
    for (CustomPartsMenuBtn* btn : gameObject().GetComponentsInChildren<CustomPartsMenuBtn>(true)) {
        // Numbering starts at enum value 0, so the buttons must be found in the order of
        // CustomMenuCategory. Moving one in the hierarchy changes which menu it opens.
        btn->menuCategory = static_cast<CustomMenuCategory>(i++);
        btn->InitBtn();
        customPartsMenuBtns.emplace_back(btn);
    }
    if (scrolItemPanel)
        scrolItemPanel->Init();
    if (analoguePaletteBtn)
        analoguePaletteBtn->InitBtn();
    if (selectPaletePanel)
        selectPaletePanel->InitPanel();
    // The value count stands for no menu here. If curCategory already held skin, the next call
    // would take the tapped-again branch and only scroll the list.
    curCategory = CustomMenuCategory::count;
    ActiveCategory(CustomMenuCategory::skin);
}

void CustomCanvas::ActiveCategory(CustomMenuCategory _cMCtg) {
    if (_cMCtg == curCategory) {
        // The active menu tapped again: back to the top of its list.
        if (scrolItemPanel) {
            scrolItemPanel->ScrollToTop();
            scrolItemPanel->ReloadScroll();
        }
        return;
    }
    curCategory = _cMCtg;
    for (auto& btn : customPartsMenuBtns)
        if (btn)
            btn->ActiveCategory(_cMCtg);
    if (scrolItemPanel)
        scrolItemPanel->ActiveCategory(_cMCtg);
    if (analoguePaletteBtn)
        analoguePaletteBtn->ActiveCategory(_cMCtg);
    if (selectPaletePanel)
        selectPaletePanel->ActiveCategory(_cMCtg);
    // Runs last, so that each part already knows the new menu when it refreshes.
    UpdateCanvas();
}

void CustomCanvas::UpdateCanvas() {
    if (scrolItemPanel)
        scrolItemPanel->UpdatePanel();
    if (analoguePaletteBtn)
        analoguePaletteBtn->UpdateBtn();
    if (selectPaletePanel)
        selectPaletePanel->UpdatePanel();
    for (auto& btn : customPartsMenuBtns)
        if (btn)
            btn->UpdateBtn();
}

void CustomCanvas::SelectItem(const CustomItemData& _cItemData) {
    if (scrolItemPanel)
        scrolItemPanel->UpdatePanel();
    // Items of any menu are passed on, as the button itself ignores those that are not hair.
    if (analoguePaletteBtn)
        analoguePaletteBtn->SelectItem(_cItemData);
}

void CustomCanvas::ChangeColor(CustomPartsType, const engine::Color&) {}

void CustomCanvas::ActiveCanvas(bool _b) {
    gameObject().SetActive(_b);
}

// Plays only on a cell the item panel can give for this item. Otherwise it returns false and hold
// is dropped unused, so the caller can tell that nothing was played.
bool CustomCanvas::CelebrateUnlock(const CustomItemData& item, std::function<bool()> hold) {
    CustomPartsSelectBtn* cell = scrolItemPanel ? scrolItemPanel->ShownCell(item) : nullptr;
    if (!cell)
        return false;
    UnlockCelebration::Play(cell->gameObject(),
                            cell->thumImg ? &cell->thumImg->rectTransform() : nullptr,
                            std::move(hold));
    return true;
}

// The menu buttons are replaced in place, which keeps their order in the copy.
void CustomCanvas::RemapReferences(const engine::CloneMap& map) {
    for (auto& btn : customPartsMenuBtns)
        btn = map.Map(btn);
    scrolItemPanel = map.Map(scrolItemPanel);
    analoguePaletteBtn = map.Map(analoguePaletteBtn);
    selectPaletePanel = map.Map(selectPaletePanel);
    itemScrollRect = map.Map(itemScrollRect);
}

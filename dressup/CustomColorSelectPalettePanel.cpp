/*
 * Numbers the swatches under the panel and gives them one shared part type, which also decides
 * whether the panel shows. InitPanel fills the list that ActiveCategory walks, so it runs first.
 */
#include "dressup/CustomColorSelectPalettePanel.h"

#include "dressup/ColorSelectBtn.h"
#include "engine/core/GameObject.h"

void CustomColorSelectPalettePanel::InitPanel() {
    // Clearing lets a second call rebuild the list, numbered from 0 again, without duplicates.
    colorSelectBtns.clear();
    int i = 0;
    for (ColorSelectBtn* btn : gameObject().GetComponentsInChildren<ColorSelectBtn>(true)) {
        btn->InitBtn();
        btn->SetIdx(i++);
        colorSelectBtns.emplace_back(btn);
    }
}

void CustomColorSelectPalettePanel::ActivePanel(bool _b) {
    gameObject().SetActive(_b);
}

void CustomColorSelectPalettePanel::ActiveCategory(CustomMenuCategory _cMCtg) {
    curMenuCtg = _cMCtg;
    partsType = CustomPartsType::none;
    // Any menu but hair leaves the type at none, which hides the panel below.
    if (_cMCtg == CustomMenuCategory::hair)
        partsType = CustomPartsType::hair;
    ActivePanel(partsType != CustomPartsType::none);
    // Hidden swatches dye nothing, even if something still reaches them.
    for (auto& btn : colorSelectBtns)
        if (btn)
            btn->partsType = partsType;
}

void CustomColorSelectPalettePanel::RemapReferences(const engine::CloneMap& map) {
    for (auto& btn : colorSelectBtns)
        btn = map.Map(btn);
}

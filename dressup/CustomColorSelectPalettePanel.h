#pragma once

#include "catalog/CatalogEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

struct CustomItemData;
class ColorSelectBtn;

// The hair swatches, shown only on the hair menu. Swatch i (in scene order)
// shows colour-table entry i; there are as many swatches as the scene has.
class CustomColorSelectPalettePanel : public engine::Behaviour {
    WENDLE_COMPONENT(CustomColorSelectPalettePanel)
public:
    std::vector<engine::Ref<ColorSelectBtn>> colorSelectBtns;
    CustomMenuCategory curMenuCtg = CustomMenuCategory::none;
    CustomPartsType partsType = CustomPartsType::none;

    void InitPanel();
    void ActivePanel(bool _b);
    void ActiveCategory(CustomMenuCategory _cMCtg);
    void UpdatePanel() {}
    void SelectItem(const CustomItemData&) {}

    void RemapReferences(const engine::CloneMap& map) override;
};

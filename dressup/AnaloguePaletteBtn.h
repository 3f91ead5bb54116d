#pragma once

#include "catalog/CatalogEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}
struct CustomItemData;

// The colour-slider button of the hair menu. It opens the slider popup for
// the hair: the hair item chosen last in this visit, else the hair the doll
// wears; with no hair at all it does nothing. Items of other menus never
// become its item, so the sliders cannot dye the skin or a garment.
class AnaloguePaletteBtn : public engine::Behaviour {
    WENDLE_COMPONENT(AnaloguePaletteBtn)
public:
    engine::Ref<engine::Button> button;
    const CustomItemData* customItemData = nullptr;

    void InitBtn();
    void ActiveBtn(bool _b);
    void ActiveCategory(CustomMenuCategory _cMCtg);
    void SelectItem(const CustomItemData& _cItemData);
    void UpdateBtn() {}
    void OnClick();
    // The hair item the popup would edit now, or none.
    const CustomItemData* HairItem() const;

    void RemapReferences(const engine::CloneMap& map) override;

private:
    bool bound = false;
};

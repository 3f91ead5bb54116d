#pragma once

#include "catalog/CatalogEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>

namespace engine {
class Button;
}
struct CustomItemData;

// The colour-slider button of the hair menu, shown only there. It remembers
// the hair item chosen last in this visit (items of other menus never become
// its item) and a tap clicks and hands that item, or none, to what the scene
// content wired it to (the editor's CustomMgr::OpenPalette, which falls back
// to the hair the doll wears).
class AnaloguePaletteBtn : public engine::Behaviour {
    WENDLE_COMPONENT(AnaloguePaletteBtn)
public:
    engine::Ref<engine::Button> button;
    const CustomItemData* customItemData = nullptr;
    std::function<void(const CustomItemData* chosenHair)> onTap;

    void InitBtn();
    void ActiveBtn(bool _b);
    void ActiveCategory(CustomMenuCategory _cMCtg);
    void SelectItem(const CustomItemData& _cItemData);
    void UpdateBtn() {}
    void OnClick();

    void RemapReferences(const engine::CloneMap& map) override;

private:
    bool bound = false;
};

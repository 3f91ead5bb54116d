#pragma once

#include "catalog/CatalogEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <functional>
#include <vector>

namespace engine {
class ScrollRect;
}
struct CustomItemData;
class AnaloguePaletteBtn;
class CustomColorSelectPalettePanel;
class CustomPartsMenuBtn;
class CustomScrollItemPanel;

// The editor screen: the menu row, the item grid, the hair swatches and the
// colour-slider button. It makes one menu active at a time (the skin menu
// when the editor opens) and refreshes itself as a whole after every change
// of the doll. It shows the doll and never changes it: its buttons are wired
// to the editor's commands by the scene content.
class CustomCanvas : public engine::Behaviour {
    WENDLE_COMPONENT(CustomCanvas)
public:
    std::vector<engine::Ref<CustomPartsMenuBtn>> customPartsMenuBtns;
    engine::Ref<CustomScrollItemPanel> scrolItemPanel;
    engine::Ref<AnaloguePaletteBtn> analoguePaletteBtn;
    engine::Ref<CustomColorSelectPalettePanel> selectPaletePanel;
    engine::Ref<engine::ScrollRect> itemScrollRect;
    CustomMenuCategory curCategory = CustomMenuCategory::count;

    void InitCanvas();
    void ActiveCategory(CustomMenuCategory _cMCtg);
    void UpdateCanvas();
    void SelectItem(const CustomItemData& _cItemData);
    // The screen's hook for colour changes; nothing on screen depends on it.
    void ChangeColor(CustomPartsType _pType, const engine::Color& _color);
    void ActiveCanvas(bool _b);
    // The celebration of an unlocked item on the cell that shows it, held
    // while `hold` says so; false when no cell shows the item.
    bool CelebrateUnlock(const CustomItemData& item, std::function<bool()> hold);

    void RemapReferences(const engine::CloneMap& map) override;
};

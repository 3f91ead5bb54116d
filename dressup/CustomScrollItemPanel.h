#pragma once

#include "catalog/CatalogEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <vector>

namespace engine {
class RecyclingListView;
class Sprite;
} // namespace engine
struct CustomItemData;
struct CustomPartsInfo;
class CustomPartsSelectBtn;

// The item grid of the active menu: the data source of a recycling list
// view, which asks for the item count and fills its reused cells by index.
// Each live cell's button is listed once, however often it is refilled.
class CustomScrollItemPanel : public engine::Behaviour {
    WENDLE_COMPONENT(CustomScrollItemPanel)
public:
    engine::Ref<engine::RecyclingListView> recycleScrollRect;
    std::vector<engine::Ref<CustomPartsSelectBtn>> customPartsSelectBtns;
    CustomMenuCategory customMenuCategory = CustomMenuCategory::none;
    std::vector<const CustomItemData*> list;
    const CustomPartsInfo* customPartsInfo = nullptr;

    void Init();
    void ActiveCategory(CustomMenuCategory _cMCtg);
    void ReloadScroll();
    int GetItemCount() const { return static_cast<int>(list.size()); }
    void SetCell(engine::GameObject* cell, int index);
    void UpdatePanel();
    void SelectItem(const CustomItemData&) {}
    // Back to the first row of items.
    void ScrollToTop();
    // The live cell that shows the item now, or none (the grid may have been
    // scrolled or switched to another menu since the item was tapped).
    CustomPartsSelectBtn* ShownCell(const CustomItemData& item) const;

    void RemapReferences(const engine::CloneMap& map) override;

private:
    // The pictures the open menu's cells have shown, held until the menu
    // changes: a recycled cell refilled while scrolling finds them loaded
    // instead of decoding them again.
    std::vector<std::shared_ptr<engine::Sprite>> shownSprites;
    void HoldShown(const CustomPartsSelectBtn& btn);
    int fillListener = 0;
    bool initialised = false;
};

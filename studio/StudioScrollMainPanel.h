#pragma once

#include "catalog/StudioEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {
class RectTransform;
}
class StudioMainCategoryBtn;
class StudioScrollBasePanel;

// The studio's sliding item panel: a row of tabs and one page per tab, one
// page shown at a time. UpdatePanel is the refresh after anything that
// changes what is available or the list of dolls.
class StudioScrollMainPanel : public engine::Behaviour {
    WENDLE_COMPONENT(StudioScrollMainPanel)
public:
    engine::Ref<engine::RectTransform> rectTr;
    // The tabs, collected from the panel's children at start-up.
    std::vector<engine::Ref<StudioMainCategoryBtn>> studioMainCategoryBtns;
    // The pages, one per category, set by the layout.
    std::vector<engine::Ref<StudioScrollBasePanel>> studioScrollBasePanels;
    StudioMenuCategory curCategory = StudioMenuCategory::count;

    void InitPanel();
    // Opens a tab; the open tab again does nothing.
    void ActiveMainCategory(StudioMenuCategory _category);
    void UpdatePanel();

    void RemapReferences(const engine::CloneMap& map) override;
};

/*
 * Keeps the tab buttons and the pages on one shared category. InitPanel collects and prepares both
 * and then opens the character tab; each later switch goes through ActiveMainCategory, which tells
 * pages and buttons the new category before refreshing them all.
 */
#include "studio/StudioScrollMainPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "studio/StudioMainCategoryBtn.h"
#include "studio/StudioScrollBasePanel.h"

void StudioScrollMainPanel::InitPanel() {
    rectTr = gameObject().GetComponent<engine::RectTransform>();
    studioMainCategoryBtns.clear();
    for (StudioMainCategoryBtn* btn :
         gameObject().GetComponentsInChildren<StudioMainCategoryBtn>(true)) {
        studioMainCategoryBtns.emplace_back(btn);
        btn->InitBtn();
    }
    for (auto& page : studioScrollBasePanels)
        if (page)
            page->InitPanel();
    // `count` matches no tab, so the call below gets past the same-category check. Without this, a
    // second InitPanel with the character tab open would return early and refresh nothing.
    curCategory = StudioMenuCategory::count;
    ActiveMainCategory(StudioMenuCategory::character);
}

void StudioScrollMainPanel::ActiveMainCategory(StudioMenuCategory _category) {
    if (_category == curCategory)
        return;
    curCategory = _category;
    for (auto& page : studioScrollBasePanels)
        if (page)
            page->ActiveCategory(_category);
    for (auto& btn : studioMainCategoryBtns)
        if (btn)
            btn->ActiveCategory(_category);
    UpdatePanel();
}

void StudioScrollMainPanel::UpdatePanel() {
    for (auto& btn : studioMainCategoryBtns)
        if (btn)
            btn->UpdateBtn();
    for (auto& page : studioScrollBasePanels)
        if (page)
            page->UpdatePanel();
}

void StudioScrollMainPanel::RemapReferences(const engine::CloneMap& map) {
    rectTr = map.Map(rectTr);
    // The list is rewritten in place, so tabs and pages keep their order in the copy.
    for (auto& btn : studioMainCategoryBtns)
        btn = map.Map(btn);
    for (auto& page : studioScrollBasePanels)
        page = map.Map(page);
}

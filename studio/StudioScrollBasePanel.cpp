/*
 * Fills a tab page from its category's catalogue group and keeps the entries in a pool. InitPanel
 * first resets the entries it already has, then takes one per item through GetBaseItemPanel, which
 * reuses a hidden entry or clones the template. Later, ActiveCategory shows or hides the page and
 * refreshes its entries when shown.
 */
#include "studio/StudioScrollBasePanel.h"

#include "catalog/StudioLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "studio/StudioScrollBaseItemPanel.h"

void StudioScrollBasePanel::InitPanel() {
    for (auto& entry : studioScrollBaseItemPanels)
        if (entry)
            entry->InitPanel();
    const StudioItemGroupData* group =
        StudioLoader::Instance().GetStudioSetting().GetStudioItemGroupData(menuCategory);
    if (!group)
        return;
    for (const StudioItemData* item : group->studioItemDatas) {
        StudioScrollBaseItemPanel* entry = GetBaseItemPanel();
        if (!entry)
            return;
        entry->SetData(*item);
        // Must happen before the next request, or the pool would hand out this same entry again
        // and overwrite its item.
        entry->ActivePanel(true);
    }
}

void StudioScrollBasePanel::ActivePanel(bool _b) {
    gameObject().SetActive(_b);
}

void StudioScrollBasePanel::ActiveCategory(StudioMenuCategory _category) {
    if (_category != menuCategory) {
        ActivePanel(false);
        return;
    }
    ActivePanel(true);
    UpdatePanel();
}

void StudioScrollBasePanel::UpdatePanel() {
    for (auto& entry : studioScrollBaseItemPanels)
        if (entry)
            entry->UpdatePanel();
}

StudioScrollBaseItemPanel* StudioScrollBasePanel::GetBaseItemPanel() {
    // Tests the entry's own flag: with activeInHierarchy, each entry of a hidden page would look
    // free.
    for (auto& entry : studioScrollBaseItemPanels)
        if (entry && !entry->gameObject().activeSelf())
            return entry.Get();
    if (!studioScrollBaseItemPanel || !parentTr) {
        engine::Log::Error("[StudioScrollBasePanel] GetBaseItemPanel: the {} page has no entry "
                           "template or list",
                           EnumName(menuCategory));
        return nullptr;
    }
    engine::GameObject* copy =
        studioScrollBaseItemPanel->gameObject().Clone(&parentTr->gameObject());
    auto* entry = copy->GetComponent<StudioScrollBaseItemPanel>();
    // Leaves the copy hidden, so the caller has to activate it.
    entry->InitPanel();
    studioScrollBaseItemPanels.emplace_back(entry);
    return entry;
}

void StudioScrollBasePanel::RemapReferences(const engine::CloneMap& map) {
    parentTr = map.Map(parentTr);
    studioScrollBaseItemPanel = map.Map(studioScrollBaseItemPanel);
    for (auto& entry : studioScrollBaseItemPanels)
        entry = map.Map(entry);
}

/*
 * Fills the dolls tab from the saved doll list: both InitPanel and UpdatePanel run the base step,
 * then the new-doll entry, and finish by dealing the doll entries out again.
 */
#include "studio/StudioCharacterScrollPanel.h"

#include "engine/core/GameObject.h"
#include "studio/StudioScrollAddCharacterPanel.h"
#include "studio/StudioScrollCharacterItemPanel.h"
#include "userdata/UserCharacterLoader.h"

void StudioCharacterScrollPanel::InitPanel() {
    StudioScrollBasePanel::InitPanel();
    if (addCharacterPanel)
        addCharacterPanel->InitPanel();
    MakeCharPanel();
}

void StudioCharacterScrollPanel::UpdatePanel() {
    StudioScrollBasePanel::UpdatePanel();
    if (addCharacterPanel)
        addCharacterPanel->UpdatePanel();
    MakeCharPanel();
}

void StudioCharacterScrollPanel::MakeCharPanel() {
    // Entries give up their old dolls before any is reused for another one.
    for (auto& entry : studioScrollBaseItemPanels)
        if (auto* doll = dynamic_cast<StudioScrollCharacterItemPanel*>(entry.Get()))
            doll->ReleaseDoll();
    auto& dolls = UserCharacterLoader::Instance().GetUserCharacterStates();
    // Walks the list backwards: saved dolls 1, 2, 3 appear as 3, 2, 1. Null slots take no entry.
    for (auto it = dolls.rbegin(); it != dolls.rend(); ++it) {
        if (!*it)
            continue;
        auto* entry = dynamic_cast<StudioScrollCharacterItemPanel*>(GetBaseItemPanel());
        // A missing entry, or one of another type, ends the fill; the remaining dolls are not
        // shown.
        if (!entry)
            return;
        entry->SetUserCharacterState(*it);
        entry->ActivePanel(true);
    }
}

void StudioCharacterScrollPanel::RemapReferences(const engine::CloneMap& map) {
    StudioScrollBasePanel::RemapReferences(map);
    addCharacterPanel = map.Map(addCharacterPanel);
}

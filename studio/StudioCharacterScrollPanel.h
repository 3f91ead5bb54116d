#pragma once

#include "studio/StudioScrollBasePanel.h"

class StudioScrollAddCharacterPanel;

// The dolls tab: the new-doll entry, then one entry per saved doll, the most
// recently added first. The doll entries are dealt out again from the pool
// at every refresh, so they always follow the saved list.
class StudioCharacterScrollPanel : public StudioScrollBasePanel {
    WENDLE_COMPONENT(StudioCharacterScrollPanel)
public:
    engine::Ref<StudioScrollAddCharacterPanel> addCharacterPanel;

    void InitPanel() override;
    void UpdatePanel() override;
    // Rebuilds the doll entries from the saved dolls.
    void MakeCharPanel();

    void RemapReferences(const engine::CloneMap& map) override;
};

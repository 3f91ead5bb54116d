#pragma once

#include "studio/StudioScrollBaseItemPanel.h"

// The dolls tab's "new doll" entry, always shown: its tap (onTap, wired to
// the studio's new-doll command) opens the dress-up editor on a free slot.
// There is no limit on the number of dolls.
class StudioScrollAddCharacterPanel : public StudioScrollBaseItemPanel {
    WENDLE_COMPONENT(StudioScrollAddCharacterPanel)
public:
    void InitPanel() override;
    void UpdatePanel() override;
};

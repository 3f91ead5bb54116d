#pragma once

#include "studio/StudioScrollBaseItemPanel.h"

// The dolls tab's "new doll" entry, always shown: it opens the dress-up
// editor on the next free slot. There is no limit on the number of dolls.
class StudioScrollAddCharacterPanel : public StudioScrollBaseItemPanel {
    WENDLE_COMPONENT(StudioScrollAddCharacterPanel)
public:
    void InitPanel() override;
    void UpdatePanel() override;
    void OnClickedBtn() override;
};

/*
 * Shows its entry after the base set-up hides it, and ignores refreshes.
 */
#include "studio/StudioScrollAddCharacterPanel.h"

void StudioScrollAddCharacterPanel::InitPanel() {
    StudioScrollBaseItemPanel::InitPanel();
    ActivePanel(true);
}

void StudioScrollAddCharacterPanel::UpdatePanel() {}

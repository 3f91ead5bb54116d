#include "studio/StudioScrollAddCharacterPanel.h"

#include "userdata/UserCharacterLoader.h"

void StudioScrollAddCharacterPanel::InitPanel() {
    StudioScrollBaseItemPanel::InitPanel();
    ActivePanel(true);
}

void StudioScrollAddCharacterPanel::UpdatePanel() {}

void StudioScrollAddCharacterPanel::OnClickedBtn() {
    // A free slot that no placement refers to: the editor starts a new doll
    // there.
    OpenEditor(UserCharacterLoader::Instance().NewDollSlot());
}

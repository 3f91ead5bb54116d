#include "studio/StudioScrollAddCharacterPanel.h"

#include "userdata/UserCharacterLoader.h"

void StudioScrollAddCharacterPanel::InitPanel() {
    StudioScrollBaseItemPanel::InitPanel();
    ActivePanel(true);
}

void StudioScrollAddCharacterPanel::UpdatePanel() {}

void StudioScrollAddCharacterPanel::OnClickedBtn() {
    // The next free slot: the editor starts a new doll there.
    OpenEditor(static_cast<int>(UserCharacterLoader::Instance().GetUserCharacterStates().size()));
}

/*
 * Plays the click and passes the tap to onTap; the bound flag keeps a repeated Start from adding a
 * second listener and asking twice.
 */
#include "dressup/CustomSaveBtn.h"

#include "audio/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

void CustomSaveBtn::Start() {
    if (bound)
        return;
    bound = true;
    if (auto* button = gameObject().GetComponent<engine::Button>())
        button->onClick.AddListener([this] { OnClickedBtn(); });
}

void CustomSaveBtn::OnClickedBtn() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySFX("click");
    if (onTap)
        onTap();
}

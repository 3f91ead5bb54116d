/*
 * Binds the button's click on the first Start and passes each tap to onTap, if one is set.
 */
#include "studio/StudioResetBtn.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

void StudioResetBtn::Start() {
    if (bound)
        return;
    bound = true;
    if (auto* button = gameObject().GetComponent<engine::Button>())
        button->onClick.AddListener([this] { OnClickedBtn(); });
}

void StudioResetBtn::OnClickedBtn() {
    if (onTap)
        onTap();
}

/*
 * Passes taps on a panel tab to onTap with the tab's category, and shows the mark of the tab whose
 * category is active. InitBtn has to run before taps arrive.
 */
#include "studio/StudioMainCategoryBtn.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

void StudioMainCategoryBtn::InitBtn() {
    if (!button)
        button = gameObject().GetComponent<engine::Button>();
    if (button) {
        // Clearing first keeps a repeated InitBtn from calling onTap twice for one tap.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this] { OnClickedBtn(); });
    }
}

void StudioMainCategoryBtn::ActiveBtn(bool _b) {
    gameObject().SetActive(_b);
}

void StudioMainCategoryBtn::UpdateBtn() {}

void StudioMainCategoryBtn::ActiveCategory(StudioMenuCategory _category) {
    if (selectObj)
        selectObj->SetActive(_category == menuCategory);
}

void StudioMainCategoryBtn::OnClickedBtn() {
    if (onTap)
        onTap(menuCategory);
}

void StudioMainCategoryBtn::RemapReferences(const engine::CloneMap& map) {
    selectObj = map.Map(selectObj);
    button = map.Map(button);
}

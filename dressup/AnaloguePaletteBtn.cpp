/*
 * Links a tap to the hair item picked last; onTap receives null until one has been picked.
 */
#include "dressup/AnaloguePaletteBtn.h"

#include "audio/SoundManager.h"
#include "catalog/CustomLoader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

// The bound flag keeps a repeated call from adding a second listener, which would run onTap twice
// for one tap.
void AnaloguePaletteBtn::InitBtn() {
    if (bound)
        return;
    bound = true;
    if (!button)
        button = gameObject().GetComponent<engine::Button>();
    if (button)
        button->onClick.AddListener([this] { OnClick(); });
}

void AnaloguePaletteBtn::ActiveBtn(bool _b) {
    gameObject().SetActive(_b);
}

void AnaloguePaletteBtn::ActiveCategory(CustomMenuCategory _cMCtg) {
    ActiveBtn(_cMCtg == CustomMenuCategory::hair);
}

void AnaloguePaletteBtn::SelectItem(const CustomItemData& _cItemData) {
    // Only the address is kept, so the item must outlive its use here. A reset entry leaves the
    // earlier pick in place.
    if (_cItemData.partsType == CustomPartsType::hair && !_cItemData.isReset)
        customItemData = &_cItemData;
}

void AnaloguePaletteBtn::OnClick() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySFX("click");
    if (onTap)
        onTap(customItemData);
}

void AnaloguePaletteBtn::RemapReferences(const engine::CloneMap& map) {
    button = map.Map(button);
}

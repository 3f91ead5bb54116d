/*
 * Runs one button of the menu row, from its icon and tap to its selection marker. InitBtn prepares
 * the button from menuCategory, which therefore has to be set first. A tap only plays the click
 * and hands the category to onTap; the marker moves when ActiveCategory is called with the menu
 * that is now open.
 */
#include "dressup/CustomPartsMenuBtn.h"

#include "audio/SoundManager.h"
#include "catalog/CustomLoader.h"
#include "dressup/CustomLayout.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

void CustomPartsMenuBtn::InitBtn() {
    // InitBtn may run again to refresh the icon; a second listener would make one tap fire onTap
    // twice.
    if (!bound) {
        if (auto* btn = gameObject().GetComponent<engine::Button>())
            btn->onClick.AddListener([this] { OnClick(); });
        bound = true;
    }
    if (iconImage) {
        if (const CustomMenuInfo* info = CustomLoader::Instance().GetCustomMenuInfo(menuCategory);
            info && !info->icon.empty()) {
            iconImage->SetSprite(info->icon);
            iconImage->SetNativeSize();
            // A large icon is brought into the button's icon box.
            engine::Vector2 size = iconImage->rectTransform().sizeDelta();
            // Both axes shrink by the same factor, so an icon twice as long as the box is halved
            // in width and height.
            float longest = std::max(size.x, size.y);
            if (longest > CustomLayout::kMenuIconBox)
                iconImage->rectTransform().SetSizeDelta(size *
                                                        (CustomLayout::kMenuIconBox / longest));
        }
    }
    selectedPanel = gameObject().Find("img_selected");
}

void CustomPartsMenuBtn::ActiveBtn(bool _b) {
    gameObject().SetActive(_b);
}

void CustomPartsMenuBtn::ActiveCategory(CustomMenuCategory _cMCtg) {
    if (selectedPanel)
        selectedPanel->SetActive(_cMCtg == menuCategory);
}

void CustomPartsMenuBtn::OnClick() {
    SoundManager::Instance()->PlaySFX("click");
    if (onTap)
        onTap(menuCategory);
}

void CustomPartsMenuBtn::RemapReferences(const engine::CloneMap& map) {
    selectedPanel = map.Map(selectedPanel);
    iconImage = map.Map(iconImage);
}

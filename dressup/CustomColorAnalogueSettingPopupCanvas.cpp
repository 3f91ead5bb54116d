#include "dressup/CustomColorAnalogueSettingPopupCanvas.h"

#include "audio/SoundManager.h"
#include "catalog/CustomRecords.h"
#include "dressup/CustomLayout.h"
#include "dressup/RGBProgress.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

void CustomColorAnalogueSettingPopupCanvas::InitCanavs() {
    if (!bound) {
        bound = true;
        if (rgbProgress)
            rgbProgress->InitProgress([this] { ChangeColor(); });
        if (changeBtn)
            changeBtn->onClick.AddListener([this] { OnClickedChange(); });
        if (closeBtn)
            closeBtn->onClick.AddListener([this] { OnClickedClose(); });
    }
    ActiveCanvas(false);
}

void CustomColorAnalogueSettingPopupCanvas::OpenCanvas(const CustomItemData& _cItemData,
                                                       const engine::Color& current) {
    ActiveCanvas(true);
    customItemData = &_cItemData;
    editedPartsType = _cItemData.partsType;
    if (thumImg) {
        // The item's framed thumbnail (its own picture when it has none),
        // as large as the preview box allows.
        thumImg->SetSprite(_cItemData.thumSprite.empty() ? _cItemData.sprite
                                                         : _cItemData.thumSprite);
        thumImg->SetNativeSize();
        engine::Vector2 native = thumImg->rectTransform().sizeDelta();
        float fit = std::min(CustomLayout::kColorPreviewBox.x / std::max(native.x, 1.0f),
                             CustomLayout::kColorPreviewBox.y / std::max(native.y, 1.0f));
        thumImg->rectTransform().SetSizeDelta(native * fit);
        thumImg->SetColor(current);
    }
    if (rgbProgress)
        rgbProgress->SetColor(current);
}

void CustomColorAnalogueSettingPopupCanvas::ChangeColor() {
    if (thumImg && rgbProgress)
        thumImg->SetColor(rgbProgress->Color());
    if (rgbProgress)
        rgbProgress->UpdateText();
}

void CustomColorAnalogueSettingPopupCanvas::OnClickedChange() {
    SoundManager::Instance()->PlaySFX("click");
    if (rgbProgress && editedPartsType != CustomPartsType::none && onApply)
        onApply(editedPartsType, rgbProgress->Color());
    ActiveCanvas(false);
}

void CustomColorAnalogueSettingPopupCanvas::OnClickedClose() {
    SoundManager::Instance()->PlaySFX("click");
    ActiveCanvas(false);
}

void CustomColorAnalogueSettingPopupCanvas::OnEnable() {
    blocking.Up(&gameObject(), [this] { OnClickedClose(); });
}

void CustomColorAnalogueSettingPopupCanvas::OnDisable() {
    blocking.Down();
}

void CustomColorAnalogueSettingPopupCanvas::ActiveCanvas(bool _b) {
    gameObject().SetActive(_b);
}

bool CustomColorAnalogueSettingPopupCanvas::IsShown() const {
    return gameObject().activeInHierarchy();
}

void CustomColorAnalogueSettingPopupCanvas::RemapReferences(const engine::CloneMap& map) {
    thumImg = map.Map(thumImg);
    rgbProgress = map.Map(rgbProgress);
    changeBtn = map.Map(changeBtn);
    closeBtn = map.Map(closeBtn);
}

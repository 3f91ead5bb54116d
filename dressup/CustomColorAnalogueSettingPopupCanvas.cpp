#include "dressup/CustomColorAnalogueSettingPopupCanvas.h"

#include "audio/SoundManager.h"
#include "catalog/CustomRecords.h"
#include "dressup/CustomLayout.h"
#include "dressup/RGBProgress.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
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
        // The picture the doll wears, drawn for dyeing (white with grey
        // shades), so that the tint shows the colour the hair will have; the
        // framed thumbnail is already coloured and sits on a face, and tinting
        // it gave other colours and a dyed face. The thumbnail only for an
        // item without a picture of its own. As large as the box allows.
        thumImg->SetSprite(_cItemData.sprite.empty() ? _cItemData.thumSprite : _cItemData.sprite);
        FitPreview();
        thumImg->SetColor(current);
    }
    if (rgbProgress)
        rgbProgress->SetColor(current);
}

void CustomColorAnalogueSettingPopupCanvas::FitPreview() {
    // A doll layer is a trimmed picture on the doll's whole canvas: the part
    // that is drawn fills the box, centred, not the mostly empty canvas.
    engine::RectTransform& rt = thumImg->rectTransform();
    const auto& sprite = thumImg->sprite();
    engine::Rect drawn = sprite ? sprite->trimRect() : engine::Rect{};
    if (!sprite || drawn.width <= 0 || drawn.height <= 0) {
        rt.SetSizeDelta(CustomLayout::kColorPreviewBox);
        rt.SetAnchoredPosition(CustomLayout::kColorPreviewPos);
        return;
    }
    engine::Vector2 canvas = sprite->canvasSize();
    float fit = std::min(CustomLayout::kColorPreviewBox.x / drawn.width,
                         CustomLayout::kColorPreviewBox.y / drawn.height);
    rt.SetSizeDelta(canvas * fit);
    // where the drawn part's centre lies from the canvas centre, y up
    engine::Vector2 off{(drawn.x + drawn.width / 2 - canvas.x / 2) * fit,
                        (canvas.y / 2 - (drawn.y + drawn.height / 2)) * fit};
    rt.SetAnchoredPosition(CustomLayout::kColorPreviewPos - off);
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

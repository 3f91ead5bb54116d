/*
 * Keeps a swatch's shown colour and its dye colour the same: SetIdx stores the table colour and
 * paints the button with it, and a tap hands on the stored one.
 */
#include "dressup/ColorSelectBtn.h"

#include "audio/SoundManager.h"
#include "catalog/ColorLoader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

void ColorSelectBtn::InitBtn() {
    // A second listener would dye twice for one tap.
    if (bound)
        return;
    bound = true;
    if (!colorBtn)
        colorBtn = gameObject().GetComponent<engine::Button>();
    if (colorBtn)
        colorBtn->onClick.AddListener([this] { OnClickedColor(); });
}

void ColorSelectBtn::SetIdx(int _idx) {
    color = ColorLoader::Instance().GetColor(_idx);
    if (colorBtn)
        if (engine::Graphic* graphic = colorBtn->targetGraphic())
            graphic->SetColor(color);
}

void ColorSelectBtn::ActiveBtn(bool _b) {
    gameObject().SetActive(_b);
}

void ColorSelectBtn::OnClickedColor() {
    SoundManager::Instance()->PlaySFX("click");
    // Checked after the sound, so an idle swatch still clicks but dyes nothing.
    if (partsType == CustomPartsType::none)
        return;
    if (onTap)
        onTap(partsType, color);
}

void ColorSelectBtn::RemapReferences(const engine::CloneMap& map) {
    colorBtn = map.Map(colorBtn);
}

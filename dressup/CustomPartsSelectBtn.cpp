/*
 * Shows one catalog item in a grid cell and reports taps on it. SetCustomItemData picks the
 * pictures, then ResizeThum fits the thumbnail and UpdateBtn works out ownership and wear, except
 * for skin tones, which are finished on the spot. UpdateBtn leaves its findings in isSelected and
 * isOwn, and OnClick passes them on unchanged, so a cell has to be refreshed after the doll or the
 * ownership changes.
 */
#include "dressup/CustomPartsSelectBtn.h"

#include "catalog/ColorLoader.h"
#include "catalog/CustomLoader.h"
#include "character/UserCharacterState.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/HoverUIMgr.h"
#include "userdata/UserCustomLoader.h"

void CustomPartsSelectBtn::Awake() {
    // Every cell is a copy of the template and binds its own tap.
    if (bound)
        return;
    bound = true;
    if (!button)
        button = gameObject().GetComponent<engine::Button>();
    if (button)
        button->onClick.AddListener([this] { OnClick(); });
}

// Places the thumbnail by the part type's offset and scale, or resets both when there is no info.
// Call it before SetCustomItemData: a framed thumbnail needs offset 0 and scale 1, which
// ResizeThum sets and a later call here would overwrite.
void CustomPartsSelectBtn::SetCustomPartsInfo(const CustomPartsInfo* _info) {
    customPartsInfo = _info;
    if (!thumImg)
        return;
    engine::RectTransform& rt = thumImg->rectTransform();
    if (_info) {
        rt.SetAnchoredPosition(_info->thum_pos);
        thumImg->transform().SetLocalScale({_info->thum_scale.x, _info->thum_scale.y, 1});
    } else {
        rt.SetAnchoredPosition({0, 0});
        thumImg->transform().SetLocalScale({1, 1, 1});
    }
}

void CustomPartsSelectBtn::SetCustomItemData(const CustomItemData& _cItemData) {
    // Only the address is kept, so the item has to outlive its use by this cell.
    customItemData = &_cItemData;
    // Named after its item, so scripts and the tree can find it.
    gameObject().name = "Item_" + _cItemData.key;
    if (thumImg) {
        // The framed thumbnail when the item has one: the item's own picture
        // is far larger and would be decoded only to be replaced.
        thumImg->SetSprite(_cItemData.thumSprite.empty() ? _cItemData.sprite
                                                         : _cItemData.thumSprite);
        thumImg->SetColor(engine::Color::White());
    }
    if (adIconImg)
        adIconImg->gameObject().SetActive(false);
    // Skin tones return before ResizeThum and UpdateBtn: they count as owned without asking the
    // store and are not marked as worn.
    if (_cItemData.partsType == CustomPartsType::skin) {
        // A skin tone is a round swatch of the tone.
        if (thumImg) {
            thumImg->SetSprite(CustomLoader::Instance().GetBaseRoundSprite());
            thumImg->SetColor(ColorLoader::Instance().GetSkinColor(_cItemData.order));
            thumImg->rectTransform().SetSizeDelta(initSize);
        }
        if (partSubImg)
            partSubImg->gameObject().SetActive(false);
        ShowBackground(Background::normal);
        isSelected = false;
        isOwn = true;
        return;
    }
    // The framed thumbnail already shows the whole item; the extra layer is
    // laid over the item's own picture only.
    if (partSubImg) {
        bool sub = !_cItemData.subSprite.empty() && _cItemData.thumSprite.empty();
        partSubImg->gameObject().SetActive(sub);
        if (sub)
            partSubImg->SetSprite(_cItemData.subSprite);
    }
    ResizeThum();
    UpdateBtn();
}

// Chooses the thumbnail's size by the kind of picture. A framed one fills the box with the part
// type's offset and scale cleared. An accessory without a frame keeps its proportions, and other
// parts are stretched to the square box with their offset and scale left in place.
void CustomPartsSelectBtn::ResizeThum() {
    if (!thumImg || !customItemData)
        return;
    engine::RectTransform& rt = thumImg->rectTransform();
    if (!customItemData->thumSprite.empty()) {
        thumImg->SetSprite(customItemData->thumSprite);
        rt.SetAnchoredPosition({0, 0});
        thumImg->transform().SetLocalScale({1, 1, 1});
        rt.SetSizeDelta(initSize);
        return;
    }
    CustomPartsType type = customItemData->partsType;
    if (type == CustomPartsType::on_body_accessory || type == CustomPartsType::over_accessory) {
        // ResizeImage reads the current size, so the native size has to be set first; otherwise it
        // would fit whatever the previous item left behind.
        thumImg->SetNativeSize();
        ResizeImage();
    } else {
        rt.SetSizeDelta(initSize);
    }
}

engine::Vector2 CustomPartsSelectBtn::FittedThumSize(engine::Vector2 native) {
    // A 350 x 100 picture becomes 175 x 50, and a 100 x 340 one becomes 50 x 170. A square does
    // not count as wide, so 340 x 340 takes the second branch and ends at 170 x 170. A wide
    // picture within 175 passes both tests, since its height is smaller still.
    if (native.x > native.y && native.x > kInitSize)
        return {kInitSize, native.y * kInitSize / native.x};
    if (native.y > kInitSize)
        return {native.x * 170.0f / native.y, 170.0f};
    return native;
}

void CustomPartsSelectBtn::ResizeImage() {
    if (!thumImg)
        return;
    engine::RectTransform& rt = thumImg->rectTransform();
    // Running this twice is harmless, because a fitted size is already within the limits and comes
    // back unchanged.
    rt.SetSizeDelta(FittedThumSize(rt.sizeDelta()));
}

void CustomPartsSelectBtn::ShowBackground(Background b) {
    shownBackground = b;
    if (!bgImage)
        return;
    switch (b) {
    case Background::normal:
        bgImage->SetSprite(bgNormalSprite);
        break;
    case Background::selected:
        bgImage->SetSprite(bgSelectedSprite);
        break;
    case Background::locked:
        bgImage->SetSprite(bgLockedSprite);
        break;
    }
}

void CustomPartsSelectBtn::UpdateBtn() {
    if (!customItemData)
        return;
    const CustomItemData& item = *customItemData;
    // Cleared before the early returns below, so a cell reused for a skin tone or a locked item
    // does not keep the last item's worn mark.
    isSelected = false;
    if (adIconImg)
        adIconImg->gameObject().SetActive(false);
    if (item.partsType == CustomPartsType::skin) {
        ShowBackground(Background::normal);
        isOwn = true;
        return;
    }
    isOwn = UserCustomLoader::Instance().CheckOwn(item);
    // A locked item leaves before the wear check, so its tap is reported as neither worn nor
    // owned.
    if (!isOwn) {
        ShowBackground(Background::locked);
        if (adIconImg)
            adIconImg->gameObject().SetActive(true);
        return;
    }
    ShowBackground(Background::normal);
    // A reset item is never marked as worn, and without a doll nothing is, so their taps arrive as
    // not worn.
    if (!item.isReset)
        if (UserCharacterState* state = editedDoll ? editedDoll() : nullptr)
            isSelected = UserCharacterState::CheckWearItem(*state, item.partsType, item.key);
    if (isSelected)
        ShowBackground(Background::selected);
}

void CustomPartsSelectBtn::OnClick() {
    // The release that ends a scroll of the grid is not a tap.
    if (HoverUIMgr* hover = HoverUIMgr::Instance(); hover && hover->hovered)
        return;
    if (customItemData && onTap)
        onTap(*customItemData, isSelected, isOwn);
}

// Points a copied cell at its own button and images instead of the template's.
void CustomPartsSelectBtn::RemapReferences(const engine::CloneMap& map) {
    button = map.Map(button);
    bgImage = map.Map(bgImage);
    adIconImg = map.Map(adIconImg);
    thumImg = map.Map(thumImg);
    partSubImg = map.Map(partSubImg);
}

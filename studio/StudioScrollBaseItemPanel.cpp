/*
 * Turns one catalogue item into a tappable entry that shows whether the item is available.
 * InitPanel wires the button and leaves the entry hidden, SetData supplies the item, and
 * UpdatePanel then sizes the picture once and reads ownership again on each refresh. Taps are
 * passed on to onTap with the entry itself, so the entry decides nothing about placing or
 * unlocking.
 */
#include "studio/StudioScrollBaseItemPanel.h"

#include "audio/SoundManager.h"
#include "catalog/StudioItemData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/UnlockCelebration.h"
#include "userdata/UserStudioLoader.h"

#include <cmath>

void StudioScrollBaseItemPanel::InitPanel() {
    rectTr = gameObject().GetComponent<engine::RectTransform>();
    if (!btn)
        btn = gameObject().GetComponentInChildren<engine::Button>(true);
    if (btn) {
        // A copy of the template carries the template's listeners: start clean.
        btn->onClick.RemoveAllListeners();
        // The listener captures this entry, so a copy has to run InitPanel itself before taps on
        // it reach its own onTap.
        btn->onClick.AddListener([this] { OnClickedBtn(); });
    }
    // Hidden means free to the page's pool, so the entry stays hidden until it has been given an
    // item.
    ActivePanel(false);
}

void StudioScrollBaseItemPanel::ActivePanel(bool _b) {
    gameObject().SetActive(_b);
}

void StudioScrollBaseItemPanel::SetData(const StudioItemData& _item) {
    // Keeps the address, not a copy: the item must outlive its use here.
    studioItemData = &_item;
    // Named after its item, so scripts and the object tree can find it.
    if (!_item.key.empty())
        gameObject().name = "Item_" + _item.key;
    if (thumImg && !_item.sprite.empty())
        thumImg->SetSprite(_item.sprite);
}

engine::Vector2 StudioScrollBaseItemPanel::FittedThumSize(engine::Vector2 native) {
    float w = native.x, h = native.y;
    constexpr float kTolerance = 1e-4f;
    // The tolerance grows with the width, so a 200 wide picture counts as square when its height
    // is within 0.02 of that.
    if (std::fabs(w - h) <= kTolerance * std::max(1.0f, std::fabs(w))) {
        if (w > kThumBox)
            w = h = kThumBox;
        if (w < kThumMin)
            w = h = kThumMin;
        return {w, h};
    }
    // Scales both sides by the same factor: 340×170 becomes 170×85. The minimum applies to squares
    // alone, so 100×20 stays as it is.
    if (w > h && w > kThumBox)
        return {kThumBox, h * kThumBox / w};
    if (w < h && h > kThumBox)
        return {w * kThumBox / h, kThumBox};
    return {w, h};
}

void StudioScrollBaseItemPanel::ResizeThumImg() {
    // Without an item the flag stays unset, so a refresh before SetData does not use up the single
    // sizing.
    if (resized || !thumImg || !studioItemData)
        return;
    resized = true;
    engine::RectTransform& rt = thumImg->rectTransform();
    if (!studioItemData->thum.empty()) {
        // The framed thumbnail is made for the entry: it fills the box.
        thumImg->SetSprite(studioItemData->thum);
        rt.SetSizeDelta({kThumBox, kThumBox});
        return;
    }
    if (!thumImg->sprite())
        return;
    thumImg->SetNativeSize();
    // SetNativeSize has just written the sprite's own size into sizeDelta, so the fit has to read
    // it after that call.
    rt.SetSizeDelta(FittedThumSize(rt.sizeDelta()));
}

void StudioScrollBaseItemPanel::UpdatePanel() {
    ResizeThumImg();
    if (!studioItemData)
        return;
    itemOwn =
        studioItemData->isDefault || UserStudioLoader::Instance().CheckOwnItem(*studioItemData);
    ShowAvailability();
}

void StudioScrollBaseItemPanel::ShowAvailability() {
    if (adIconObj)
        adIconObj->SetActive(!itemOwn);
    if (bgImg)
        bgImg->SetSprite(itemOwn ? normalBgSprite : lockBgSprite);
}

void StudioScrollBaseItemPanel::OnClickedBtn() {
    if (onTap)
        onTap(*this);
}

void StudioScrollBaseItemPanel::Celebrate(std::function<bool()> covered) {
    // Also false when the entry itself is active but its page is hidden.
    if (!gameObject().activeInHierarchy()) {
        SoundManager::Instance()->PlaySFX("reward");
        return;
    }
    // As in the editor: the entry's picture pops with the reward sound once
    // the ad no longer covers the panel.
    UnlockCelebration::Play(gameObject(), thumImg ? &thumImg->rectTransform() : nullptr,
                            std::move(covered));
}

void StudioScrollBaseItemPanel::RemapReferences(const engine::CloneMap& map) {
    rectTr = map.Map(rectTr);
    btn = map.Map(btn);
    bgImg = map.Map(bgImg);
    thumImg = map.Map(thumImg);
    adIconObj = map.Map(adIconObj);
}

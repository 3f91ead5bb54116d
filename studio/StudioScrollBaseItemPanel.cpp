#include "studio/StudioScrollBaseItemPanel.h"

#include "ads/AdMgr.h"
#include "audio/SoundManager.h"
#include "catalog/StudioItemData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "studio/StudioMgr.h"
#include "ui/PopUpMgr.h"
#include "ui/UnlockCelebration.h"
#include "userdata/User.h"
#include "userdata/UserStudioLoader.h"

#include <cmath>

void StudioScrollBaseItemPanel::InitPanel() {
    rectTr = gameObject().GetComponent<engine::RectTransform>();
    if (!btn)
        btn = gameObject().GetComponentInChildren<engine::Button>(true);
    if (btn) {
        // A copy of the template carries the template's listeners: start clean.
        btn->onClick.RemoveAllListeners();
        btn->onClick.AddListener([this] { OnClickedBtn(); });
    }
    ActivePanel(false);
}

void StudioScrollBaseItemPanel::ActivePanel(bool _b) {
    gameObject().SetActive(_b);
}

void StudioScrollBaseItemPanel::SetData(const StudioItemData& _item) {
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
    if (std::fabs(w - h) <= kTolerance * std::max(1.0f, std::fabs(w))) {
        if (w > kThumBox)
            w = h = kThumBox;
        if (w < kThumMin)
            w = h = kThumMin;
        return {w, h};
    }
    if (w > h && w > kThumBox)
        return {kThumBox, h * kThumBox / w};
    if (w < h && h > kThumBox)
        return {w * kThumBox / h, kThumBox};
    return {w, h};
}

void StudioScrollBaseItemPanel::ResizeThumImg() {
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
    SoundManager::Instance()->PlaySFX("click");
    if (!studioItemData)
        return;
    if (itemOwn) {
        PlaceOnStage(*studioItemData);
        return;
    }
    if (studioItemData->currency == Currency::ad)
        OfferUnlock(*studioItemData);
}

void StudioScrollBaseItemPanel::PlaceOnStage(const StudioItemData& _item) {
    StudioMgr* mgr = StudioMgr::Instance();
    if (!mgr) {
        engine::Log::Error("[StudioScrollBaseItemPanel] PlaceOnStage: there is no studio to place "
                           "'{}' on",
                           _item.key);
        return;
    }
    mgr->PlaceItem(_item);
}

void StudioScrollBaseItemPanel::OpenEditor(int slot) {
    if (User* user = User::Instance())
        user->curCharSlot = slot;
    else
        engine::Log::Error("[StudioScrollBaseItemPanel] OpenEditor: there is no User to carry "
                           "slot {}",
                           slot);
    SoundManager::Instance()->PlaySFX("click");
    engine::SceneManager::LoadScene("custom");
}

void StudioScrollBaseItemPanel::OfferUnlock(const StudioItemData& _item) {
    // The catalogue outlives the scene, so the item may be held across the
    // popup and the ad; the entry is reached through a handle, since the
    // studio may have been left by the time the ad answers.
    const StudioItemData* item = &_item;
    engine::Ref<StudioScrollBaseItemPanel> self(this);
    PopUpMgr* popups = PopUpMgr::Instance();
    if (!popups) {
        engine::Log::Error("[StudioScrollBaseItemPanel] OfferUnlock: the scene has no popups; "
                           "'{}' stays locked",
                           item->key);
        return;
    }
    popups->ShowUpPopup(
        PopUpType::watch_ad_for_item, engine::Resources::Load<engine::Sprite>(item->sprite),
        engine::Color::White(), [item, self](CallbackResult answer) {
            if (answer != CallbackResult::SUCCESS)
                return;
            AdMgr* ads = AdMgr::Instance();
            if (!ads) {
                engine::Log::Error("[StudioScrollBaseItemPanel] OfferUnlock: there is no ad "
                                   "manager; '{}' stays locked",
                                   item->key);
                return;
            }
            ads->PlayAd(
                AdCategory::RV, AdType::add_stuio_item, item->key,
                [item, self](CallbackResult result) {
                    if (result != CallbackResult::SUCCESS)
                        return;
                    StudioScrollBaseItemPanel* entry = self.Get();
                    if (!entry || !StudioMgr::Instance())
                        return; // unlocked and stored; the studio is gone
                    entry->UpdatePanel();
                    entry->Celebrate();
                    PlaceOnStage(*item);
                },
                // Stored before anything is redrawn: a crash cannot lose the unlock.
                [item] { UserStudioLoader::Instance().AddStudioItem(item->key); });
        });
}

void StudioScrollBaseItemPanel::Celebrate() {
    if (!gameObject().activeInHierarchy()) {
        SoundManager::Instance()->PlaySFX("reward");
        return;
    }
    // As in the editor: the entry's picture pops with the reward sound once
    // the ad no longer covers the panel.
    UnlockCelebration::Play(gameObject(), thumImg ? &thumImg->rectTransform() : nullptr, [] {
        AdMgr* ads = AdMgr::Instance();
        return ads && ads->IsBusy();
    });
}

void StudioScrollBaseItemPanel::RemapReferences(const engine::CloneMap& map) {
    rectTr = map.Map(rectTr);
    btn = map.Map(btn);
    bgImg = map.Map(bgImg);
    thumImg = map.Map(thumImg);
    adIconObj = map.Map(adIconObj);
}

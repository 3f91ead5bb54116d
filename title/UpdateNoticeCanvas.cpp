/*
 * Shows the update notice and gives its gift before the title goes on. OpenCanvas keeps the
 * callback and shows the panel; the OK button and the back key both lead through OnClickedOk and
 * Reward to RewardRoutine, which adds the items, waits, reports a failure, runs the callback and
 * hides the canvas. The flag rewarding allows one gift per opening, and OpenCanvas clears it.
 */
#include "title/UpdateNoticeCanvas.h"

#include "catalog/CustomLoader.h"
#include "catalog/StudioLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "ui/LanguageManager.h"
#include "ui/PopUpMgr.h"
#include "ui/StoreNotice.h"
#include "userdata/UserCustomLoader.h"
#include "userdata/UserStudioLoader.h"

void UpdateNoticeCanvas::Awake() {
    if (okBtn)
        okBtn->onClick.AddListener([this] { OnClickedOk(); });
}

void UpdateNoticeCanvas::RemapReferences(const engine::CloneMap& map) {
    PopUpPanelCanvas::RemapReferences(map);
    okBtn = map.Map(okBtn);
}

void UpdateNoticeCanvas::InitCanvas() {
    PopUpPanelCanvas::InitCanvas();
    ActiveCanvas(false);
}

void UpdateNoticeCanvas::OpenCanvas(std::function<void()> callback) {
    endCallback = std::move(callback);
    rewarding = false;
    ShowAndPopIn();
}

// Claims the key even while the gift is being given, so it does not reach the title's question
// about quitting.
bool UpdateNoticeCanvas::OnBack() {
    OnClickedOk();
    return true;
}

void UpdateNoticeCanvas::OnClickedOk() {
    // The gift is handed out once: taps while it is given (or after) do nothing.
    if (rewarding || !IsShown())
        return;
    PlayClick();
    Reward();
}

void UpdateNoticeCanvas::Reward() {
    if (rewarding)
        return;
    rewarding = true;
    StartCoroutine(RewardRoutine());
}

engine::Routine UpdateNoticeCanvas::RewardRoutine() {
    PopUpMgr* popups = PopUpMgr::Instance();
    if (popups)
        popups->ShowUpPopup(PopUpType::block,
                            LanguageManager::TranslateLanguage("message_receiveing_reward"));
    // Every item a rewarded ad would unlock, dress-up and studio alike.
    engine::WriteResult stored;
    // Items already owned are skipped. The results are gathered in stored, so one failed write
    // does not stop the rest.
    for (const CustomItemData* item : CustomLoader::Instance().GetCustomItemDatas(Currency::ad))
        if (!UserCustomLoader::Instance().CheckOwn(*item))
            stored &= UserCustomLoader::Instance().AddCustomItem(*item);
    for (const auto& item : StudioLoader::Instance().GetStudioItemDatas())
        if (item && item->currency == Currency::ad &&
            !UserStudioLoader::Instance().CheckOwnItem(item->key))
            stored &= UserStudioLoader::Instance().AddStudioItem(item->key);
    // The items are added before this wait, which only keeps the block popup up for a moment.
    co_await engine::Seconds(kRewardSeconds);
    if (popups)
        popups->ClosePopUp(PopUpType::block);
    if (!stored) {
        engine::Log::Error("[UpdateNoticeCanvas.Reward] the gift could not be stored in full: {}",
                           stored.Describe());
        StoreNotice::Tell(stored);
    }
    // Emptied before the call, so the callback runs once per opening. It runs after a failed write
    // too, because the title's next gate waits for it.
    std::function<void()> callback = std::move(endCallback);
    endCallback = nullptr;
    if (callback)
        callback();
    if (onRewarded)
        onRewarded();
    ActiveCanvas(false);
}

/*
 * Checks the stored data once per run, then either makes the daily backup or offers the newest
 * good copy. AtStart notes the offer, Offer shows it as a popup, and the popup's callback runs
 * Answer, which changes the store, reads it again and reopens the scene. Static flags carry the
 * state from one scene to the next.
 */
#include "app/DataRescue.h"

#include "catalog/StoreBackup.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/WallClock.h"
#include "ui/LanguageManager.h"
#include "ui/PopUpMgr.h"
#include "userdata/UserCharacterLoader.h"
#include "userdata/UserCustomLoader.h"
#include "userdata/UserStudioLoader.h"

#include <string>

namespace {

std::string WithDay(std::string text, const std::string& day) {
    if (size_t at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, day);
    return text;
}

// Every loader reads the store now in place.
void ReadEverythingAgain() {
    // Comes first, so that the loaders below do not read values still held from the old store.
    engine::Prefs::Reload();
    UserCharacterLoader::Instance().LoadCharState();
    UserCustomLoader::Instance().LoadUserCustomItemState();
    UserStudioLoader::Instance().Load();
}

} // namespace

void DataRescue::AtStart() {
    if (checked)
        return;
    // Set before the work, so later calls, including the one Offer makes, return at once.
    checked = true;
    // Reading every list now tells whether the store reads whole.
    UserCharacterLoader::Instance();
    UserCustomLoader::Instance();
    UserStudioLoader::Instance();
    // Must be asked after the three loaders have read their lists.
    if (StoreBackup::StoreNeedsRescue()) {
        offerPending = StoreBackup::NewestGood().has_value();
        if (offerPending)
            engine::Log::Info("[DataRescue] the store cannot be read whole; a backup is offered");
        // Leaves before MakeDaily even when there is no good copy to offer, so a store that cannot
        // be read is not backed up as today's copy.
        return;
    }
    StoreBackup::MakeDaily(engine::WallClock::Now());
}

bool DataRescue::Offer() {
    AtStart();
    if (!offerPending)
        return false;
    auto copy = StoreBackup::NewestGood();
    PopUpMgr* popups = PopUpMgr::Instance();
    // The offer stays pending here and when the popup cannot be shown, so a later scene can try
    // again.
    if (!copy || !popups)
        return false;
    std::string title = LanguageManager::TranslateLanguage("popup_restore_backup_title",
                                                           "Your saved data could not be read.");
    std::string contents = WithDay(
        LanguageManager::TranslateLanguage(
            "popup_restore_backup_contents",
            "Restore the backup of {0}? \"No\" starts fresh. Nothing is deleted: the data in use "
            "now is kept aside either way."),
        copy->day);
    // Any result other than SUCCESS counts as "No" and starts fresh.
    if (!popups->ShowUpPopup(PopUpType::yes_or_no, title, contents,
                             [](CallbackResult r) { Answer(r == CallbackResult::SUCCESS); }))
        return false;
    offerPending = false;
    offering = true;
    return true;
}

void DataRescue::Answer(bool restore) {
    offering = false;
    std::string day;
    bool ok = false;
    if (restore) {
        // The copy is looked up again at the time of the answer. If none is found, ok stays false
        // and the failure message is shown.
        if (auto copy = StoreBackup::NewestGood()) {
            day = copy->day;
            ok = StoreBackup::Restore(*copy);
        }
    } else {
        ok = StoreBackup::StartFresh();
    }
    // Runs after a failure too, so memory matches whatever store is in place.
    ReadEverythingAgain();
    std::string message;
    if (restore && ok)
        message = WithDay(LanguageManager::TranslateLanguage("message_backup_restored",
                                                             "Your data from {0} is back."),
                          day);
    else if (ok)
        message = LanguageManager::TranslateLanguage(
            "message_backup_fresh_start",
            "A fresh start. The data that could not be read is kept aside in the game's data "
            "folder.");
    else
        message = LanguageManager::TranslateLanguage(
            "message_backup_failed",
            "That did not work; nothing was deleted. Your data is as it was.");
    // The screens are made again on the data now in place once the player
    // has read the message.
    auto reopen = [](CallbackResult) {
        if (engine::Scene* scene = engine::SceneManager::GetActiveScene())
            engine::SceneManager::LoadScene(scene->name());
    };
    PopUpMgr* popups = PopUpMgr::Instance();
    // Without a popup there is nothing to wait for, so the scene is reopened at once.
    if (!popups || !popups->ShowUpPopup(PopUpType::notice, message, reopen))
        reopen(CallbackResult::NONE);
}

void DataRescue::ResetStatics() {
    checked = false;
    offerPending = false;
    offering = false;
}

WENDLE_RESET_WITH_WORLD(DataRescue::ResetStatics);

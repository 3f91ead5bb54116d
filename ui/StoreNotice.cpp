/*
 * Turns a write result or the store's standing into a sentence and shows it in the notice popup.
 * Tell serves single writes and TellStartProblems the state found at start. Both use standingTold,
 * so a lasting condition told by one is not told again by the other. Whoever shows the notice
 * hands it the close callback; when none is shown, Tell runs the callback itself.
 */
#include "ui/StoreNotice.h"

#include "catalog/LocalLoader.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "ui/LanguageManager.h"
#include "ui/PopUpMgr.h"

namespace {

// Clearing onClosed tells the caller that the popup now holds the callback. ShowUpPopup receives a
// copy, so after a failure the caller's own is still there to run.
bool ShowNotice(const std::string& text, ResultCallback& onClosed) {
    PopUpMgr* popups = PopUpMgr::Instance();
    if (!popups || !popups->ShowUpPopup(PopUpType::notice, text, onClosed)) {
        engine::Log::Error("[StoreNotice] no popup to tell the player: {}", text);
        return false;
    }
    onClosed = nullptr;
    return true;
}

} // namespace

// An empty answer means nothing to tell. The standing is checked before the paused keys, so a
// read-only store with paused keys gives the read-only sentence.
std::string StoreNotice::StandingMessage() {
    LocalLoader& store = LocalLoader::Instance();
    switch (store.standing()) {
    case LocalLoader::Standing::writable:
        break;
    case LocalLoader::Standing::readOnly:
        return LanguageManager::TranslateLanguage(
            "message_store_read_only",
            "The game's data folder cannot be written. Your dolls are shown, but changes will "
            "not be kept after you close the game.");
    case LocalLoader::Standing::busy:
        return LanguageManager::TranslateLanguage(
            "message_store_busy",
            "Your saved data is in use by another program, so nothing was changed. Close it and "
            "start the game again; changes made now will not be kept.");
    // Both key states share one sentence, which is worded to cover either.
    case LocalLoader::Standing::keyMissing:
    case LocalLoader::Standing::keyWrong:
        return LanguageManager::TranslateLanguage(
            "message_store_key_missing",
            "Your saved dolls cannot be opened: the key file is missing or does not match. "
            "Nothing was deleted. Put back the data folder from your backup and start again; "
            "changes made now will not be kept.");
    }
    // A writable store can still have paused keys, which is why that case breaks out of the switch
    // instead of returning.
    if (!store.PausedKeys().empty())
        return LanguageManager::TranslateLanguage(
            "message_store_saving_paused",
            "Some saved data could not be read. To keep it safe, saving is paused until the game "
            "starts again; changes made now will not be kept.");
    return {};
}

std::string StoreNotice::Message(engine::WriteResult result) {
    switch (result.status) {
    case engine::WriteStatus::saved:
        return {};
    case engine::WriteStatus::diskFull:
        return LanguageManager::TranslateLanguage(
            "message_save_failed_disk_full",
            "Could not save: the device is full. Free some space and try again.");
    case engine::WriteStatus::busy:
        return LanguageManager::TranslateLanguage(
            "message_save_failed_busy",
            "Could not save: your saved data is in use by another program. Try again.");
    case engine::WriteStatus::failed:
        return LanguageManager::TranslateLanguage("message_save_failed_write",
                                                  "Could not save. Please try again.");
    case engine::WriteStatus::notWritable:
    case engine::WriteStatus::paused: {
        // The store's standing can name the cause more exactly than the write status: notWritable
        // while the store is busy gives the "in use by another program" sentence.
        std::string standing = StandingMessage();
        if (!standing.empty())
            return standing;
        // Used when the store reports no trouble of its own, so these two statuses still get a
        // sentence.
        return result.status == engine::WriteStatus::paused
                   ? LanguageManager::TranslateLanguage(
                         "message_store_saving_paused",
                         "Some saved data could not be read. To keep it safe, saving is paused "
                         "until the game starts again; changes made now will not be kept.")
                   : LanguageManager::TranslateLanguage(
                         "message_store_read_only",
                         "The game's data folder cannot be written. Your dolls are shown, but "
                         "changes will not be kept after you close the game.");
    }
    }
    return {};
}

bool StoreNotice::Tell(engine::WriteResult result, ResultCallback onClosed) {
    bool shown = false;
    if (!result) {
        engine::Log::Error("[StoreNotice] a change was not saved: {}", result.Describe());
        bool standing = result.KeptInMemory();
        // With a condition kept in memory, the first failed write shows the notice and the second
        // is only logged. Other failures pass this test each time.
        if (!standing || !standingTold) {
            shown = ShowNotice(Message(result), onClosed);
            // Set only after a notice was shown, so a scene without popups leaves the telling to a
            // later one.
            if (standing && shown)
                standingTold = true;
        }
    }
    // ShowNotice empties onClosed when the popup takes it, so the callback is not run both here
    // and on closing.
    if (onClosed)
        onClosed(CallbackResult::SUCCESS);
    return shown;
}

void StoreNotice::SetStartOffer(std::function<bool()> offer) {
    startOffer = std::move(offer);
}

bool StoreNotice::TellStartProblems() {
    // An offer that shows counts as the telling: it sets standingTold, which also quiets later
    // standing failures in Tell.
    if (startOffer && startOffer()) {
        standingTold = true;
        return true;
    }
    if (standingTold)
        return false;
    std::string text = StandingMessage();
    if (text.empty())
        return false;
    // ShowNotice needs a variable to clear; nothing waits for this notice to close.
    ResultCallback none;
    // Stays false when no popup could show, so the next scene's manager tries again.
    standingTold = ShowNotice(text, none);
    return standingTold;
}

void StoreNotice::ResetStatics() {
    standingTold = false;
}

// Tests start each case from a clean slot (the game itself never clears it).
WENDLE_RESET_WITH_WORLD(StoreNotice::ResetStatics);

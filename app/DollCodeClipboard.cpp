/*
 * Carries a doll to and from the clipboard as text. Copy makes the code and writes it; Paste reads
 * the text, decodes it against the game's catalogue and passes the doll to PictureImport. Both
 * return false after telling the player about a failure in a notice.
 */
#include "app/DollCodeClipboard.h"

#include "app/PictureImport.h"
#include "engine/core/Log.h"
#include "platform/clipboard/Clipboard.h"
#include "ui/LanguageManager.h"
#include "ui/PopUpMgr.h"
#include "userdata/DollCode.h"

namespace {

void Show(PopUpType type, const std::string& text) {
    PopUpMgr* popups = PopUpMgr::Instance();
    // When no popup can be shown, the text goes to the log instead.
    if (!popups || !popups->ShowUpPopup(type, text))
        engine::Log::Error("[DollCodeClipboard] no popup to tell the player: {}", text);
}

} // namespace

bool DollCodeClipboard::Copy(const UserCharacterState& doll) {
    std::string code = DollCode::Make(doll);
    // An empty code stops here, before SetText, so the clipboard keeps what it had.
    if (code.empty() || !platform::Clipboard::Instance().SetText(code)) {
        Show(PopUpType::notice,
             LanguageManager::TranslateLanguage(
                 "message_doll_code_copy_failed",
                 "The doll code could not be put on the clipboard. Please try again."));
        return false;
    }
    Show(PopUpType::toast, LanguageManager::TranslateLanguage(
                               "message_doll_code_copied",
                               "The doll code is on the clipboard. Paste it to share the doll."));
    return true;
}

bool DollCodeClipboard::Paste() {
    std::optional<std::string> text = platform::Clipboard::Instance().GetText();
    if (!text) {
        Show(PopUpType::notice, PictureImport::Message(PictureMemory::Problem::notACode));
        return false;
    }
    PictureMemory::Reading reading = DollCode::Read(*text, PictureMemory::Catalogue::Game());
    if (!reading.ok()) {
        Show(PopUpType::notice, PictureImport::Message(reading.problem));
        return false;
    }
    // Only a reading that passed the check gets here, and the import's own answer becomes Paste's
    // answer.
    return PictureImport::ImportDoll(std::move(reading.contents.doll));
}

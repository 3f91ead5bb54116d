// Bringing a picture's or a code's doll back into the doll list; what is
// refused is told in a popup and changes nothing.
#include "app/PictureImport.h"

#include "engine/core/Log.h"
#include "ui/LanguageManager.h"
#include "ui/PopUpMgr.h"
#include "ui/StoreNotice.h"
#include "userdata/UserCharacterLoader.h"

namespace {

using Problem = PictureMemory::Problem;

// Replaces the first mark only; a text without the mark comes back unchanged, so the message still
// shows, just without the value.
std::string WithText(std::string text, const std::string& value) {
    const std::string mark = "{0}";
    if (size_t at = text.find(mark); at != std::string::npos)
        text.replace(at, mark.size(), value);
    return text;
}

} // namespace

void PictureImport::Tell(const std::string& text) {
    PopUpMgr* popups = PopUpMgr::Instance();
    if (!popups || !popups->ShowUpPopup(PopUpType::notice, text))
        engine::Log::Error("[PictureImport] no popup to tell the player: {}", text);
}

// Filling the list exactly to the limit is allowed: with one slot free, 1 fits and 2 do not.
// Nothing is reserved, and AddDolls does not check the limit itself, so call this before adding.
bool PictureImport::RoomFor(size_t more) {
    const size_t saved = UserCharacterLoader::Instance().GetUserCharacterStates().size();
    if (saved + more <= PictureMemory::kMaxDolls)
        return true;
    Tell(WithText(LanguageManager::TranslateLanguage(
                      "message_doll_list_full",
                      "Your doll list is full ({0} dolls). Delete a doll to make room; nothing "
                      "was changed."),
                  std::to_string(PictureMemory::kMaxDolls)));
    return false;
}

bool PictureImport::AddDolls(const std::vector<std::shared_ptr<UserCharacterState>>& dolls,
                             bool& told) {
    told = false;
    // An empty list counts as success and causes no write.
    if (dolls.empty())
        return true;
    engine::WriteResult result = UserCharacterLoader::Instance().AddUserCharStates(dolls);
    // A failed write has two outcomes: dolls kept in memory are still listed for this run and give
    // true, otherwise the result is false. In both cases told says whether the store's notice went
    // up.
    if (!result) {
        told = StoreNotice::Tell(result);
        if (!result.KeptInMemory())
            return false;
    }
    return true;
}

bool PictureImport::ImportDoll(std::shared_ptr<UserCharacterState> doll) {
    // Room is checked before the write, so a full list is refused with the stored dolls untouched.
    if (!doll || !RoomFor(1))
        return false;
    bool told = false;
    if (!AddDolls({doll}, told))
        return false;
    // Named as the doll list shows it.
    std::string shown = doll->name.empty() ? "Character #" + std::to_string(doll->idx) : doll->name;
    // After a failed write that kept the doll in memory, the store's notice may already be up; the
    // success message is then left out, so it does not take that notice's place.
    if (!told)
        Tell(WithText(LanguageManager::TranslateLanguage("message_doll_imported",
                                                         "The doll was added to your dolls: {0}."),
                      shown));
    return true;
}

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a Problem is added.
std::string PictureImport::Message(Problem problem) {
    switch (problem) {
    // An empty string means there is nothing to tell.
    case Problem::none:
        return {};
    case Problem::tooLarge:
        return LanguageManager::TranslateLanguage(
            "message_memory_too_large",
            "This holds more than a doll or a composition can, so it was not used. Nothing was "
            "changed.");
    // Both cases share one sentence, as the player is told the same thing either way.
    case Problem::tooDeep:
    case Problem::damaged:
        return LanguageManager::TranslateLanguage(
            "message_memory_damaged",
            "The doll or composition saved in this is damaged, so it was not used. Nothing was "
            "changed.");
    case Problem::wrongVersion:
        return LanguageManager::TranslateLanguage(
            "message_memory_wrong_version",
            "This was made by another version of the game and cannot be read by this one. "
            "Nothing was changed.");
    case Problem::wrongTypes:
        return LanguageManager::TranslateLanguage(
            "message_memory_wrong_types",
            "Part of the doll or composition saved in this cannot be read, so it was not used. "
            "Nothing was changed.");
    case Problem::unknownItem:
        return LanguageManager::TranslateLanguage(
            "message_memory_unknown_item",
            "This uses items this game does not have, so it was not used. Nothing was changed.");
    // This case and the checksum one concern a pasted code, so their texts also say what to copy.
    case Problem::notACode:
        return LanguageManager::TranslateLanguage(
            "message_doll_code_none",
            "The clipboard holds no doll code. Copy a doll code first, then paste it here.");
    case Problem::wrongChecksum:
        return LanguageManager::TranslateLanguage(
            "message_doll_code_wrong_checksum",
            "This doll code does not check out: a letter is missing or changed. Copy the whole "
            "code again. Nothing was changed.");
    }
    // Reached only by a value that matches no case above.
    return {};
}

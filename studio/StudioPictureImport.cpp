/*
 * Brings back what a saved picture carries. TryImport takes the text chunk out of the PNG bytes
 * and ImportText reads it: a doll is added at once, while a composition waits for a yes in a popup
 * before ReplaceComposition runs. That step adds the dolls first, then points the object records
 * at their slots, then swaps the composition.
 */
#include "studio/StudioPictureImport.h"

#include "app/PictureImport.h"
#include "capture/PicturePng.h"
#include "catalog/StoredList.h"
#include "engine/core/Log.h"
#include "engine/render/PngText.h"
#include "studio/StudioMgr.h"
#include "ui/LanguageManager.h"
#include "ui/PopUpMgr.h"
#include "ui/StoreNotice.h"
#include "userdata/UserCharacterLoader.h"
#include "userdata/UserStudioLoader.h"

#include <map>

namespace {

using Problem = PictureMemory::Problem;

void DollsAdded() {
    if (StudioMgr* studio = StudioMgr::Instance())
        studio->DollsAdded();
}

void ReplaceComposition(PictureMemory::Contents contents) {
    // The picture's dolls: one already saved (the same record) is shown as
    // it is; any other becomes a new slot.
    UserCharacterLoader& dolls = UserCharacterLoader::Instance();
    // Keyed by likeness; emplace keeps the first of several equal dolls.
    std::map<std::string, std::shared_ptr<UserCharacterState>> saved;
    for (const auto& doll : dolls.GetUserCharacterStates())
        saved.emplace(PictureMemory::Likeness(*doll), doll);
    // The picture's slot number -> the saved doll it shows (a new one gets
    // its slot when it is added).
    std::map<int32_t, std::shared_ptr<UserCharacterState>> dollOf;
    std::vector<std::shared_ptr<UserCharacterState>> added;
    for (const auto& doll : contents.dolls) {
        std::string likeness = PictureMemory::Likeness(*doll);
        if (auto it = saved.find(likeness); it != saved.end()) {
            // New copies join the map too, so twins in one picture share a slot: if dolls 4 and 9
            // have the same likeness, 4 is added and 9 maps to that copy.
            dollOf[doll->idx] = it->second;
            continue;
        }
        auto copy = std::make_shared<UserCharacterState>(*doll);
        dollOf[doll->idx] = copy;
        saved.emplace(std::move(likeness), copy);
        added.push_back(std::move(copy));
    }
    // Room for all new dolls is checked before anything is changed.
    if (!PictureImport::RoomFor(added.size()))
        return;
    bool told = false;
    if (!PictureImport::AddDolls(added, told))
        return;
    if (!added.empty())
        DollsAdded();
    // Records name a doll by its slot number in the picture. This has to follow AddDolls, which
    // settles the new idx: a record "4" whose doll landed in slot 12 becomes "12". at() requires
    // each parsed slot to be among the picture's dolls.
    for (auto& record : contents.objects)
        if (record.type == StudioObjectType::character && record.addInfo)
            if (auto slot = StoredList::ParseDecimal(*record.addInfo))
                record.addInfo = std::to_string(dollOf.at(*slot)->idx);

    if (StudioMgr* studio = StudioMgr::Instance()) {
        studio->ReplaceComposition(contents.objects);
        return;
    }
    // Without the studio's history the store takes it directly, and keeps
    // the old composition if the new one cannot be written.
    UserStudioLoader& store = UserStudioLoader::Instance();
    auto& list = store.GetUserStudioObjectDatas();
    // Copies the pointers, so the old records survive the clear below.
    auto before = list;
    // Fetched before the list is emptied and appended after the picture's objects, so waiting
    // placements are not lost.
    std::vector<UserStudioObjectData> waiting = store.WaitingPlacements();
    list.clear();
    for (const auto& record : contents.objects)
        list.push_back(std::make_shared<UserStudioObjectData>(record));
    for (auto& record : waiting)
        list.push_back(std::make_shared<UserStudioObjectData>(std::move(record)));
    engine::WriteResult result = store.SaveUserStudioObjectData();
    if (!result) {
        // The old list returns unless the result says the new one is kept in memory; told prevents
        // a second notice.
        if (!result.KeptInMemory())
            list = std::move(before);
        if (!told)
            StoreNotice::Tell(result);
    }
}

void AskToReplace(PictureMemory::Contents contents) {
    PopUpMgr* popups = PopUpMgr::Instance();
    if (!popups) {
        engine::Log::Error("[StudioPictureImport] a composition came where nothing can ask about "
                           "it; nothing was changed");
        return;
    }
    // Shared, so the callback can be copied without copying the contents.
    auto held = std::make_shared<PictureMemory::Contents>(std::move(contents));
    popups->ShowUpPopup(
        PopUpType::yes_or_no,
        LanguageManager::TranslateLanguage("popup_replace_composition_title",
                                           "Use the composition in this picture?"),
        LanguageManager::TranslateLanguage(
            "popup_replace_composition_contents",
            "It takes the place of the composition in the studio. In the studio you can undo it."),
        [held](CallbackResult result) {
            // Any other answer changes nothing.
            if (result == CallbackResult::SUCCESS)
                ReplaceComposition(std::move(*held));
        });
}

} // namespace

void StudioPictureImport::ImportText(std::string_view text) {
    PictureMemory::Reading reading = PictureMemory::Read(text, PictureMemory::Catalogue::Game());
    if (!reading.ok()) {
        PictureImport::Tell(PictureImport::Message(reading.problem));
        return;
    }
    // A single doll replaces nothing, so it needs no question.
    if (reading.contents.kind == PictureMemory::Kind::doll) {
        if (PictureImport::ImportDoll(std::move(reading.contents.doll)))
            DollsAdded();
        return;
    }
    AskToReplace(std::move(reading.contents));
}

// True means handled, even if refused: a damaged or oversized memory gets a popup and the file is
// not shown as a photo. False is kept for files without a memory.
bool StudioPictureImport::TryImport(const std::vector<uint8_t>& png) {
    engine::PngTextRead chunk = PicturePng::ReadMemory(png, PictureMemory::kMaxTextBytes);
    switch (chunk.status) {
    case engine::PngTextStatus::notPng:
    case engine::PngTextStatus::absent:
        return false;
    case engine::PngTextStatus::damaged:
        engine::Log::Warning("[StudioPictureImport] the picture's memory chunk is damaged");
        PictureImport::Tell(PictureImport::Message(Problem::damaged));
        return true;
    case engine::PngTextStatus::tooLarge:
        engine::Log::Warning("[StudioPictureImport] the picture's memory chunk is too long");
        PictureImport::Tell(PictureImport::Message(Problem::tooLarge));
        return true;
    case engine::PngTextStatus::found:
        break;
    }
    ImportText(chunk.text);
    return true;
}

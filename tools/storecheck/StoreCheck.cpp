// wendle_storecheck DATA_DIR: reads everything the game stored in a data
// folder with the game's own readers and says whether all of it reads back
// whole: the saved dolls, the unlocked items, the studio's composition and
// unlocks, the profile file and the consent answers. Exit 0 when it does,
// 1 naming what does not (the monkey runs it after its runs), 2 for a bad
// command line.
#include "catalog/FileSaveUtil.h"
#include "catalog/LocalLoader.h"
#include "catalog/StoredList.h"
#include "consent/PermissionSaveData.h"
#include "engine/core/Database.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Prefs.h"
#include "userdata/UserCharacterLoader.h"
#include "userdata/UserCustomLoader.h"
#include "userdata/UserStudioLoader.h"
#include "userdata/core/UserData.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// One row of the list check: the label for the output, the key in the player store, and a function
// that parses the decoded text, fills the report and returns how many records it kept.
struct StoredListReader {
    const char* what;
    const char* key;
    std::function<size_t(std::string_view, StoredReadReport&)> read;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: wendle_storecheck DATA_DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    // A wrong folder counts as a bad command line (2), which leaves 1 to mean that stored data was
    // found wanting.
    if (!std::filesystem::is_directory(dir)) {
        std::fprintf(stderr, "wendle_storecheck: %s is not a folder\n", argv[1]);
        return 2;
    }
    // The readers below take no folder argument, so the data folder has to be set before the first
    // of them is touched.
    engine::Paths::SetDataDir(dir);
    // Raised by both the log hook and problem(). One fault can count twice, when a reader logs it
    // and the check here reports it too, so this is a number of reports; the exit code depends
    // only on whether it is zero.
    int errors = 0;
    // A reader that logs an error has met something it could not use.
    engine::Log::AddHook([&](const std::string& condition, const std::string&, engine::LogType t) {
        if (t != engine::LogType::Warning && t != engine::LogType::Log) {
            std::fprintf(stderr, "wendle_storecheck: the log says: %s\n", condition.c_str());
            ++errors;
        }
    });
    auto problem = [&](const std::string& sentence) {
        std::fprintf(stderr, "wendle_storecheck: %s\n", sentence.c_str());
        ++errors;
    };

    LocalLoader& store = LocalLoader::Instance();
    // A failed check does not end the run: the later ones still go ahead, so a single run names
    // everything it finds.
    if (store.standing() != LocalLoader::Standing::writable)
        problem("the player store cannot be opened for writing as the game would");
    // The parsers return different containers; each lambda reduces its own to a size so that one
    // loop can serve them all. A further stored list needs a row here to be checked.
    const std::vector<StoredListReader> lists = {
        {"saved dolls", UserCharacterLoader::USER_CHARACTER_STATE_IDX,
         [](std::string_view text, StoredReadReport& r) {
             return UserCharacterLoader::ParseCharStates(text, &r).size();
         }},
        {"unlocked items", UserCustomLoader::USER_CUSTOM_ITEM_STATE_IDX,
         [](std::string_view text, StoredReadReport& r) {
             return UserCustomLoader::ParseItemStates(text, &r).size();
         }},
        {"studio composition", UserStudioLoader::USER_STUDIO_OBJECT_DATA_IDX,
         [](std::string_view text, StoredReadReport& r) {
             return UserStudioLoader::ParseObjectDatas(text, &r).size();
         }},
        {"studio unlocks", UserStudioLoader::USER_STUDIO_ITEM_STATE_IDX,
         [](std::string_view text, StoredReadReport& r) {
             return UserStudioLoader::ParseItemStates(text, &r).size();
         }},
    };
    for (const StoredListReader& list : lists) {
        // A missing value is no error, so a folder where nothing was saved yet passes. A value
        // that is present but empty still goes to the parser.
        std::optional<std::string> text = store.GetDecoded(list.key);
        if (!text) {
            std::printf("%s: none stored\n", list.what);
            continue;
        }
        StoredReadReport report;
        const size_t n = list.read(*text, report);
        // Unreadable text is named as such, otherwise the counts are given: 2 skipped and 3
        // problems read "(2 records skipped, 3 problems)". The number of records kept is printed
        // below in either case.
        if (report.HadErrors())
            problem(std::string(list.what) + " do not read whole (" +
                    (report.unreadable ? std::string("unreadable text")
                                       : std::to_string(report.skipped) + " records skipped, " +
                                             std::to_string(report.problems) + " problems") +
                    ")");
        std::printf("%s: %zu\n", list.what, n);
    }
    // One report however many values there are: 3 in quarantine add 1 to errors.
    if (int q = store.QuarantineCount(); q > 0)
        problem(std::to_string(q) + " stored values failed their check and sit in quarantine");

    // The profile file, when the game has written one.
    Vantorra::Core::FileLoadResult profile =
        Vantorra::Core::FileSaveUtil::TryLoad(Vantorra::Core::UserData::kFileName, true, true);
    // Only Unreadable counts against the folder here. A status that is neither this nor Ok passes
    // without any output.
    if (profile.status == Vantorra::Core::FileLoadStatus::Unreadable)
        problem("the profile file cannot be read");
    else if (profile.status == Vantorra::Core::FileLoadStatus::Ok) {
        // Text that loads may still not be a profile, so it is parsed as well; the parsed data
        // itself is thrown away.
        Vantorra::Core::UserData data;
        if (!Vantorra::Core::UserData::FromJson(profile.text, data))
            problem("the profile file is not a profile");
        else
            std::printf("profile: readable\n");
    }

    // The consent answers, when given.
    const std::string answers = engine::Prefs::GetString(Kestro::Content::PermissionSaveData::kKey);
    // An empty string stands for no answers given and is never parsed. The else branch therefore
    // covers two good cases, none and readable.
    if (!answers.empty() && !Kestro::Content::PermissionSaveData::Parse(answers))
        problem("the stored consent answers do not read: '" + answers + "'");
    else
        std::printf("consent answers: %s\n", answers.empty() ? "none" : "readable");

    // Closed before the count is looked at, so both exits pass through here and an error logged
    // during the close would still be counted by the hook.
    engine::Database::CloseMain();
    if (errors > 0) {
        std::fprintf(stderr, "wendle_storecheck: %d problem%s in %s\n", errors,
                     errors == 1 ? "" : "s", argv[1]);
        return 1;
    }
    std::printf("wendle_storecheck: everything stored in %s reads back\n", argv[1]);
    return 0;
}

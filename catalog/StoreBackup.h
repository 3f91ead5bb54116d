#pragma once

#include "engine/core/WallClock.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Rolling copies of the player's data, one per day, in "backups/" of the
// data folder: each is a folder "wendle-YYYY-MM-DD" holding a copy of the
// database made with SQLite's online backup (a consistent picture of the
// store while it is open) and the key file that reads it. The last kKept are
// kept; folders and files are the player's alone (0700, 0600).
//
// A copy is made only of a store that opened and read whole, so damaged data
// never pushes a good copy out. A copy that cannot be made (a full disk)
// leaves nothing behind and is not counted as made: the next start tries
// again.
//
// When the store cannot be read at start (its file was not a database, its
// key file is missing or wrong, or a stored list could not be read) and a
// good copy exists, the player is offered it: Restore puts it in place, or
// StartFresh begins an empty store. Either way the files in use are first
// moved, untouched, into "kept-<time>/" of the data folder: nothing is
// deleted.
class StoreBackup {
public:
    static constexpr int kKept = 7;

    struct Copy {
        std::string day; // "YYYY-MM-DD"
        std::filesystem::path folder;
    };

    enum class Made {
        made,        // today's copy was made now
        alreadyMade, // today has its copy
        notHealthy,  // the store is not in a state worth keeping
        failed,      // the copy could not be made (logged; nothing left behind)
    };

    static std::filesystem::path Folder();
    // The copy's day for a date and time.
    static std::string Day(const engine::DateTime& now);

    // Whether the store opened and read whole in this run.
    static bool StoreHealthy();
    // Whether the store is in trouble a copy can mend (see above).
    static bool StoreNeedsRescue();

    // Makes today's copy when there is none yet and the store is healthy;
    // keeps the last kKept.
    static Made MakeDaily(const engine::DateTime& now);

    // The copies, newest first.
    static std::vector<Copy> List();
    // A copy whose database is sound and whose every value verifies under
    // its key file.
    static bool IsGood(const Copy& copy);
    static std::optional<Copy> NewestGood();

    // Moves the store's files aside and puts `copy` in their place, then
    // opens it. Answers whether the copy is now the store.
    static bool Restore(const Copy& copy);
    // Moves the store's files aside and opens an empty store.
    static bool StartFresh();
    // Where the last Restore or StartFresh put the files it moved.
    static const std::filesystem::path& LastKeptAside();
};

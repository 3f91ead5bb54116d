// What the player's store does when the disk, the folder, the database or the
// key file lets it down: every write the player relies on answers its result,
// the player gets a sentence for it, what was stored before is intact, and
// nothing healthy is moved aside.
#include "catalog/CustomRecords.h"
#include "catalog/LocalLoader.h"
#include "engine/core/Database.h"
#include "support/EngineTest.h"
#include "support/StoreFaults.h"
#include "ui/StoreNotice.h"
#include "userdata/UserCharacterLoader.h"
#include "userdata/UserCustomLoader.h"
#include "userdata/UserStudioLoader.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

using engine::WriteStatus;
using testing_support::StoreFaults;

// The player's actions, each one write the player relies on.
enum class Action { save, rename, remove, unlock, studio };

const char* Name(Action a) {
    switch (a) {
    case Action::save:
        return "save a new doll";
    case Action::rename:
        return "rename";
    case Action::remove:
        return "delete";
    case Action::unlock:
        return "unlock";
    case Action::studio:
        return "studio change";
    }
    return "?";
}

class StoreFaultTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Database::SetBusyTimeout(20);
        Restart();
        // An earlier run left two dolls, one unlock and a sticker on the stage.
        for (const char* name : {"Mia", "Ona"}) {
            auto doll = std::make_shared<UserCharacterState>();
            doll->name = name;
            doll->idx = static_cast<int>(Dolls().GetUserCharacterStates().size());
            ASSERT_TRUE(Dolls().AddUserCharState(doll));
        }
        ASSERT_TRUE(UserCustomLoader::Instance().AddCustomItem(AdItem("hair_02")));
        ASSERT_TRUE(UserStudioLoader::Instance().AddStudioObject(Sticker(), {}) &&
                    UserStudioLoader::Instance().LastWrite());
        before = StoredTexts();
        Restart();
    }

    static UserCharacterLoader& Dolls() { return UserCharacterLoader::Instance(); }
    static CustomItemData AdItem(const char* key) {
        CustomItemData item;
        item.key = key;
        item.partsType = CustomPartsType::hair;
        item.currency = Currency::ad;
        return item;
    }
    static StudioItemData Sticker() {
        StudioItemData item;
        item.key = "sticker_star";
        item.type = StudioObjectType::sticker;
        return item;
    }

    // A new start of the game on the same folder.
    static void Restart() {
        engine::Database::CloseMain();
        LocalLoader::Instance().Reload();
        Dolls().LoadCharState();
        UserCustomLoader::Instance().LoadUserCustomItemState();
        UserStudioLoader::Instance().Load();
        StoreNotice::ResetStatics();
    }

    static std::vector<std::string> StoredTexts() {
        LocalLoader& store = LocalLoader::Instance();
        return {store.GetStr(UserCharacterLoader::USER_CHARACTER_STATE_IDX),
                store.GetStr(UserCustomLoader::USER_CUSTOM_ITEM_STATE_IDX),
                store.GetStr(UserStudioLoader::USER_STUDIO_OBJECT_DATA_IDX)};
    }

    static engine::WriteResult Do(Action action) {
        switch (action) {
        case Action::save: {
            auto doll = std::make_shared<UserCharacterState>();
            doll->name = std::string(20000, 'n'); // larger than the room left
            doll->idx = static_cast<int>(Dolls().GetUserCharacterStates().size());
            return Dolls().AddUserCharState(doll);
        }
        case Action::rename:
            if (Dolls().GetUserCharacterStates().empty())
                return WriteStatus::failed;
            return Dolls().ChangeName(*Dolls().GetUserCharacterStates()[0],
                                      std::string(20000, 'r'));
        case Action::remove:
            if (Dolls().GetUserCharacterStates().empty())
                return WriteStatus::failed;
            return Dolls().RemoveUserCharState(Dolls().GetUserCharacterStates()[0].get());
        case Action::unlock:
            return UserCustomLoader::Instance().AddCustomItem(
                AdItem(std::string(20000, 'k').c_str()));
        case Action::studio: {
            StudioItemData big = Sticker();
            big.key = std::string(20000, 's');
            UserStudioLoader::Instance().AddStudioObject(big, {});
            return UserStudioLoader::Instance().LastWrite();
        }
        }
        return WriteStatus::failed;
    }

    // Nothing was moved aside: no copies of the database or the key file.
    std::vector<std::string> MovedAside() const {
        std::vector<std::string> out;
        for (auto& entry : std::filesystem::directory_iterator(dataDir)) {
            std::string name = entry.path().filename().string();
            if (name.find(".bad") != std::string::npos)
                out.push_back(name);
        }
        return out;
    }

    std::vector<std::string> before;
};

// A failure of one write: nothing of it is kept, memory is as before (the
// player can try again), and once the fault is gone the next start finds the
// old data and the same action is stored.
TEST_F(StoreFaultTest, AFailedWriteIsReportedAndTheOldDataStays) {
    const struct {
        const char* fault;
        std::function<void(StoreFaults&)> cause, mend;
        WriteStatus expected;
        const char* told; // part of the sentence the player reads
    } faults[] = {
        {"disk full", [](StoreFaults& f) { f.FillDisk(); }, [](StoreFaults& f) { f.FreeDisk(); },
         WriteStatus::diskFull, "full"},
        {"database locked by another connection",
         [](StoreFaults& f) { f.LockFromAnotherConnection(); }, [](StoreFaults& f) { f.Unlock(); },
         WriteStatus::busy, "another program"},
    };
    const Action actions[] = {Action::save, Action::rename, Action::remove, Action::unlock,
                              Action::studio};
    for (const auto& fault : faults)
        for (Action action : actions) {
            SCOPED_TRACE(std::string(fault.fault) + " x " + Name(action));
            std::string report = StoreFaults::InChild(
                [&]() -> std::string {
                    StoreFaults f(dataDir);
                    if (!f.MoveToSmallDisk())
                        return "no small disk";
                    Restart();
                    std::string problems;
                    auto check = [&](bool ok, const std::string& what) {
                        if (!ok)
                            problems += what + "; ";
                    };
                    size_t dolls = Dolls().GetUserCharacterStates().size();
                    std::string firstName = Dolls().GetUserCharacterStates()[0]->name;
                    fault.cause(f);
                    engine::WriteResult result = Do(action);
                    // the player is told what happened
                    check(result == fault.expected, std::string("result ") + result.Describe());
                    check(StoreNotice::Message(result).find(fault.told) != std::string::npos,
                          "told: " + StoreNotice::Message(result));
                    // a doll change that was not written is undone in memory
                    check(Dolls().GetUserCharacterStates().size() == dolls, "doll count");
                    check(Dolls().GetUserCharacterStates()[0]->name == firstName, "first name");
                    // the next start, the fault mended, finds exactly what was stored
                    fault.mend(f);
                    Restart();
                    check(StoredTexts() == before, "stored texts changed");
                    check(MovedAside().empty(), "moved aside");
                    check(LocalLoader::Instance().QuarantineCount() == 0, "quarantined");
                    // and the same action is stored now
                    check(static_cast<bool>(Do(action)), "not stored when mended");
                    Restart();
                    check(StoredTexts() != before, "mended action not kept");
                    engine::Database::CloseMain();
                    return problems;
                },
                /*keepRoot=*/true);
            if (report == "no small disk")
                GTEST_SKIP() << "this system does not let a test mount a small disk";
            EXPECT_EQ(report, "");
        }
}

// A run that cannot write at all: the dolls are shown when they can be read,
// every change answers so and holds in memory for the run, the player is told
// once, and the folder is exactly as it was for the next start.
TEST_F(StoreFaultTest, ARunThatCannotWriteShowsTheDollsAndKeepsTheFolder) {
    const struct {
        const char* fault;
        std::function<void(StoreFaults&)> cause;
        bool dollsShown;
        LocalLoader::Standing standing;
        WriteStatus expected;
        const char* told;
    } faults[] = {
        {"read-only folder", [](StoreFaults& f) { f.ReadOnlyFolder(); }, true,
         LocalLoader::Standing::readOnly, WriteStatus::notWritable, "cannot be written"},
        {"read-only database file", [](StoreFaults& f) { f.ReadOnlyDatabaseFile(); }, true,
         LocalLoader::Standing::readOnly, WriteStatus::notWritable, "cannot be written"},
        {"database held by another program at start", [](StoreFaults& f) { f.HoldDatabase(); },
         false, LocalLoader::Standing::busy, WriteStatus::paused, "another program"},
        {"key file missing", [](StoreFaults& f) { f.RemoveKey(); }, false,
         LocalLoader::Standing::keyMissing, WriteStatus::paused, "key file"},
        {"key file cut short", [](StoreFaults& f) { f.TruncateKey(); }, false,
         LocalLoader::Standing::keyMissing, WriteStatus::paused, "key file"},
        {"key file unreadable", [](StoreFaults& f) { f.MakeKeyUnreadable(); }, false,
         LocalLoader::Standing::keyMissing, WriteStatus::paused, "key file"},
        {"key file of another install", [](StoreFaults& f) { f.ReplaceKey(); }, false,
         LocalLoader::Standing::keyWrong, WriteStatus::paused, "key file"},
    };
    const Action actions[] = {Action::save, Action::rename, Action::remove, Action::unlock,
                              Action::studio};
    for (const auto& fault : faults)
        for (Action action : actions) {
            SCOPED_TRACE(std::string(fault.fault) + " x " + Name(action));
            std::string report = StoreFaults::InChild([&]() -> std::string {
                StoreFaults f(dataDir);
                fault.cause(f);
                Restart();
                std::string problems;
                auto check = [&](bool ok, const std::string& what) {
                    if (!ok)
                        problems += what + "; ";
                };
                check(LocalLoader::Instance().standing() == fault.standing,
                      "standing " + std::to_string(int(LocalLoader::Instance().standing())));
                check((Dolls().GetUserCharacterStates().size() == 2) == fault.dollsShown,
                      "dolls shown: " + std::to_string(Dolls().GetUserCharacterStates().size()));
                if (Dolls().GetUserCharacterStates().empty() &&
                    (action == Action::rename || action == Action::remove)) {
                    auto doll = std::make_shared<UserCharacterState>();
                    Dolls().AddUserCharState(doll); // made in this run only
                }
                engine::WriteResult result = Do(action);
                check(result == fault.expected, std::string("result ") + result.Describe());
                check(StoreNotice::Message(result).find(fault.told) != std::string::npos,
                      "told: " + StoreNotice::Message(result));
                // the change holds in memory for the run
                if (action == Action::save)
                    check(Dolls().GetUserCharacterStates().back()->name.size() == 20000,
                          "new doll kept in memory");
                engine::Database::CloseMain();
                return problems;
            });
            EXPECT_EQ(report, "");
            // the next start, with the fault mended, finds everything as it was
            Restart();
            EXPECT_EQ(StoredTexts(), before);
            EXPECT_EQ(MovedAside(), std::vector<std::string>{});
            EXPECT_EQ(LocalLoader::Instance().QuarantineCount(), 0);
        }
}

TEST_F(StoreFaultTest, AKeyFileWithATrailingLineBreakStillOpensTheStore) {
    {
        std::ofstream key(dataDir / "wendle.key", std::ios::app | std::ios::binary);
        key << "\n";
    }
    Restart();
    EXPECT_EQ(LocalLoader::Instance().standing(), LocalLoader::Standing::writable);
    EXPECT_EQ(StoredTexts(), before);
    EXPECT_TRUE(Do(Action::save));
}

TEST_F(StoreFaultTest, QuarantinedValuesComeBackWhenTheirKeyDoes) {
    // an older version, started with another key, quarantined every value
    std::filesystem::copy_file(dataDir / "wendle.key", dataDir / "saved.key");
    engine::Database::CloseMain();
    ASSERT_EQ(sqlite3_exec(engine::Database::Main().handle(),
                           "INSERT INTO local_store_quarantine(key, nonce, value, reason, time) "
                           "SELECT key, nonce, value, 'failed its check', 0 FROM local_store; "
                           "DELETE FROM local_store;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    std::filesystem::remove(dataDir / "wendle.key");
    {
        std::ofstream key(dataDir / "wendle.key", std::ios::binary);
        key << std::string(32, '\x5a');
    }
    Restart();
    EXPECT_TRUE(Dolls().GetUserCharacterStates().empty());
    EXPECT_EQ(LocalLoader::Instance().QuarantineCount(), 3);
    // the player puts the right key back: everything is restored at the next start
    std::filesystem::remove(dataDir / "wendle.key");
    std::filesystem::copy_file(dataDir / "saved.key", dataDir / "wendle.key");
    Restart();
    EXPECT_EQ(LocalLoader::Instance().RestoredCount(), 3);
    EXPECT_EQ(LocalLoader::Instance().QuarantineCount(), 0);
    EXPECT_EQ(StoredTexts(), before);
    ASSERT_EQ(Dolls().GetUserCharacterStates().size(), 2u);
    EXPECT_EQ(Dolls().GetUserCharacterStates()[1]->name, "Ona");
}

// Damaged data whose copy cannot be kept: no later write may replace it.
TEST_F(StoreFaultTest, DamagedListsWhoseCopyFailsAreNeverOverwritten) {
    const struct {
        const char* key;
        std::function<void()> load;
    } lists[] = {
        {UserCharacterLoader::USER_CHARACTER_STATE_IDX, [] { Dolls().LoadCharState(); }},
        {UserCustomLoader::USER_CUSTOM_ITEM_STATE_IDX,
         [] { UserCustomLoader::Instance().LoadUserCustomItemState(); }},
    };
    const std::string damaged = "[{\"idx\":0,\"name\":\"Mia\"},{\"idx\":";
    for (const auto& list : lists) {
        SCOPED_TRACE(list.key);
        // an earlier run left the damaged text; this start cannot copy it
        LocalLoader::Instance().SetStr(list.key, damaged);
        {
            StoreFaults f(dataDir);
            f.FailBackups();
            list.load();
            EXPECT_TRUE(LocalLoader::Instance().WritesPaused(list.key));
            // every later action on that list keeps its change in memory and answers paused
            bool dollList = std::string(list.key) == UserCharacterLoader::USER_CHARACTER_STATE_IDX;
            auto doll = std::make_shared<UserCharacterState>();
            doll->idx = 99;
            engine::WriteResult added = Dolls().AddUserCharState(doll);
            engine::WriteResult renamed =
                Dolls().ChangeName(*Dolls().GetUserCharacterStates()[0], "Renamed");
            engine::WriteResult unlocked =
                UserCustomLoader::Instance().AddCustomItem(AdItem("hair_07"));
            UserCustomLoader::Instance().CheckOwn(AdItem("hair_08"));
            if (dollList) {
                EXPECT_EQ(added, WriteStatus::paused);
                EXPECT_EQ(renamed, WriteStatus::paused);
                EXPECT_EQ(Dolls().GetUserCharacterStates()[0]->name, "Renamed");
            } else {
                EXPECT_EQ(unlocked, WriteStatus::paused);
                EXPECT_TRUE(UserCustomLoader::Instance().CheckOwn(AdItem("hair_07")));
            }
            // the player is told once that saving is paused
            EXPECT_NE(StoreNotice::Message(WriteStatus::paused).find("paused"), std::string::npos);
            // the damaged text is still there on disk
            engine::Database::CloseMain();
            LocalLoader::Instance().Reload();
            EXPECT_EQ(LocalLoader::Instance().GetStr(list.key), damaged);
        }
        // the next start tries the copy again and succeeds
        Restart();
        EXPECT_EQ(LocalLoader::Instance().GetStr(std::string(list.key) + "_BAK1"), damaged);
        EXPECT_FALSE(LocalLoader::Instance().WritesPaused(list.key));
        LocalLoader::Instance().SetStr(list.key, "[]");
        LocalLoader::Instance().DeleteKey(std::string(list.key) + "_BAK1");
    }
}

} // namespace

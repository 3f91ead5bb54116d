// Rolling copies of the player's data: one per day, the last seven kept and
// private; a store that cannot be read is offered the newest good copy, a
// restore brings the dolls back, a fresh start keeps the damaged files
// aside, and a copy that fails (a full disk) leaves the start unharmed and
// is not counted as made.
#include "catalog/StoreBackup.h"
#include "catalog/LocalLoader.h"
#include "catalog/StoredList.h"
#include "engine/core/Database.h"
#include "engine/core/Paths.h"
#include "engine/core/WallClock.h"
#include "support/EngineTest.h"
#include "support/StoreFaults.h"
#include "userdata/UserCharacterLoader.h"
#include "userdata/UserCustomLoader.h"
#include "userdata/UserStudioLoader.h"

#include <fstream>
#include <sys/stat.h>

namespace fs = std::filesystem;
using testing_support::StoreFaults;

namespace {

engine::DateTime Day(int d) {
    return engine::DateTime::FromParts(2026, 12, d, 9, 30);
}

UserCharacterLoader& Dolls() {
    return UserCharacterLoader::Instance();
}

std::vector<std::string> DollNames() {
    std::vector<std::string> names;
    for (const auto& d : Dolls().GetUserCharacterStates())
        names.push_back(d->name);
    return names;
}

unsigned Mode(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

void Overwrite(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

class StoreBackupTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Restart();
    }
    void TearDown() override {
        engine::WallClock::UseSystemClock();
        engine::Database::CloseMain();
        LocalLoader::Instance().Reload();
        StoredList::ForgetDamaged();
        EngineTest::TearDown();
        Dolls().GetUserCharacterStates().clear();
    }
    // A new start of the game on the data folder.
    static void Restart() {
        engine::Database::CloseMain();
        LocalLoader::Instance().Reload();
        StoredList::ForgetDamaged();
        Dolls().LoadCharState();
        UserCustomLoader::Instance().LoadUserCustomItemState();
        UserStudioLoader::Instance().Load();
    }
    static void AddDoll(const std::string& name) {
        auto doll = std::make_shared<UserCharacterState>();
        doll->name = name;
        doll->idx = static_cast<int>(Dolls().GetUserCharacterStates().size());
        ASSERT_TRUE(Dolls().AddUserCharState(doll));
    }
    // Day d's start: the game starts, a copy is made, the player adds a doll.
    static void PlayDay(int d, const std::string& doll) {
        engine::WallClock::Set(Day(d));
        Restart();
        ASSERT_EQ(StoreBackup::MakeDaily(Day(d)), StoreBackup::Made::made) << "day " << d;
        AddDoll(doll);
    }
    std::vector<std::string> Days() const {
        std::vector<std::string> days;
        for (const auto& c : StoreBackup::List())
            days.push_back(c.day);
        return days;
    }
};

TEST_F(StoreBackupTest, OneCopyPerDayTheLastSevenKeptEachPrivate) {
    for (int d = 1; d <= 10; ++d) {
        PlayDay(d, "Doll" + std::to_string(d));
        // a second start the same day copies nothing more
        Restart();
        EXPECT_EQ(StoreBackup::MakeDaily(Day(d).AddSeconds(3600)), StoreBackup::Made::alreadyMade);
    }
    EXPECT_EQ(Days(),
              (std::vector<std::string>{"2026-12-10", "2026-12-09", "2026-12-08", "2026-12-07",
                                        "2026-12-06", "2026-12-05", "2026-12-04"}));
    EXPECT_EQ(Mode(StoreBackup::Folder()), 0700u);
    for (const auto& copy : StoreBackup::List()) {
        SCOPED_TRACE(copy.day);
        EXPECT_TRUE(StoreBackup::IsGood(copy));
        EXPECT_EQ(Mode(copy.folder), 0700u);
        for (const auto& entry : fs::directory_iterator(copy.folder))
            EXPECT_EQ(Mode(entry.path()), 0600u) << entry.path().filename();
        EXPECT_TRUE(fs::exists(copy.folder / "wendle.db"));
        EXPECT_TRUE(fs::exists(copy.folder / "wendle.key"));
        EXPECT_FALSE(fs::exists(copy.folder / "wendle.db-wal")) << "a copy is one file";
    }
    for (const auto& entry : fs::directory_iterator(StoreBackup::Folder()))
        EXPECT_EQ(entry.path().filename().string().rfind("wendle-", 0), 0u)
            << "nothing half made is left: " << entry.path().filename();
}

// Each way the store cannot be read offers the newest copy that reads back
// (a newer damaged copy is passed over); restoring it brings the dolls back
// and keeps the files that were in use, untouched.
TEST_F(StoreBackupTest, ADamagedStoreIsOfferedTheNewestGoodCopyAndARestoreBringsTheDollsBack) {
    struct Case {
        const char* damage;
        std::function<void(const fs::path&)> apply;
    };
    const Case cases[] = {
        {"database file is not a database",
         [](const fs::path& dir) {
             engine::Database::CloseMain();
             Overwrite(dir / "wendle.db", std::string(8192, 'x'));
             fs::remove(dir / "wendle.db-wal");
             fs::remove(dir / "wendle.db-shm");
         }},
        {"key file missing",
         [](const fs::path& dir) {
             engine::Database::CloseMain();
             fs::remove(dir / "wendle.key");
         }},
        {"doll list unreadable",
         [](const fs::path&) {
             ASSERT_TRUE(LocalLoader::Instance().SetStr(
                 UserCharacterLoader::USER_CHARACTER_STATE_IDX, "[{\"idx\": 0, \"name\": "));
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        fs::path dir = dataDir / ("case" + std::to_string(n++));
        engine::Database::CloseMain();
        engine::Paths::SetDataDir(dir);
        Restart();
        PlayDay(1, "Ada");
        PlayDay(2, "Bea");
        PlayDay(3, "Cleo"); // day 3's copy holds Ada and Bea
        // day 4's copy is made, then damaged on disk
        PlayDay(4, "Dot");
        Overwrite(dir / "backups" / "wendle-2026-12-04" / "wendle.db", "garbage");

        c.apply(dir);
        engine::WallClock::Set(Day(5));
        Restart();
        EXPECT_TRUE(StoreBackup::StoreNeedsRescue());
        EXPECT_FALSE(StoreBackup::StoreHealthy());
        EXPECT_EQ(StoreBackup::MakeDaily(Day(5)), StoreBackup::Made::notHealthy)
            << "damaged data never pushes a good copy out";
        EXPECT_FALSE(fs::exists(dir / "backups" / "wendle-2026-12-05"));
        auto newest = StoreBackup::NewestGood();
        ASSERT_TRUE(newest.has_value());
        EXPECT_EQ(newest->day, "2026-12-03");

        // the files at rest (closing folds the journal into the file)
        LocalLoader::Instance().Reload();
        engine::Database::CloseMain();
        std::map<std::string, size_t> before;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.is_regular_file())
                before[entry.path().filename().string()] =
                    std::hash<std::string>()(Read(entry.path()));

        ASSERT_TRUE(StoreBackup::Restore(*newest));
        Dolls().LoadCharState();
        EXPECT_EQ(DollNames(), (std::vector<std::string>{"Ada", "Bea"}));
        EXPECT_TRUE(StoreBackup::StoreHealthy());
        // what was in use is kept aside byte for byte; copies of damaged
        // files made at open stay where they were
        fs::path kept = StoreBackup::LastKeptAside();
        ASSERT_FALSE(kept.empty());
        EXPECT_EQ(kept.parent_path(), dir);
        EXPECT_EQ(Mode(kept), 0700u);
        for (const auto& [name, bytes] : before) {
            if (name == "wendle.db" || name == "wendle.db-wal" || name == "wendle.db-shm" ||
                name == "wendle.key") {
                EXPECT_EQ(std::hash<std::string>()(Read(kept / name)), bytes)
                    << name << " kept as it was";
            } else if (name.find(".bad") != std::string::npos) {
                EXPECT_EQ(std::hash<std::string>()(Read(dir / name)), bytes)
                    << name << " still there";
            }
        }
        // the next start finds a healthy store and its copies as they were
        Restart();
        EXPECT_FALSE(StoreBackup::StoreNeedsRescue());
        EXPECT_EQ(DollNames(), (std::vector<std::string>{"Ada", "Bea"}));
        EXPECT_EQ(StoreBackup::List().size(), 4u);
    }
}

TEST_F(StoreBackupTest, AFreshStartKeepsTheDamagedFilesAside) {
    PlayDay(1, "Ada");
    const std::string damaged = "[{\"idx\": 0, \"name\": \"Ada\"";
    ASSERT_TRUE(
        LocalLoader::Instance().SetStr(UserCharacterLoader::USER_CHARACTER_STATE_IDX, damaged));
    engine::WallClock::Set(Day(2));
    Restart();
    ASSERT_TRUE(StoreBackup::StoreNeedsRescue());

    ASSERT_TRUE(StoreBackup::StartFresh());
    Dolls().LoadCharState();
    EXPECT_TRUE(DollNames().empty());
    EXPECT_TRUE(StoreBackup::StoreHealthy());
    AddDoll("New");
    EXPECT_EQ(DollNames(), (std::vector<std::string>{"New"}));
    EXPECT_EQ(StoreBackup::List().size(), 1u) << "the copies are untouched";

    // the kept files are the damaged store itself, readable with its key
    fs::path kept = StoreBackup::LastKeptAside();
    ASSERT_TRUE(fs::exists(kept / "wendle.db"));
    ASSERT_TRUE(fs::exists(kept / "wendle.key"));
    engine::Paths::SetDataDir(kept);
    engine::Database::CloseMain();
    LocalLoader::Instance().Reload();
    EXPECT_EQ(LocalLoader::Instance().GetStr(
                  std::string(UserCharacterLoader::USER_CHARACTER_STATE_IDX) + "_BAK1"),
              damaged)
        << "the damaged text, as the load kept it, is in the kept store";
    engine::Paths::SetDataDir(dataDir);
    engine::Database::CloseMain();
    LocalLoader::Instance().Reload();
}

TEST_F(StoreBackupTest, ACopyThatFailsOnAFullDiskLeavesTheStartUnharmedAndIsNotCounted) {
    std::string report = StoreFaults::InChild(
        [&]() -> std::string {
            StoreFaults f(dataDir);
            engine::Database::CloseMain();
            if (!f.MoveToSmallDisk())
                return "no small disk";
            Restart();
            for (int i = 0; i < 12; ++i)
                AddDoll(std::string(300, static_cast<char>('a' + i)));
            std::string problems;
            auto check = [&](bool ok, const std::string& what) {
                if (!ok)
                    problems += what + "; ";
            };
            f.FillDisk();
            ClearLog();
            check(StoreBackup::MakeDaily(Day(1)) == StoreBackup::Made::failed, "not failed");
            check(StoreBackup::List().empty(), "a copy is listed");
            check(!fs::exists(StoreBackup::Folder() / ".partial-2026-12-01"), "half a copy left");
            check(LoggedError("today's copy of the player's data could not be made"),
                  "the failure is not logged");
            check(CountLogged(engine::LogType::Log, "today's copy of the player's data is") == 0,
                  "reported as made");
            check(LocalLoader::Instance().standing() == LocalLoader::Standing::writable,
                  "the store's standing changed");
            // the next start (with room again) reads every doll and tries again
            f.FreeDisk();
            Restart();
            check(DollNames().size() == 12, "dolls lost: " + std::to_string(DollNames().size()));
            check(StoreBackup::MakeDaily(Day(1)) == StoreBackup::Made::made, "not made once freed");
            check(StoreBackup::List().size() == 1, "copies after freeing");
            engine::Database::CloseMain();
            return problems;
        },
        /*keepRoot=*/true);
    if (report == "no small disk")
        GTEST_SKIP() << "this system cannot make a small private disk";
    EXPECT_EQ(report, "");
}

#include "catalog/LocalLoader.h"
#include "engine/core/Database.h"
#include "engine/core/Paths.h"
#include "support/EngineTest.h"

#include <csignal>
#include <filesystem>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class LocalLoaderTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LocalLoader::Instance().Reload();
    }
    // Simulates a restart: the database and the store are opened again.
    void Restart() {
        engine::Database::CloseMain();
        LocalLoader::Instance().Reload();
    }
    void Sql(const char* sql) {
        ASSERT_EQ(sqlite3_exec(engine::Database::Main().handle(), sql, nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << sql;
    }
    LocalLoader& store() { return LocalLoader::Instance(); }
};

TEST_F(LocalLoaderTest, TypedValuesSurviveARestart) {
    // the game stores one value of each kind, then starts again
    store().SetStr("USER_CHARACTER_STATE_IDX", "[{\"idx\":0}] \xed\x95\x9c");
    store().SetBool("NO_AD_STATE", true);
    store().SetInt("COUNT", -123456);
    store().SetFloat("VOLUME", 0.25f);
    Restart();
    EXPECT_EQ(store().GetStr("USER_CHARACTER_STATE_IDX"), "[{\"idx\":0}] \xed\x95\x9c");
    EXPECT_TRUE(store().GetBool("NO_AD_STATE", false));
    EXPECT_EQ(store().GetInt("COUNT", 0), -123456);
    EXPECT_FLOAT_EQ(store().GetFloat("VOLUME", 0), 0.25f);
    // a key never written answers the default, including empty text
    EXPECT_EQ(store().GetStr("NEVER", "fallback"), "fallback");
    EXPECT_EQ(store().GetStr("NEVER"), "");
    EXPECT_FALSE(store().GetDecoded("NEVER").has_value());
    // a value read as another kind answers the default
    EXPECT_EQ(store().GetInt("NO_AD_STATE", 7), 7);
    EXPECT_EQ(store().GetDecoded("NO_AD_STATE"), "true");
    EXPECT_EQ(store().GetDecoded("COUNT"), "-123456");
    EXPECT_EQ(store().QuarantineCount(), 0);
}

TEST_F(LocalLoaderTest, ValuesAreNotStoredInTheClear) {
    store().SetStr("USER_CUSTOM_ITEM_STATE_IDX", "plainly-visible-secret");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(engine::Database::Main().handle(), "SELECT value FROM local_store;", -1, &st,
                       nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    std::string raw(static_cast<const char*>(sqlite3_column_blob(st, 0)),
                    static_cast<size_t>(sqlite3_column_bytes(st, 0)));
    sqlite3_finalize(st);
    EXPECT_EQ(raw.find("plainly-visible-secret"), std::string::npos);
    // the key file is private to the player
    struct stat info {};
    ASSERT_EQ(::stat((dataDir / "wendle.key").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600);
}

TEST_F(LocalLoaderTest, TamperedValuesReadAsAbsentAndAreQuarantined) {
    struct Case {
        const char* name;
        const char* sql;
    };
    const Case cases[] = {
        {"edited bytes", "UPDATE local_store SET value = CAST(zeroblob(length(value)) AS BLOB) "
                         "WHERE key = 'A';"},
        {"moved to another key", "DELETE FROM local_store WHERE key = 'B';"
                                 "UPDATE local_store SET key = 'B' WHERE key = 'A';"},
        {"cut short", "UPDATE local_store SET value = substr(value, 1, 3) WHERE key = 'A';"},
        {"bad nonce", "UPDATE local_store SET nonce = x'00' WHERE key = 'A';"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sql("DELETE FROM local_store; DELETE FROM local_store_quarantine;");
        store().Reload();
        store().SetStr("A", "value of A");
        store().SetStr("B", "value of B");
        ClearLog();
        Sql(c.sql);
        Restart();
        const char* tampered = std::string(c.name) == "moved to another key" ? "B" : "A";
        EXPECT_EQ(store().GetStr(tampered, "default"), "default");
        EXPECT_TRUE(LoggedError(std::string("'") + tampered + "'"));
        EXPECT_EQ(store().QuarantineCount(), 1);
        // the untouched value is still trusted, and the key can be written again
        if (std::string(tampered) == "A") {
            EXPECT_EQ(store().GetStr("B"), "value of B");
        }
        store().SetStr(tampered, "fresh");
        Restart();
        EXPECT_EQ(store().GetStr(tampered), "fresh");
        EXPECT_EQ(store().QuarantineCount(), 1);
    }
}

TEST_F(LocalLoaderTest, AMissingKeyFileNeverWipesTheStore) {
    // values were stored, then the key file went missing
    store().SetStr("USER_CHARACTER_STATE_IDX", "[]");
    store().SetBool("NO_AD_STATE", true);
    Restart();
    std::filesystem::rename(dataDir / "wendle.key", dataDir / "kept.key");
    ClearLog();
    // the values read as absent, but nothing is moved and no new key is made
    EXPECT_EQ(store().GetStr("USER_CHARACTER_STATE_IDX", "none"), "none");
    EXPECT_FALSE(store().GetBool("NO_AD_STATE", false));
    EXPECT_EQ(store().standing(), LocalLoader::Standing::keyMissing);
    EXPECT_EQ(store().QuarantineCount(), 0);
    EXPECT_TRUE(LoggedError("is missing while the store holds values"));
    EXPECT_FALSE(std::filesystem::exists(dataDir / "wendle.key"));
    // a write in this run holds in memory only
    EXPECT_EQ(store().SetBool("NO_AD_STATE", false), engine::WriteStatus::paused);
    EXPECT_FALSE(store().GetBool("NO_AD_STATE", true));
    // the key file is put back: every value is there as it was
    std::filesystem::rename(dataDir / "kept.key", dataDir / "wendle.key");
    Restart();
    EXPECT_EQ(store().GetStr("USER_CHARACTER_STATE_IDX", "none"), "[]");
    EXPECT_TRUE(store().GetBool("NO_AD_STATE", false));
    EXPECT_EQ(store().standing(), LocalLoader::Standing::writable);
}

TEST_F(LocalLoaderTest, BatchWritesAreStoredTogetherOrNotAtAll) {
    store().SetStrs({{"ONE", "1"}, {"TWO", "2"}});
    Restart();
    EXPECT_EQ(store().GetStr("ONE"), "1");
    EXPECT_EQ(store().GetStr("TWO"), "2");
    // the second write of a batch fails (as on a full disk): the first is not kept either
    Sql("CREATE TEMP TRIGGER fail_two BEFORE INSERT ON local_store WHEN NEW.key = 'TWO' "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
    EXPECT_FALSE(store().SetStrs({{"ONE", "one"}, {"TWO", "two"}}));
    EXPECT_TRUE(LoggedError("[LocalLoader.SetStrs]"));
    Restart();
    EXPECT_EQ(store().GetStr("ONE"), "1");
    EXPECT_EQ(store().GetStr("TWO"), "2");
}

std::string ValueFor(int i) {
    return "value-" + std::to_string(i) + std::string(static_cast<size_t>(100 + i % 400), 'x');
}

TEST_F(LocalLoaderTest, AProcessKilledMidWritesKeepsEveryReturnedWrite) {
    // a child process writes 1,000 values and reports each one that returned;
    // it is killed part way through
    engine::Database::CloseMain();
    int pipeFds[2], goFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    ASSERT_EQ(::pipe(goFds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        ::close(goFds[1]);
        LocalLoader::Instance().Reload();
        for (int i = 0; i < 1000; ++i) {
            LocalLoader::Instance().SetStr("K" + std::to_string(i), ValueFor(i));
            LocalLoader::Instance().SetInt("LAST", i);
            if (::write(pipeFds[1], &i, sizeof i) != sizeof i)
                ::_exit(2);
            // at write 300 the parent gets ready to kill, then lets it run on
            char go = 0;
            if (i == 300 && ::read(goFds[0], &go, 1) != 1)
                ::_exit(3);
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    ::close(goFds[0]);
    int lastAcked = -1;
    int got = 0;
    while (::read(pipeFds[0], &got, sizeof got) == sizeof got) {
        lastAcked = got;
        if (lastAcked == 300) {
            char go = 1;
            ASSERT_EQ(::write(goFds[1], &go, 1), 1);
            ::kill(child, SIGKILL);
        }
    }
    ::close(goFds[1]);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer finished before it was killed";
    ASSERT_GE(lastAcked, 300);
    ASSERT_LT(lastAcked, 999);

    // the store reopens with every returned write intact, and nothing half written
    Restart();
    for (int i = 0; i <= lastAcked; ++i)
        ASSERT_EQ(store().GetStr("K" + std::to_string(i)), ValueFor(i)) << i;
    std::string next = store().GetStr("K" + std::to_string(lastAcked + 1), "absent");
    EXPECT_TRUE(next == "absent" || next == ValueFor(lastAcked + 1));
    EXPECT_GE(store().GetInt("LAST", -1), lastAcked);
    EXPECT_EQ(store().QuarantineCount(), 0);
}

} // namespace

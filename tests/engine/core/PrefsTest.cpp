/*
 * Checks that preferences written through Prefs reach the database file, keep their type, and
 * survive trouble with that file. Most tests write values, drop the open state with Reopen and
 * read again, so that memory alone cannot supply the answers. The later tests put the store under
 * stress: a process killed while writing, a file full of garbage, and a database that may not
 * grow.
 */
#include "engine/core/Prefs.h"
#include "engine/core/Database.h"
#include "support/EngineTest.h"

#include <csignal>
#include <fstream>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;

class PrefsTest : public testing_support::EngineTest {
protected:
    // The database is closed before Prefs reloads, so the reload cannot go on using the old
    // connection.
    static void Reopen() {
        Database::CloseMain();
        Prefs::Reload();
    }
};

TEST_F(PrefsTest, ValuesSurviveAReopen) {
    Prefs::SetInt("bgmVolume", 7);
    Prefs::SetFloat("sfxVolume", 0.25f);
    Prefs::SetString("PermissionSaveData", "{\"a\":1} 한국어");
    Reopen();
    EXPECT_EQ(Prefs::GetInt("bgmVolume"), 7);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("sfxVolume"), 0.25f);
    EXPECT_EQ(Prefs::GetString("PermissionSaveData"), "{\"a\":1} 한국어");
    EXPECT_TRUE(Prefs::HasKey("bgmVolume"));

    Prefs::DeleteKey("bgmVolume");
    Reopen();
    // Checked after a reopen, so the deletion itself must have reached the file.
    EXPECT_FALSE(Prefs::HasKey("bgmVolume"));
    EXPECT_EQ(Prefs::GetInt("bgmVolume", 3), 3);
    Prefs::DeleteAll();
    Reopen();
    EXPECT_FALSE(Prefs::HasKey("sfxVolume"));
}

TEST_F(PrefsTest, ReadingAsAnotherTypeAnswersTheDefault) {
    Prefs::SetInt("i", 5);
    Prefs::SetFloat("f", 1.5f);
    Prefs::SetString("s", "12");
    // The expected -1, -1.0f and "none" are the defaults passed below, so they mean that the
    // stored type did not match. Nothing is converted: "s" holds "12", yet GetInt answers -1, not
    // 12.
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        std::string asString;
    };
    const Case cases[] = {
        {"i", 5, -1.0f, "none"},
        {"f", -1, 1.5f, "none"},
        {"s", -1, -1.0f, "12"},
        {"missing", -1, -1.0f, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Prefs::GetInt(c.key, -1), c.asInt);
        EXPECT_FLOAT_EQ(Prefs::GetFloat(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(Prefs::GetString(c.key, "none"), c.asString);
    }
    // a later set of another type replaces the value and its type
    Prefs::SetString("i", "now text");
    Reopen();
    // Had the old integer been kept beside the text, this would answer 5.
    EXPECT_EQ(Prefs::GetInt("i", -1), -1);
    EXPECT_EQ(Prefs::GetString("i"), "now text");
}

TEST_F(PrefsTest, AKilledProcessKeepsEveryReturnedWrite) {
    // The child writes keys 0, 1, 2 … and reports each returned write through
    // a pipe; the parent kills it in the middle and checks every reported key.
    Database::CloseMain();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        // An SQLite connection must not be carried across a fork, so the parent closed its own
        // beforehand and the child starts afresh.
        Prefs::Reload();
        for (int i = 0; i < 100000; ++i) {
            Prefs::SetInt("k" + std::to_string(i), i);
            // The number is sent only after SetInt has returned, so a number in the pipe stands
            // for a finished call.
            if (write(fds[1], &i, sizeof i) != sizeof i)
                _exit(3);
        }
        _exit(0);
    }
    // With this end left open the parent would be a writer itself, and the draining loop below
    // would wait forever instead of reaching end of file.
    close(fds[1]);
    int last = -1, value = 0;
    while (last < 300 && read(fds[0], &value, sizeof value) == sizeof value)
        last = value;
    kill(child, SIGKILL);
    // Numbers still in the pipe at the kill were reported too, so they raise last and are checked
    // as well.
    while (read(fds[0], &value, sizeof value) == sizeof value)
        last = value;
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child was killed mid-run";

    Reopen();
    // Without this, a child that failed at once would leave last at -1 and the loop below would
    // check nothing.
    ASSERT_GE(last, 300);
    for (int i = 0; i <= last; ++i)
        ASSERT_EQ(Prefs::GetInt("k" + std::to_string(i), -1), i) << "key " << i;
}

TEST_F(PrefsTest, AnUnreadableFileIsKeptAsideAndTheGameStartsEmpty) {
    Database::CloseMain();
    {
        // The inner scope closes the stream, so all 8192 bytes are written out before Prefs opens
        // the file.
        std::ofstream garbage(dataDir / "wendle.db", std::ios::binary);
        garbage << std::string(8192, 'x');
    }
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("anything", 9), 9);
    EXPECT_TRUE(LoggedError("is not a readable database"));
    bool keptAside = false;
    // The end of the kept copy's name is not known here, so the folder is searched by prefix;
    // rfind with position 0 is a starts-with test.
    for (auto& entry : std::filesystem::directory_iterator(dataDir))
        if (entry.path().filename().string().rfind("wendle.db.bad-", 0) == 0) {
            keptAside = true;
            EXPECT_EQ(std::filesystem::file_size(entry.path()), 8192u);
        }
    EXPECT_TRUE(keptAside);
    // and the new file works
    EXPECT_TRUE(Prefs::SetInt("fresh", 1));
    Reopen();
    EXPECT_EQ(Prefs::GetInt("fresh"), 1);
}

TEST_F(PrefsTest, AFullDiskIsLoggedAndTheValueHoldsForThisRun) {
    Prefs::SetInt("before", 1);
    // Cap the file at its current size, as a full disk would.
    sqlite3* db = Database::Main().handle();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA page_count;", -1, &st, nullptr);
    sqlite3_step(st);
    int pages = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    ASSERT_TRUE(Database::Main().Exec(
        ("PRAGMA max_page_count=" + std::to_string(pages) + ";").c_str(), "test"));

    // The first values may still fit into free space of existing pages; 200 values of 4000 bytes
    // cannot.
    bool stored = true;
    for (int i = 0; i < 200 && stored; ++i)
        stored = Prefs::SetString("big" + std::to_string(i), std::string(4000, 'a' + i % 26));
    EXPECT_FALSE(stored);
    EXPECT_TRUE(LoggedError("cannot store"));
    EXPECT_EQ(Prefs::GetInt("before"), 1);
}

#include "engine/core/SafeFile.h"
#include "engine/core/Database.h"
#include "engine/core/Statement.h"
#include "support/EngineTest.h"

#include <fstream>
#include <sqlite3.h>
#include <sstream>
#include <sys/stat.h>

using namespace engine;

namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class SafeFileTest : public testing_support::EngineTest {};

} // namespace

TEST_F(SafeFileTest, AWriteReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    const auto file = dataDir / "profile.txt";
    // a first write makes the file, readable by the player only
    ASSERT_TRUE(WriteAtomically(file, "first, longer content"));
    EXPECT_EQ(Read(file), "first, longer content");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // a shorter second write leaves nothing of the first
    ASSERT_TRUE(WriteAtomically(file, "second"));
    EXPECT_EQ(Read(file), "second");
    // bytes are bytes: an embedded zero and a large buffer come back whole
    std::string big(3u << 20, 'x');
    big[17] = '\0';
    ASSERT_TRUE(WriteAtomically(file, big));
    EXPECT_EQ(Read(file), big);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

TEST_F(SafeFileTest, AWriteThatCannotHappenSaysWhyAndKeepsTheOldFile) {
    const auto file = dataDir / "kept.txt";
    ASSERT_TRUE(WriteAtomically(file, "old"));
    // the target is a folder: the rename over it fails after the data was written
    const auto folder = dataDir / "a-folder";
    std::filesystem::create_directories(folder / "inside");
    std::string why;
    EXPECT_FALSE(WriteAtomically(folder, "new", &why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(std::filesystem::exists(folder.string() + ".tmp"));
    // a folder that does not exist: nothing is made
    why.clear();
    EXPECT_FALSE(WriteAtomically(dataDir / "missing" / "x.txt", "new", &why));
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(Read(file), "old");
}

TEST_F(SafeFileTest, MovingAsideNeverOverwritesAnEarlierKeptCopy) {
    const auto file = dataDir / "wendle.key";
    const std::string stem = file.string() + ".bad";
    for (const char* expected : {".bad", ".bad-1", ".bad-2"}) {
        std::ofstream(file) << expected;
        std::filesystem::path to = MoveAside(file, stem);
        EXPECT_EQ(to, file.string() + expected);
        EXPECT_EQ(Read(to), expected);
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    // a suffix stays last (a database's -wal file beside its kept copy)
    const auto wal = dataDir / "wendle.db-wal";
    const std::string dbStem = (dataDir / "wendle.db").string() + ".bad-stamp";
    std::ofstream(dbStem + "-wal") << "earlier";
    std::ofstream(wal) << "now";
    EXPECT_EQ(MoveAside(wal, dbStem, "-wal"), dbStem + "-1-wal");
    // nothing to move: an empty answer and the reason
    std::string why;
    EXPECT_TRUE(MoveAside(dataDir / "absent", stem, "", &why).empty());
    EXPECT_FALSE(why.empty());
}

TEST_F(SafeFileTest, ATransactionKeepsItsWritesOnlyWhenCommitted) {
    Database& db = Database::Main();
    ASSERT_TRUE(db.Exec("CREATE TABLE t(k TEXT PRIMARY KEY, v BLOB);", "test"));
    auto count = [&db] {
        Statement st(db, "SELECT COUNT(*) FROM t;");
        return st && st.Step() == SQLITE_ROW ? st.ColumnInt(0) : -1;
    };
    auto insert = [&db](const char* key, std::string_view value) {
        Statement st(db, "INSERT INTO t(k, v) VALUES(?1, ?2);");
        st.Text(1, key);
        st.Blob(2, value);
        return st.Step() == SQLITE_DONE;
    };
    // a scope that ends without a commit leaves nothing
    {
        Transaction tx(db, "test");
        ASSERT_TRUE(tx.Begun());
        ASSERT_TRUE(insert("a", "1"));
        EXPECT_EQ(count(), 1);
    }
    EXPECT_EQ(count(), 0);
    EXPECT_TRUE(sqlite3_get_autocommit(db.handle()));
    // a committed one keeps every row, bytes as given
    {
        Transaction tx(db, "test");
        ASSERT_TRUE(insert("a", std::string("x\0y", 3)));
        ASSERT_TRUE(insert("b", "2"));
        EXPECT_TRUE(tx.Commit());
    }
    EXPECT_EQ(count(), 2);
    Statement st(db, "SELECT v FROM t WHERE k = 'a';");
    ASSERT_EQ(st.Step(), SQLITE_ROW);
    EXPECT_EQ(st.ColumnBytes(0), std::string("x\0y", 3));
    // a statement that cannot be prepared is false, and its step says so
    Statement bad(db, "SELECT nothing FROM nowhere;");
    EXPECT_FALSE(bad);
    EXPECT_NE(bad.Step(), SQLITE_DONE);
}

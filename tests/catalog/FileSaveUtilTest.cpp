/*
 * Checks that texts are saved to and loaded from the data folder, with the file name and the
 * content each optionally encoded. The tests also write and read raw bytes beside the utility, to
 * see what is really on disk and to plant damaged files. Failures must be reported by the result
 * and in the log, and must not cost the player an existing file.
 */
#include "catalog/FileSaveUtil.h"
#include "support/EngineTest.h"

#include <fstream>

using Vantorra::Core::FileLoadStatus;
using Vantorra::Core::FileSaveUtil;

namespace {

class FileSaveUtilTest : public testing_support::EngineTest {
protected:
    void WriteRaw(const std::string& name, const std::string& content) {
        std::ofstream(dataDir / name, std::ios::binary) << content;
    }
    // Binary mode keeps line ends as they are, so the text returned is exactly the file's bytes.
    std::string ReadRaw(const std::string& name) {
        std::ifstream in(dataDir / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(FileSaveUtilTest, TheProfileNameIsBase64OfUtf16) {
    // Each letter becomes two bytes, low byte first, so U is 55 00. The eight letters make 16
    // bytes, which Base64 turns into 24 characters ending in two padding signs.
    EXPECT_EQ(FileSaveUtil::FileName("UserData", true), "VQBzAGUAcgBEAGEAdABhAA==");
    EXPECT_EQ(FileSaveUtil::FileName("UserData", false), "UserData");
}

TEST_F(FileSaveUtilTest, SaveThenLoadRoundTrips) {
    // The emoji lies beyond the 16-bit range and needs two UTF-16 units, so it checks that such
    // pairs are joined again.
    const std::string texts[] = {"{\"score\":1}", "한국어 テキスト", "emoji \xf0\x9f\x8e\x80",
                                 "line\nbreak"};
    for (bool encodeName : {false, true})
        for (bool encodeData : {false, true})
            for (const std::string& text : texts) {
                ASSERT_TRUE(FileSaveUtil::Save("UserData", text, encodeName, encodeData));
                // Load needs the same two flags as Save: the first decides which file is opened,
                // the second how its content is read.
                EXPECT_EQ(FileSaveUtil::Load("UserData", encodeName, encodeData), text);
            }
    // the encoded content is plain Base64 text on disk
    FileSaveUtil::Save("UserData", "ab", true, true);
    EXPECT_EQ(ReadRaw("VQBzAGUAcgBEAGEAdABhAA=="), "YQBiAA==");
}

TEST_F(FileSaveUtilTest, EmptyNamesAndEmptyData) {
    EXPECT_FALSE(FileSaveUtil::Save("", "x", false, false));
    EXPECT_TRUE(LoggedError("[Vantorra.Core.FileSaveUtil.Save] 파일명이 비어있습니다."));
    EXPECT_EQ(FileSaveUtil::Load("", false, false), "");
    EXPECT_TRUE(LoggedError("[Vantorra.Core.FileSaveUtil.Load] 파일명이 비어있습니다."));
    // saving empty text warns and leaves an empty file
    EXPECT_TRUE(FileSaveUtil::Save("Empty", "", false, true));
    EXPECT_EQ(CountLogged(engine::LogType::Warning, "저장할 정보가 비어있습니다."), 1);
    EXPECT_TRUE(std::filesystem::exists(dataDir / "Empty"));
    EXPECT_EQ(FileSaveUtil::Load("Empty", false, true), "");
}

TEST_F(FileSaveUtilTest, MissingAndUnreadableFilesAreToldApart) {
    // A missing file is normal on a first start, so it has its own status and logs no error.
    EXPECT_EQ(FileSaveUtil::TryLoad("Nothing", false, true).status, FileLoadStatus::Missing);
    EXPECT_FALSE(LoggedError("[FileSaveUtil - Load]"));
    // In order: characters outside Base64, text without its padding, a valid ab followed by more
    // text, and valid Base64 whose bytes 00 D8 form the unit D800, half of a pair.
    const char* bad[] = {"not base64 at all!", "YQ", "YQBiAA==garbage",
                         "ANg=" /* lone surrogate */};
    for (const char* content : bad) {
        SCOPED_TRACE(content);
        ClearLog();
        WriteRaw("Bad", content);
        auto result = FileSaveUtil::TryLoad("Bad", false, true);
        EXPECT_EQ(result.status, FileLoadStatus::Unreadable);
        EXPECT_EQ(result.text, "");
        EXPECT_TRUE(LoggedError("[FileSaveUtil - Load] "));
    }
    // moving it aside keeps the bytes under a new name
    std::string kept = FileSaveUtil::MoveAside("Bad", false);
    EXPECT_EQ(kept, "Bad.bad");
    // The content is that of the last row in the loop above, still undecoded.
    EXPECT_EQ(ReadRaw(kept), "ANg=");
    EXPECT_FALSE(std::filesystem::exists(dataDir / "Bad"));
}

TEST_F(FileSaveUtilTest, AFailedWriteIsReportedAndKeepsTheOldFile) {
    ASSERT_TRUE(FileSaveUtil::Save("Kept", "old", false, false));
    // a folder where the temporary file would go makes the write fail
    std::filesystem::create_directory(dataDir / "Kept.tmp");
    EXPECT_FALSE(FileSaveUtil::Save("Kept", "new", false, false));
    EXPECT_TRUE(LoggedError("[FileSaveUtil - Save] "));
    EXPECT_EQ(FileSaveUtil::Load("Kept", false, false), "old");
    // a name that is not a plain file name is refused
    EXPECT_FALSE(FileSaveUtil::Save("../escape", "x", false, false));
    // Had the name been joined to the folder unchecked, the file would have appeared one level
    // above the data folder.
    EXPECT_FALSE(std::filesystem::exists(dataDir.parent_path() / "escape"));
}

} // namespace

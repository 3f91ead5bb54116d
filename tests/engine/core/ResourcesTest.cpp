/*
 * Checks how resource paths are turned into files and how long loaded resources are kept. The
 * fixture builds two asset roots on disk, one searched before the other, and puts them in place of
 * the process-wide roots for the length of a test. Text assets come back as plain pointers that
 * stay cached, while typed ones such as Blob are shared pointers that the cache lets go once no
 * caller holds them.
 */
#include "engine/core/Resources.h"
#include "engine/core/Paths.h"
#include "support/EngineTest.h"

#include <fstream>

using namespace engine;

namespace {
// A resource kind of this test's own, loaded through the shared cache.
struct Blob {
    // Added to the path asked for: "Data/Thing" finds Data/Thing.blob.
    static constexpr std::array<std::string_view, 1> kExtensions{".blob"};
    // Counts file reads, so an answer from the cache leaves it unchanged. It is static and
    // outlives a test, so the test using it resets it.
    static inline int loads = 0;
    std::string bytes;
    static std::shared_ptr<Blob> LoadFromFile(const std::filesystem::path& file, std::string_view) {
        ++loads;
        std::ifstream in(file);
        auto b = std::make_shared<Blob>();
        std::getline(in, b->bytes);
        return b;
    }
};
} // namespace

class ResourcesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        generated = dataDir / "gen";
        shipped = dataDir / "src";
        std::filesystem::create_directories(generated / "Data");
        std::filesystem::create_directories(shipped / "Data");
        Write(shipped / "Data" / "Items.json", "{\"shipped\":true}");
        // Items exists in both roots with different text, which shows which root answered;
        // Only.txt exists in the second root alone.
        Write(generated / "Data" / "Items.json", "{\"generated\":true}");
        Write(shipped / "Data" / "Only.txt", "plain");
        Write(shipped / "Data" / "Thing.blob", "blob bytes");
        saved = Paths::AssetRoots();
        Paths::SetAssetRoots({generated, shipped});
        // A text cached earlier under the same path would otherwise be returned in place of these
        // files.
        Resources::ClearCache();
    }
    void TearDown() override {
        // The roots are global state, so later tests would look into this test's folders if they
        // were not put back.
        Paths::SetAssetRoots(saved);
        EngineTest::TearDown();
    }
    static void Write(const std::filesystem::path& p, const std::string& text) {
        std::ofstream(p) << text;
    }
    std::filesystem::path generated, shipped;
    std::vector<std::filesystem::path> saved;
};

TEST_F(ResourcesTest, TextsAreFoundByPathWithoutExtensionInRootOrder) {
    const TextAsset* items = Resources::LoadText("Data/Items");
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->text, "{\"generated\":true}") << "generated assets come first";
    const TextAsset* only = Resources::LoadText("Data/Only");
    ASSERT_NE(only, nullptr);
    EXPECT_EQ(only->text, "plain");
    // cached: the same asset even after the file changes
    Write(generated / "Data" / "Items.json", "changed");
    // Compares addresses: the cached asset itself must come back, not a fresh read.
    EXPECT_EQ(Resources::LoadText("Data/Items"), items);
}

TEST_F(ResourcesTest, MissingAndUnsafePathsAnswerNoneWithAnError) {
    struct Case {
        const char* path;
        const char* logged;
    };
    // "../src/Data/Items" leads from the first root to a file that does exist, so its null answer
    // comes from the refusal and not from a failed search.
    const Case cases[] = {
        {"Data/Missing", "no resource at 'Data/Missing'"},
        {"../src/Data/Items", "refused the resource path"},
        {"/etc/passwd", "refused the resource path"},
        {"Data/../../etc/hosts", "refused the resource path"},
        {"", "refused the resource path"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Keeps a message logged for an earlier case from satisfying this one.
        ClearLog();
        EXPECT_EQ(Resources::LoadText(c.path), nullptr);
        EXPECT_TRUE(LoggedError(c.logged));
    }
}

TEST_F(ResourcesTest, TypedResourcesAreSharedWhileInUseAndFreedAfter) {
    Blob::loads = 0;
    auto a = Resources::Load<Blob>("Data/Thing");
    auto b = Resources::Load<Blob>("Data/Thing");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->bytes, "blob bytes");
    EXPECT_EQ(Blob::loads, 1);
    // Both holders must let go; either one alone would keep the blob alive and the count at 1.
    a.reset();
    b.reset();
    auto c = Resources::Load<Blob>("Data/Thing");
    EXPECT_EQ(Blob::loads, 2) << "freed when unused, loaded again when asked";
    EXPECT_EQ(Resources::Load<Blob>("Data/None"), nullptr);
    EXPECT_TRUE(LoggedError("no resource at 'Data/None'"));
    // an empty path asks for nothing
    ClearLog();
    // Unlike LoadText, which logs a refusal for an empty path, the typed load answers null
    // silently.
    EXPECT_EQ(Resources::Load<Blob>(""), nullptr);
    EXPECT_EQ(CountLogged(LogType::Error), 0);
}

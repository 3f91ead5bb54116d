/*
 * Checks how placed studio objects and unlocked items become stored JSON lists and come back from
 * them. The tests change data through the loader, look at the raw text in the store, and often
 * call Load again to compare what is read back. The loader and the catalogue are singletons, so
 * the fixture prepares the store and installs the catalogue before it loads. Damaged text, numbers
 * that JSON cannot hold and removals that do not save are covered as well.
 */
#include "userdata/UserStudioLoader.h"
#include "../userdata/StoreFixture.h"
#include "StudioFixture.h"

#include <cmath>
#include <limits>

namespace {

constexpr const char* kObjects = UserStudioLoader::USER_STUDIO_OBJECT_DATA_IDX;
constexpr const char* kItems = UserStudioLoader::USER_STUDIO_ITEM_STATE_IDX;

class UserStudioLoaderTest : public StoreTest {
protected:
    void SetUp() override {
        // The store has to be ready first, since Load reads from it. Load also replaces the lists,
        // so nothing from an earlier test stays in the singleton.
        StoreTest::SetUp();
        studio_fixture::Install();
        studio().Load();
    }
    UserStudioLoader& studio() { return UserStudioLoader::Instance(); }
    // The lookup result is dereferenced unchecked, so the key must be in the installed catalogue.
    const StudioItemData& Item(const char* key) {
        return *StudioLoader::Instance().GetStudioItemData(std::string_view(key));
    }
};

// The list stays empty until the background record is asked for; that call makes it from the first
// background and saves it at once.
TEST_F(UserStudioLoaderTest, AFreshInstallMakesTheBackgroundFromTheFirstListed) {
    EXPECT_TRUE(studio().GetUserStudioObjectDatas().empty());
    UserStudioObjectData* bg = studio().GetUserStudioObjectBgData();
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->key, "bg_a");
    EXPECT_EQ(Stored(kObjects),
              R"([{"key":"bg_a","type":"bg","pos_x":0,"pos_y":0,"rot_x":0,)"
              R"("rot_y":0,"rot_z":0,"scale_x":0,"scale_y":0,"siblingIndex":0}])");
    // choosing a background changes the one record
    studio().AddStudioObject(Item("bg_b"), {});
    EXPECT_EQ(studio().GetStudioObjectDatas(StudioObjectType::bg).size(), 1u);
    EXPECT_EQ(studio().GetUserStudioObjectBgData()->key, "bg_b");
}

TEST_F(UserStudioLoaderTest, PlacedObjectsRoundTripExactly) {
    // The z of position and scale is not stored, so 9 and 1 come back as 0, while the z of the
    // rotation is kept. The fractions must return as exactly the same floats.
    StudioObjectPose pose{{0.1f, -2.75f, 9}, {0, 0, 33.3f}, {1.1f, 0.9f, 1}, 3};
    auto sticker = studio().AddStudioObject(Item("st_1"), pose);
    auto bubble = studio().AddStudioObject(Item("sp_1"), pose);
    // a bubble whose text was never edited, and one cleared, store no "addInfo"
    EXPECT_EQ(Stored(kObjects).find("addInfo"), std::string::npos);
    // The quotes and the line break must be escaped in the JSON and come back unchanged.
    studio().UpdateStudioObj(*bubble, &Item("sp_1"), pose, std::string("Hi \"you\"\n"));
    // Load reads new records, so the checks below go through the list and not through the earlier
    // results.
    studio().Load();
    const auto& list = studio().GetUserStudioObjectDatas();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->pos, engine::Vector3(0.1f, -2.75f, 0));
    EXPECT_EQ(list[0]->rot, engine::Vector3(0, 0, 33.3f));
    EXPECT_EQ(list[0]->scale, engine::Vector3(1.1f, 0.9f, 0));
    EXPECT_EQ(list[0]->siblingIndex, 3);
    EXPECT_FALSE(list[0]->addInfo.has_value());
    EXPECT_EQ(list[1]->addInfo, "Hi \"you\"\n");
    studio().UpdateStudioObj(*list[1], &Item("sp_1"), pose, std::string());
    EXPECT_EQ(Stored(kObjects).find("addInfo"), std::string::npos);
}

TEST_F(UserStudioLoaderTest, NonFiniteNumbersAreStoredAsZero) {
    const float inf = std::numeric_limits<float>::infinity();
    // JSON has no form for NaN or infinity. Only the affected parts become 0: the rotation (-inf,
    // 1, 2) comes back as (0, 1, 2).
    StudioObjectPose pose{{std::nanf(""), inf, 0}, {-inf, 1, 2}, {1, 1, 1}, 0};
    studio().AddStudioObject(Item("st_1"), pose);
    studio().Load();
    ASSERT_EQ(studio().GetUserStudioObjectDatas().size(), 1u);
    EXPECT_EQ(studio().GetUserStudioObjectDatas()[0]->pos, engine::Vector3(0, 0, 0));
    EXPECT_EQ(studio().GetUserStudioObjectDatas()[0]->rot, engine::Vector3(0, 1, 2));
}

TEST_F(UserStudioLoaderTest, ResetAndRemovals) {
    studio().GetUserStudioObjectBgData();
    studio().AddStudioObject(Item("bg_b"), {});
    auto sticker = studio().AddStudioObject(Item("st_1"), {});
    auto doll = studio().AddStudioObject(Item("st_2"), {});
    // The type is changed directly in the record, which saves nothing, so the stored text still
    // lists these objects as stickers.
    doll->type = StudioObjectType::character;
    doll->addInfo = "2";
    auto named = studio().AddStudioObject(Item("st_2"), {});
    named->type = StudioObjectType::character;
    named->addInfo = "two";
    // RemoveChar takes out slot 2 only, leaves non-numbers, saves nothing
    std::string before = Stored(kObjects);
    studio().RemoveChar(2);
    EXPECT_EQ(studio().GetStudioObjectDatas(StudioObjectType::character).size(), 1u);
    EXPECT_EQ(Stored(kObjects), before);
    // removing a record not in the list still saves
    UserStudioObjectData stranger;
    // The stranger was never in the list, so the only effect is the save, which writes out the
    // earlier removal of slot 2.
    studio().RemoveStudioObj(&stranger);
    EXPECT_NE(Stored(kObjects), before);
    // the reset keeps the background, now the default one
    studio().RemoveAll();
    ASSERT_EQ(studio().GetUserStudioObjectDatas().size(), 1u);
    EXPECT_EQ(studio().GetUserStudioObjectBgData()->key, "bg_a");
}

TEST_F(UserStudioLoaderTest, UnlocksUseTheKeyWithTheSpace) {
    EXPECT_TRUE(studio().CheckOwnItem(Item("st_1")));
    EXPECT_FALSE(studio().CheckOwnItem(Item("sp_1")));
    studio().AddStudioItem("sp_1");
    // The key is spelled out here rather than taken from the constant, so a change to the constant
    // that would lose players' unlocks fails the test.
    EXPECT_EQ(Stored("USER USER_STUDIO_ITEM_STATE_IDX"), R"([{"key":"sp_1","own":true}])");
    studio().Load();
    EXPECT_TRUE(studio().CheckOwnItem(Item("sp_1")));
    EXPECT_TRUE(studio().CheckOwnItem("sp_1"));
    EXPECT_FALSE(studio().CheckOwnItem("lu_1"));
}

TEST_F(UserStudioLoaderTest, DamagedStudioDataIsKeptAndTheRestIsRead) {
    const char* good =
        R"({"key":"st_1","type":"sticker","pos_x":1,"pos_y":2,"rot_x":0,"rot_y":0,"rot_z":0,"scale_x":1,"scale_y":1,"siblingIndex":0})";
    // Here records is the number of entries that survive loading: unreadable text gives 0, an
    // entry of an unknown type is dropped, and one with wrong value types is still counted.
    const struct {
        const char* name;
        const char* key;
        std::string text;
        size_t records;
    } cases[] = {
        {"composition not JSON", kObjects, "[{", 0},
        {"unknown type", kObjects,
         std::string("[{\"key\":\"x\",\"type\":\"Sticker\"},") + good + "]", 1},
        {"count type", kObjects, std::string("[{\"key\":\"x\",\"type\":\"count\"},") + good + "]",
         1},
        {"wrong types", kObjects,
         R"([{"key":3,"type":"sticker","pos_x":"1","siblingIndex":1e40,"addInfo":7}])", 1},
        {"unlocks truncated", kItems, R"([{"key":"sp_1","own":tr)", 0},
        {"unlocks wrong types", kItems, R"([{"key":"sp_1","own":1}])", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the copy from the case before would still hold _BAK1.
        store().DeleteKey(std::string(c.key) + "_BAK1");
        store().DeleteKey(kObjects);
        store().DeleteKey(kItems);
        store().SetStr(c.key, c.text);
        ClearLog();
        studio().Load();
        // This compares pointers, not text, which works because the cases take their key from the
        // same two constants.
        size_t got = c.key == kObjects ? studio().GetUserStudioObjectDatas().size()
                                       : studio().GetUserStudioItemStates().size();
        EXPECT_EQ(got, c.records);
        EXPECT_EQ(Stored((std::string(c.key) + "_BAK1").c_str()), c.text);
        EXPECT_TRUE(LoggedError(std::string("'") + c.key + "'"));
        // the next change writes a readable list; the copy stays
        studio().GetUserStudioObjectBgData();
        // Together these two calls save both lists, so the damaged key is rewritten whichever it
        // was.
        studio().AddStudioItem("lu_1");
        EXPECT_TRUE(IsJsonList(Stored(c.key)));
        EXPECT_EQ(Stored((std::string(c.key) + "_BAK1").c_str()), c.text);
    }
}

} // namespace

/*
 * Checks how ownership of custom items is recorded in the store: when a record appears, what an
 * unlock writes and what is left of damaged text. The tests share the single UserCustomLoader
 * instance, so each starts by installing the catalogue and loading the loader again from the
 * store. They then compare the loader's records in memory with the raw text stored under its key.
 */
#include "userdata/UserCustomLoader.h"
#include "../catalog/CatalogFixture.h"
#include "StoreFixture.h"

namespace {

constexpr const char* kKey = UserCustomLoader::USER_CUSTOM_ITEM_STATE_IDX;

class UserCustomLoaderTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        catalog_fixture::Install();
        // The loader is a singleton that outlives a test, so loading replaces whatever records the
        // previous test left in it.
        owned().LoadUserCustomItemState();
    }
    UserCustomLoader& owned() { return UserCustomLoader::Instance(); }
    // nth counts matching keys only, since it is decremented only after the key has matched. With
    // "hair_01" and 1, the first match lowers it to 0 and the second is returned. An unknown key
    // fails the test and yields the first catalogue item, as a reference has to be returned.
    const CustomItemData& Item(CustomPartsType t, const char* key, int nth = 0) {
        for (const CustomItemData* item : CustomLoader::Instance().GetCustomItemDatas(t))
            if (item->key == key && nth-- == 0)
                return *item;
        ADD_FAILURE() << key;
        return *CustomLoader::Instance().GetCustomItemDatas().front();
    }
};

TEST_F(UserCustomLoaderTest, FreeItemsNeedNoRecord) {
    EXPECT_TRUE(owned().CheckOwn(Item(CustomPartsType::top, "top_01")));
    EXPECT_TRUE(owned().GetUserCustomItemStates().empty());
    EXPECT_FALSE(store().HasKey(kKey));
}

TEST_F(UserCustomLoaderTest, AnUnlockIsStoredAtOnceAndSharedByKey) {
    const CustomItemData& adHair = Item(CustomPartsType::hair, "hair_02");
    // the first check stores a locked record
    EXPECT_FALSE(owned().CheckOwn(adHair));
    EXPECT_EQ(Stored(kKey), R"([{"key":"hair_02","own":false,"partsType":"hair"}])");
    // the reward is committed before the call returns
    owned().AddCustomItem(adHair);
    EXPECT_EQ(Stored(kKey), R"([{"key":"hair_02","own":true,"partsType":"hair"}])");
    owned().AddCustomItem(adHair);
    EXPECT_EQ(owned().GetUserCustomItemStates().size(), 1u);
    // after a restart it is still owned
    owned().LoadUserCustomItemState();
    EXPECT_TRUE(owned().CheckOwn(adHair));
    // the second "hair_01" (an ad item) shares the free default's key: one record
    const CustomItemData& adDuplicate = Item(CustomPartsType::hair, "hair_01", 1);
    owned().AddCustomItem(adDuplicate);
    const CustomItemData& nobleTop = Item(CustomPartsType::top, "noble_top");
    EXPECT_FALSE(owned().CheckOwn(nobleTop));
    // The records are hair_02, hair_01 and noble_top; the last was added by the failed check
    // alone.
    EXPECT_EQ(owned().GetUserCustomItemStates().size(), 3u);
}

TEST_F(UserCustomLoaderTest, DamagedOwnershipIsKeptAndTheRestIsRead) {
    const struct {
        const char* name;
        const char* text;
        // Records left after loading: an unknown part type or a non-object loses its entry, while
        // a key or "own" of the wrong type still leaves one.
        size_t records;
    } cases[] = {
        {"not JSON", "[{\"key\":", 0},
        {"unknown part type",
         R"([{"key":"a","own":true,"partsType":"Hat"},{"key":"b","own":true,"partsType":"hair"}])",
         1},
        {"wrong types", R"([{"key":1,"own":"yes","partsType":"hair"}])", 1},
        {"not objects", R"([[], "x", {"key":"b","own":true,"partsType":"top"}])", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a copy from the previous case could stand in for the one this pass must
        // make.
        store().DeleteKey("USER_CUSTOM_ITEM_STATE_IDX_BAK1");
        store().SetStr(kKey, c.text);
        ClearLog();
        owned().LoadUserCustomItemState();
        EXPECT_EQ(owned().GetUserCustomItemStates().size(), c.records);
        EXPECT_EQ(Stored("USER_CUSTOM_ITEM_STATE_IDX_BAK1"), c.text);
        EXPECT_TRUE(LoggedError("'USER_CUSTOM_ITEM_STATE_IDX'"));
        // the first check afterwards may write: the copy is already kept
        owned().CheckOwn(Item(CustomPartsType::hair, "hair_02"));
        EXPECT_TRUE(IsJsonList(Stored(kKey)));
    }
}

} // namespace

#include "../catalog/CatalogFixture.h"
#include "StoreFixture.h"
#include "catalog/LocalLoader.h"
#include "userdata/UserCustomLoader.h"

namespace {

// Ownership as the player keeps it across runs: the store is closed and
// opened again from its file between the unlock and the check, so nothing
// is answered from memory.
class UserCustomOwnershipTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // "star" is an ad item both as a hair style and as a top
        CustomSetting custom;
        custom.LoadData(catalog_fixture::kPartsInfo, R"([
  {"key": "hair_01", "menuCategory": "hair", "partsType": "hair", "isDefault": true, "isReset": false, "order": 0, "currency": "none"},
  {"key": "star", "menuCategory": "hair", "partsType": "hair", "isDefault": false, "isReset": false, "order": 1, "currency": "ad"},
  {"key": "star", "menuCategory": "top", "partsType": "top", "isDefault": false, "isReset": false, "order": 0, "currency": "ad"},
  {"key": "moon", "menuCategory": "top", "partsType": "top", "isDefault": false, "isReset": false, "order": 1, "currency": "ad"}
])");
        CustomLoader::Instance().SetCustomSetting(std::move(custom));
        owned().LoadUserCustomItemState();
    }
    static UserCustomLoader& owned() { return UserCustomLoader::Instance(); }
    static const CustomItemData& Item(CustomPartsType type, const char* key) {
        const CustomItemData* item = CustomLoader::Instance().GetCustomItemData(type, key);
        EXPECT_NE(item, nullptr) << key;
        return *item;
    }
    // The game quits and starts again on the same data folder.
    static void Restart() {
        LocalLoader::Instance().Reload();
        owned().LoadUserCustomItemState();
    }
};

TEST_F(UserCustomOwnershipTest, AnUnlockSurvivesReopeningTheStoreAndCoversTheSameKeyEverywhere) {
    const CustomItemData& starHair = Item(CustomPartsType::hair, "star");
    const CustomItemData& starTop = Item(CustomPartsType::top, "star");
    const CustomItemData& moon = Item(CustomPartsType::top, "moon");
    EXPECT_FALSE(owned().CheckOwn(starHair));
    EXPECT_FALSE(owned().CheckOwn(starTop));
    // the player watches the ad for the star hair
    owned().AddCustomItem(starHair);
    Restart();
    // after the restart both stars are the player's, the moon still is not
    EXPECT_TRUE(owned().CheckOwn(starHair));
    EXPECT_TRUE(owned().CheckOwn(starTop));
    EXPECT_FALSE(owned().CheckOwn(moon));
    // one record for the shared key, and it was read from the file
    size_t stars = 0;
    for (const auto& record : owned().GetUserCustomItemStates())
        if (record.key == "star")
            ++stars;
    EXPECT_EQ(stars, 1u);
    // unlocking the top star again changes nothing, also after another restart
    owned().AddCustomItem(starTop);
    Restart();
    EXPECT_TRUE(owned().CheckOwn(starTop));
    EXPECT_FALSE(owned().CheckOwn(moon));
}

} // namespace

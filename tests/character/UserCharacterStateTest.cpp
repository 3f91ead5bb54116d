/*
 * Checks how a doll's record of worn items and colours, held as one entry per part type, is made,
 * changed and copied. Items come from the catalogue that SetUp installs, and a test wears or
 * removes them through the static functions of UserCharacterState. Two accessors behave
 * differently: GetUserCustomCharacterState makes a missing entry and fills in its default, while
 * GetUserCharacterCustomItemState just looks and returns null. Keys goes through the first, so
 * reading a part's keys can itself add an entry, which matters wherever a test counts entries.
 */
#include "character/UserCharacterState.h"
#include "../catalog/CatalogFixture.h"
#include "catalog/CustomLoader.h"
#include "support/EngineTest.h"

namespace {

class UserCharacterStateTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        catalog_fixture::Install();
    }
    // The key has to be in the installed catalogue, because the result is a reference taken from
    // the loader's pointer.
    const CustomItemData& Item(CustomPartsType type, const char* key) {
        const CustomItemData* item = CustomLoader::Instance().GetCustomItemData(type, key);
        EXPECT_NE(item, nullptr) << key;
        return *item;
    }
    std::vector<std::string> Keys(UserCharacterState& doll, CustomPartsType type) {
        return doll.GetUserCustomCharacterState(type).keys;
    }
    using Keys_t = std::vector<std::string>;
};

TEST_F(UserCharacterStateTest, RecordsAreMadeOnFirstAccessWithTheDefault) {
    UserCharacterState doll;
    // Has to come before the creating accessor below, which would leave an entry to be found here.
    EXPECT_EQ(doll.GetUserCharacterCustomItemState(CustomPartsType::eye), nullptr);
    UserCharacterCustomItemState& eye = doll.GetUserCustomCharacterState(CustomPartsType::eye);
    EXPECT_EQ(eye.keys, Keys_t{"eye_01"});
    EXPECT_EQ(eye.color, engine::Color::White());
    // asked again: the same record
    EXPECT_EQ(&doll.GetUserCustomCharacterState(CustomPartsType::eye), &eye);
    // a part type without a default starts empty
    EXPECT_TRUE(Keys(doll, CustomPartsType::top).empty());
    // Eye and top: the Keys call just above made the empty top entry, while the null lookup at the
    // start added nothing.
    EXPECT_EQ(doll.userCharacterCustomItemStates.size(), 2u);
}

TEST_F(UserCharacterStateTest, WearRulesForSingleAndMultiItemParts) {
    UserCharacterState doll;
    // a second top replaces the first
    UserCharacterState::WearItem(doll, Item(CustomPartsType::top, "top_01"));
    UserCharacterState::WearItem(doll, Item(CustomPartsType::top, "top_02"));
    EXPECT_EQ(Keys(doll, CustomPartsType::top), Keys_t{"top_02"});
    // accessories pile up in wearing order, without repeats
    const CustomItemData& a1 = Item(CustomPartsType::on_body_accessory, "acc_01");
    const CustomItemData& a2 = Item(CustomPartsType::on_body_accessory, "acc_02");
    UserCharacterState::WearItem(doll, a1);
    UserCharacterState::WearItem(doll, a2);
    UserCharacterState::WearItem(doll, a1);
    // Wearing acc_01 a second time neither adds it again nor moves it to the end.
    EXPECT_EQ(Keys(doll, CustomPartsType::on_body_accessory), (Keys_t{"acc_01", "acc_02"}));
    // taking one off keeps the other's order; an item not worn changes nothing
    UserCharacterState::RemoveItem(doll, a1);
    EXPECT_EQ(Keys(doll, CustomPartsType::on_body_accessory), Keys_t{"acc_02"});
    UserCharacterState::RemoveItem(doll, a1);
    EXPECT_EQ(Keys(doll, CustomPartsType::on_body_accessory), Keys_t{"acc_02"});
    // removing a single item leaves the part empty until it is drawn
    UserCharacterState::RemoveItem(doll, Item(CustomPartsType::top, "top_02"));
    EXPECT_TRUE(Keys(doll, CustomPartsType::top).empty());
}

TEST_F(UserCharacterStateTest, ClearingAPartType) {
    const struct {
        const char* name;
        CustomPartsType type;
        bool reset; // ResetParts, else RemoveItem(type)
        Keys_t expected;
    } cases[] = {
        {"reset accessory", CustomPartsType::on_body_accessory, true, {}},
        {"reset hair", CustomPartsType::hair, true, {"hair_01"}},
        {"reset top (no default)", CustomPartsType::top, true, {}},
        {"remove hair", CustomPartsType::hair, false, {"hair_01"}},
        {"remove accessory (default ignored)", CustomPartsType::on_body_accessory, false, {}},
    };
    // Each case starts from a new doll, so nothing cleared in one case carries over to the next.
    for (const auto& c : cases) {
        UserCharacterState doll;
        // hair_02 is not the default, so finding hair_01 afterwards shows that the clearing took
        // effect.
        UserCharacterState::WearItem(doll, Item(CustomPartsType::hair, "hair_02"));
        UserCharacterState::WearItem(doll, Item(CustomPartsType::top, "top_01"));
        UserCharacterState::WearItem(doll, Item(CustomPartsType::on_body_accessory, "acc_01"));
        if (c.reset)
            UserCharacterState::ResetParts(doll, c.type);
        else
            UserCharacterState::RemoveItem(doll, c.type);
        // Keys refills a missing entry with its default, so this holds whether the clearing
        // dropped the entry or reset it in place.
        EXPECT_EQ(Keys(doll, c.type), c.expected) << c.name;
    }
}

TEST_F(UserCharacterStateTest, CheckWearAndColours) {
    UserCharacterState doll;
    // a doll without a hair record makes one, so the default reports as worn
    EXPECT_TRUE(UserCharacterState::CheckWearItem(doll, CustomPartsType::hair, "hair_01"));
    // The plain lookup makes nothing, so a non-null result means CheckWearItem itself created the
    // entry.
    EXPECT_NE(doll.GetUserCharacterCustomItemState(CustomPartsType::hair), nullptr);
    // Keys are compared with case: "Hair_01" is not "hair_01".
    EXPECT_FALSE(UserCharacterState::CheckWearItem(doll, CustomPartsType::hair, "Hair_01"));
    UserCharacterState::ChangeColor(doll, CustomPartsType::hair, {0.1f, 0.2f, 0.3f, 0.4f});
    EXPECT_EQ(doll.GetUserCustomCharacterState(CustomPartsType::hair).color,
              engine::Color(0.1f, 0.2f, 0.3f, 0.4f));
}

TEST_F(UserCharacterStateTest, CopyingADollKeepsRecordsTheSourceLacks) {
    UserCharacterState source;
    source.idx = 4;
    source.name = "Mina";
    // The accessor first makes the entry with its default, then the assignment replaces the keys;
    // the next line reaches the same entry to set its colour.
    source.GetUserCustomCharacterState(CustomPartsType::hair).keys = {"hair_02"};
    source.GetUserCustomCharacterState(CustomPartsType::hair).color = {1, 0, 0, 1};

    UserCharacterState target;
    // Gives the target a default hair entry beforehand, so the copy has to overwrite an existing
    // entry as well as leave the wing alone.
    target.GetUserCustomCharacterState(CustomPartsType::hair);
    target.AddUserCustomCharacterState({CustomPartsType::wing, {"wing_01"}, {0, 1, 0, 1}});
    target.SetUserCharacterState(source);
    EXPECT_EQ(target.idx, 4);
    EXPECT_EQ(target.name, "Mina");
    EXPECT_EQ(Keys(target, CustomPartsType::hair), Keys_t{"hair_02"});
    EXPECT_EQ(target.GetUserCustomCharacterState(CustomPartsType::hair).color,
              engine::Color(1, 0, 0, 1));
    EXPECT_EQ(Keys(target, CustomPartsType::wing), Keys_t{"wing_01"});
    // Hair and wing: the source's hair went into the entry already there instead of being added as
    // a second one.
    EXPECT_EQ(target.userCharacterCustomItemStates.size(), 2u);
}

} // namespace

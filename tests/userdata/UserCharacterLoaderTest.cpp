#include "userdata/UserCharacterLoader.h"
#include "../catalog/CatalogFixture.h"
#include "StoreFixture.h"
#include "catalog/StoredList.h"
#include "engine/core/Database.h"

#include "userdata/UserStudioLoader.h"
#include <sqlite3.h>

namespace {

constexpr const char* kDolls = UserCharacterLoader::USER_CHARACTER_STATE_IDX;
constexpr const char* kStudio = UserStudioLoader::USER_STUDIO_OBJECT_DATA_IDX;

class UserCharacterLoaderTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        catalog_fixture::Install();
        Reload();
    }
    // A restart: both loaders read the store again.
    void Reload() {
        UserStudioLoader::Instance().Load();
        UserCharacterLoader::Instance().LoadCharState();
    }
    UserCharacterLoader& dolls() { return UserCharacterLoader::Instance(); }
    std::string DollRef(int idx) {
        return R"({"key":"","type":"character","pos_x":0,"pos_y":0,"rot_x":0,"rot_y":0,"rot_z":0,"scale_x":1,"scale_y":1,"siblingIndex":0,"addInfo":")" +
               std::to_string(idx) + "\"}";
    }
    std::vector<std::string> StudioRefs() {
        std::vector<std::string> out;
        for (auto* r :
             UserStudioLoader::Instance().GetStudioObjectDatas(StudioObjectType::character))
            out.push_back(r->addInfo.value_or("-"));
        return out;
    }
    std::shared_ptr<UserCharacterState> NewDoll(const char* name) {
        auto doll = std::make_shared<UserCharacterState>();
        doll->idx = static_cast<int>(dolls().GetUserCharacterStates().size());
        doll->name = name;
        return doll;
    }
    using Refs = std::vector<std::string>;
};

TEST_F(UserCharacterLoaderTest, TheStoredFormIsCompactAndReadsBack) {
    // two dolls without records
    dolls().AddUserCharState(NewDoll(""));
    dolls().AddUserCharState(NewDoll(""));
    EXPECT_EQ(Stored(kDolls), R"([{"idx":0,"name":"","userCharacterCustomItemStates":[]},)"
                              R"({"idx":1,"name":"","userCharacterCustomItemStates":[]}])");
    // a name with quotes and a dyed part survive a restart
    UserCharacterState& doll = *dolls().GetUserCharacterStates()[1];
    UserCharacterState::ChangeColor(doll, CustomPartsType::hair, {1, 0.25f, 0, 1});
    UserCharacterState::WearItem(doll, *CustomLoader::Instance().GetCustomItemData(
                                           CustomPartsType::on_body_accessory, "acc_02"));
    // a key the catalogue does not know is kept as it is
    doll.GetUserCustomCharacterState(CustomPartsType::wing).keys = {"no_such_wing"};
    dolls().ChangeName(doll, "Mi \"Na\" \\ \n 한");
    EXPECT_NE(Stored(kDolls).find("\"color\":\"FF4000FF\""), std::string::npos);
    Reload();
    ASSERT_EQ(dolls().GetUserCharacterStates().size(), 2u);
    UserCharacterState* back = dolls().GetUserCharacterState(1);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->name, "Mi \"Na\" \\ \n 한");
    const auto* hair = back->GetUserCharacterCustomItemState(CustomPartsType::hair);
    ASSERT_NE(hair, nullptr);
    EXPECT_NEAR(hair->color.g, 0.25098f, 1e-5);
    EXPECT_EQ(hair->keys, std::vector<std::string>{"hair_01"});
    EXPECT_EQ(back->GetUserCharacterCustomItemState(CustomPartsType::on_body_accessory)->keys,
              std::vector<std::string>{"acc_02"});
    EXPECT_EQ(back->GetUserCharacterCustomItemState(CustomPartsType::wing)->keys,
              std::vector<std::string>{"no_such_wing"});
    EXPECT_FALSE(store().HasKey("USER_CHARACTER_STATE_IDX_BAK1"));
}

TEST_F(UserCharacterLoaderTest, AddingGivesTheSlotOfThePosition) {
    dolls().AddUserCharState(NewDoll("a"));
    // a doll carrying a stale slot number is appended with its position
    auto stale = NewDoll("b");
    stale->idx = 7;
    dolls().AddUserCharState(stale);
    EXPECT_EQ(stale->idx, 1);
    EXPECT_EQ(dolls().GetUserCharacterState(1), stale.get());
    // a doll whose slot is taken adds nothing but still writes
    store().SetStr(kDolls, "");
    auto clash = NewDoll("c");
    clash->idx = 0;
    dolls().AddUserCharState(clash);
    EXPECT_EQ(dolls().GetUserCharacterStates().size(), 2u);
    EXPECT_TRUE(IsJsonList(Stored(kDolls)));
}

TEST_F(UserCharacterLoaderTest, LoadingRenumbersAndMovesStudioReferences) {
    // slots 0, 5, 9 were stored, with studio objects showing 0, 5, 9 and a
    // doll 3 that no longer exists
    store().SetStr(kDolls, R"([{"idx":0,"name":"a","userCharacterCustomItemStates":[]},)"
                           R"({"idx":5,"name":"b","userCharacterCustomItemStates":[]},)"
                           R"({"idx":9,"name":"c","userCharacterCustomItemStates":[]}])");
    store().SetStr(kStudio,
                   "[" + DollRef(9) + "," + DollRef(0) + "," + DollRef(5) + "," + DollRef(3) + "]");
    Reload();
    ASSERT_EQ(dolls().GetUserCharacterStates().size(), 3u);
    EXPECT_EQ(dolls().GetUserCharacterState(2)->name, "c");
    EXPECT_EQ(StudioRefs(), (Refs{"2", "0", "1"}));
    // both lists were written back, and the old composition is kept
    EXPECT_NE(Stored(kDolls).find(R"({"idx":2,"name":"c")"), std::string::npos);
    Reload();
    EXPECT_EQ(StudioRefs(), (Refs{"2", "0", "1"}));
    EXPECT_NE(Stored("USER_STUDIO_OBJECT_DATA_IDX_BAK1").find("\"addInfo\":\"3\""),
              std::string::npos);
}

TEST_F(UserCharacterLoaderTest, DeletingRenumbersTheRestAndTheirReferences) {
    for (const char* n : {"a", "b", "c", "d"})
        dolls().AddUserCharState(NewDoll(n));
    store().SetStr(kStudio,
                   "[" + DollRef(0) + "," + DollRef(1) + "," + DollRef(2) + "," + DollRef(3) + "]");
    Reload();
    // the doll list deletes slot 1: its objects first, then the doll
    UserStudioLoader::Instance().RemoveChar(1);
    dolls().RemoveUserCharState(dolls().GetUserCharacterState(1));
    EXPECT_EQ(StudioRefs(), (Refs{"0", "1", "2"}));
    EXPECT_EQ(dolls().GetUserCharacterState(1)->name, "c");
    EXPECT_EQ(dolls().GetUserCharacterState(2)->name, "d");
    Reload();
    EXPECT_EQ(StudioRefs(), (Refs{"0", "1", "2"}));
    EXPECT_EQ(dolls().GetUserCharacterStates().size(), 3u);
    // a doll that is not in the list is left alone
    UserCharacterState stranger;
    dolls().RemoveUserCharState(&stranger);
    EXPECT_EQ(dolls().GetUserCharacterStates().size(), 3u);
}

TEST_F(UserCharacterLoaderTest, ADeletionThatFailsHalfWayLeavesBothListsInStep) {
    for (const char* n : {"a", "b", "c"})
        dolls().AddUserCharState(NewDoll(n));
    store().SetStr(kStudio, "[" + DollRef(0) + "," + DollRef(1) + "," + DollRef(2) + "]");
    Reload();
    // the doll list's write fails after the composition's was made
    ASSERT_EQ(sqlite3_exec(engine::Database::Main().handle(),
                           "CREATE TEMP TRIGGER fail_dolls BEFORE INSERT ON local_store WHEN "
                           "NEW.key = 'USER_CHARACTER_STATE_IDX' BEGIN SELECT RAISE(ABORT, "
                           "'killed'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    UserStudioLoader::Instance().RemoveChar(0);
    dolls().RemoveUserCharState(dolls().GetUserCharacterState(0));
    // after a restart neither list changed: three dolls, references 0, 1, 2
    engine::Database::CloseMain();
    store().Reload();
    Reload();
    EXPECT_EQ(dolls().GetUserCharacterStates().size(), 3u);
    EXPECT_EQ(StudioRefs(), (Refs{"0", "1", "2"}));
}

TEST_F(UserCharacterLoaderTest, DamagedStoredDollsAreKeptAndTheRestIsRead) {
    const char* goodDoll =
        R"({"idx":0,"name":"ok","userCharacterCustomItemStates":[{"partsType":"hair","keys":[{"key":"hair_02"}],"color":"FF0000FF"}]})";
    const struct {
        const char* name;
        std::string text;
        size_t dolls;
    } cases[] = {
        {"not JSON", "{", 0},
        {"truncated", std::string("[") + goodDoll + ",{\"idx\":1,\"na", 0},
        {"not a list", R"({"idx":0})", 0},
        {"an element that is not an object", std::string("[1,") + goodDoll + "]", 1},
        {"unknown part type",
         R"([{"idx":0,"name":"x","userCharacterCustomItemStates":[{"partsType":"Hair","keys":[],"color":"FFFFFFFF"},{"partsType":"hair","keys":[{"key":"hair_02"}],"color":"FF0000FF"}]}])",
         1},
        {"count is not a part type",
         R"([{"idx":0,"name":"x","userCharacterCustomItemStates":[{"partsType":"count","keys":[],"color":"FFFFFFFF"}]}])",
         1},
        {"wrong value types", R"([{"idx":"zero","name":5,"userCharacterCustomItemStates":{}}])", 1},
        {"huge and negative slots",
         R"([{"idx":1e20,"name":"a","userCharacterCustomItemStates":[]},{"idx":-4,"name":"b","userCharacterCustomItemStates":[]}])",
         2},
        {"duplicate slots", std::string("[") + goodDoll + "," + goodDoll + "]", 2},
        {"bad colour",
         R"([{"idx":0,"name":"x","userCharacterCustomItemStates":[{"partsType":"hair","keys":[{"key":"hair_02"}],"color":"nothex"}]}])",
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store().DeleteKey("USER_CHARACTER_STATE_IDX_BAK1");
        store().SetStr(kDolls, c.text);
        ClearLog();
        Reload();
        EXPECT_EQ(dolls().GetUserCharacterStates().size(), c.dolls);
        for (size_t i = 0; i < dolls().GetUserCharacterStates().size(); ++i)
            EXPECT_EQ(dolls().GetUserCharacterStates()[i]->idx, static_cast<int>(i));
        bool clean = std::string(c.name) == "duplicate slots";
        if (!clean) {
            // the original text is kept before anything writes over it
            EXPECT_EQ(Stored("USER_CHARACTER_STATE_IDX_BAK1"), c.text);
            EXPECT_TRUE(LoggedError("'USER_CHARACTER_STATE_IDX'"));
        }
        EXPECT_TRUE(IsJsonList(Stored(kDolls)));
    }
}

TEST_F(UserCharacterLoaderTest, ADamagedListIsNeverWrittenOverWithoutACopy) {
    store().SetStr(kDolls, "[{\"idx\":0,");
    Reload();
    // the player saves a new doll: the damaged text survives under its backup
    dolls().AddUserCharState(NewDoll("new"));
    EXPECT_EQ(Stored("USER_CHARACTER_STATE_IDX_BAK1"), "[{\"idx\":0,");
    // a second damaged load takes the next backup key
    store().SetStr(kDolls, "garbage");
    Reload();
    EXPECT_EQ(Stored("USER_CHARACTER_STATE_IDX_BAK2"), "garbage");
    EXPECT_EQ(Stored("USER_CHARACTER_STATE_IDX_BAK1"), "[{\"idx\":0,");
}

// While the list is recovered from damage, the dolls read keep their slots
// and the placements of the missing ones keep theirs: a new doll (one or a
// batch) takes a slot that neither uses, a deletion moves no other doll, and
// only the next load that reads the list whole renumbers (keeping the old
// composition under its backup key).
TEST_F(UserCharacterLoaderTest, ARecoveredListKeepsItsSlotsAndNewDollsAvoidWaitingPlacements) {
    auto doll = [](int idx, const char* name) {
        return R"({"idx":)" + std::to_string(idx) + R"(,"name":")" + name +
               R"(","userCharacterCustomItemStates":[]})";
    };
    const struct {
        const char* name;
        std::string dolls;
        std::vector<int> refs;  // the composition's doll placements
        Refs readSlots;         // the slots of the dolls read, in list order
        std::vector<int> added; // two new dolls, one by one, then a batch of two
    } cases[] = {
        {"unreadable text", "[{\"idx\":0,", {0, 1}, {}, {2, 3, 4, 5}},
        {"a doll in the middle left out",
         "[" + doll(0, "a") + ",1," + doll(2, "c") + "]",
         {0, 1, 2},
         {"0", "2"},
         {3, 4, 5, 6}},
        {"the last doll left out",
         "[" + doll(0, "a") + "," + doll(1, "b") + ",[]]",
         {2, 0, 7},
         {"0", "1"},
         {3, 4, 5, 6}},
        {"a doll read twice and one with a bad number",
         "[" + doll(3, "a") + "," + doll(3, "b") + "," + doll(-2, "c") + ",7]",
         {3, 0},
         {"3", "1", "2"},
         {4, 5, 6, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store().DeleteKey("USER_CHARACTER_STATE_IDX_BAK1");
        store().DeleteKey("USER_STUDIO_OBJECT_DATA_IDX_BAK1");
        std::string refs = "[";
        for (size_t i = 0; i < c.refs.size(); ++i)
            refs += (i ? "," : "") + DollRef(c.refs[i]);
        store().SetStr(kStudio, refs + "]");
        store().SetStr(kDolls, c.dolls);
        Reload();
        ASSERT_TRUE(dolls().LoadFailed());
        Refs read;
        for (const auto& d : dolls().GetUserCharacterStates())
            read.push_back(std::to_string(d->idx));
        EXPECT_EQ(read, c.readSlots);
        // every placement is kept as it was
        EXPECT_EQ(UserStudioLoader::Instance().GetUserStudioObjectDatas().size(), c.refs.size());

        // a new doll starts on the slot the editor is given
        auto fresh = [&](const char* n) {
            auto d = NewDoll(n);
            d->idx = dolls().NewDollSlot();
            return d;
        };
        std::vector<int> added;
        for (const char* n : {"n1", "n2"}) {
            auto d = fresh(n);
            ASSERT_TRUE(dolls().AddUserCharState(d));
            added.push_back(d->idx);
        }
        std::vector<std::shared_ptr<UserCharacterState>> batch{fresh("n3"), fresh("n4")};
        ASSERT_TRUE(dolls().AddUserCharStates(batch));
        for (const auto& d : batch)
            added.push_back(d->idx);
        EXPECT_EQ(added, c.added);

        // deleting the first new doll moves nobody: the second keeps its
        // slot and its placement
        const int second = added[1];
        UserStudioLoader::Instance().GetUserStudioObjectDatas().push_back(
            UserStudioLoader::ParseObjectDatas("[" + DollRef(second) + "]", nullptr)[0]);
        UserStudioLoader::Instance().RemoveChar(added[0]);
        ASSERT_TRUE(dolls().RemoveUserCharState(dolls().GetUserCharacterState(added[0])));
        ASSERT_NE(dolls().GetUserCharacterState(second), nullptr);
        EXPECT_EQ(dolls().GetUserCharacterState(second)->name, "n2");
        EXPECT_EQ(StudioRefs().back(), std::to_string(second));
        // the damaged text is kept whole
        EXPECT_EQ(Stored("USER_CHARACTER_STATE_IDX_BAK1"), c.dolls);

        // the next start reads the saved list whole and renumbers: the
        // second new doll's placement follows it, and the placements that
        // waited for the lost dolls stay in the composition's copy
        Reload();
        EXPECT_FALSE(dolls().LoadFailed());
        const size_t saved = c.readSlots.size() + 3;
        ASSERT_EQ(dolls().GetUserCharacterStates().size(), saved);
        for (size_t i = 0; i < saved; ++i)
            EXPECT_EQ(dolls().GetUserCharacterStates()[i]->idx, static_cast<int>(i));
        const int moved = static_cast<int>(c.readSlots.size());
        EXPECT_EQ(dolls().GetUserCharacterState(moved)->name, "n2");
        EXPECT_EQ(StudioRefs().back(), std::to_string(moved));
        EXPECT_TRUE(store().HasKey("USER_STUDIO_OBJECT_DATA_IDX_BAK1"));
    }
}

} // namespace

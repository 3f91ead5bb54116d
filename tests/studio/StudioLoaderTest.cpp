/*
 * Checks how a JSON catalogue becomes ordered lists, defaults and key lookups, how bad entries are
 * refused, and that the built asset reads back the same. The fixture installs a six-item catalogue
 * into the StudioLoader singleton before each test, and a test may install another over it. The
 * last two tests parse StudioSetting objects of their own and leave the installed catalogue alone.
 */
#include "StudioFixture.h"
#include "catalog/JsonReader.h"
#include "support/EngineTest.h"
#include "userdata/UserStudioObjectData.h"

namespace {

class StudioLoaderTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        studio_fixture::Install();
    }
    StudioLoader& loader() { return StudioLoader::Instance(); }
    std::vector<std::string> Keys(const std::vector<StudioItemData*>& list) {
        std::vector<std::string> out;
        for (auto* i : list)
            out.push_back(i->key);
        return out;
    }
    using Keys_t = std::vector<std::string>;
};

TEST_F(StudioLoaderTest, ListsAreInListingOrder) {
    std::vector<std::string> all;
    for (const auto& i : loader().GetStudioItemDatas())
        all.push_back(i->key);
    // equal orders keep the document's order
    EXPECT_EQ(all, (Keys_t{"lu_1", "bg_a", "bg_b", "sp_1", "st_2", "st_1"}));
    EXPECT_EQ(Keys(loader().GetStudioItemDatas(StudioMenuCategory::bg)), (Keys_t{"bg_a", "bg_b"}));
    // a collection sticker is listed under its tab and is a sticker on the stage
    EXPECT_EQ(Keys(loader().GetStudioItemDatas(StudioMenuCategory::lumio)), Keys_t{"lu_1"});
    EXPECT_EQ(Keys(loader().GetStudioItemDatas(StudioObjectType::sticker)),
              (Keys_t{"lu_1", "st_2", "st_1"}));
    // Neither count nor -1 is a tab; both must give an empty list instead of an index out of
    // range.
    EXPECT_TRUE(loader().GetStudioItemDatas(StudioMenuCategory::count).empty());
    EXPECT_TRUE(loader().GetStudioItemDatas(static_cast<StudioMenuCategory>(-1)).empty());
}

// The lookup by type returns a reference to one shared list that the next such call refills: first
// was asked for backgrounds but now reads sp_1. Copy what is needed before calling again.
TEST_F(StudioLoaderTest, TheTypeListIsAScratchList) {
    const auto& first = loader().GetStudioItemDatas(StudioObjectType::bg);
    loader().GetStudioItemDatas(StudioObjectType::speechbubble);
    EXPECT_EQ(Keys(first), Keys_t{"sp_1"});
}

TEST_F(StudioLoaderTest, DefaultsAndKeyLookups) {
    EXPECT_EQ(loader().GetDefaultData(StudioObjectType::bg)->key, "bg_a");
    EXPECT_EQ(loader().GetDefaultData(StudioObjectType::speechbubble), nullptr);
    UserStudioObjectData record;
    record.key = "st_1";
    EXPECT_EQ(loader().GetStudioItemData(record.key)->key, "st_1");
    // Keys are matched case by case, so a capitalised one finds nothing.
    record.key = "ST_1";
    EXPECT_EQ(loader().GetStudioItemData(record.key), nullptr);
    // no default background: none, though backgrounds exist
    studio_fixture::Install(
        R"([{"key": "bg", "menuCategory": "bg", "type": "bg", "isDefault": false, "currency": "none", "order": 0}])");
    EXPECT_EQ(loader().GetDefaultData(StudioObjectType::bg), nullptr);
    EXPECT_EQ(loader().GetStudioItemDatas(StudioObjectType::bg).size(), 1u);
}

// The error message must contain the given reason. The last case has a valid sticker but no
// background at all; a catalogue whose only background is not the default is accepted, as the test
// above installs one.
TEST_F(StudioLoaderTest, BrokenDocumentsStopTheBuild) {
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {R"([{"key":"a","menuCategory":"Bg","type":"bg","isDefault":true,"currency":"none","order":0}])",
         "\"Bg\""},
        {R"([{"key":"a","menuCategory":"count","type":"bg","isDefault":true,"currency":"none","order":0}])",
         "not a tab"},
        {R"([{"key":"a","menuCategory":"bg","type":"count","isDefault":true,"currency":"none","order":0}])",
         "not an object kind"},
        {R"([{"key":"a","menuCategory":"bg","type":"bg","isDefault":true,"currency":"coin","order":0}])",
         "\"coin\""},
        {R"([{"key":"a","menuCategory":"bg","type":"bg","currency":"none","order":0}])",
         "all six members"},
        {R"([{"key":"a","menuCategory":"sticker","type":"sticker","isDefault":true,"currency":"none","order":0}])",
         "type bg"},
    };
    for (auto c : cases) {
        StudioSetting s;
        try {
            s.LoadData(c.text);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const JsonReadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

TEST_F(StudioLoaderTest, TheBuiltAssetReadsBackTheSame) {
    StudioSetting s;
    s.LoadData(studio_fixture::kItems);
    // The predicate accepts a single path, the one bg_a's sprite is bound to. In the list read
    // back, lu_1 with order 0 is at index 0 and bg_a with order 1 at index 1.
    s.BindPictures([](const std::string& p) { return p == "art/Studio/bg/bg_a"; });
    StudioSetting back = StudioSetting::FromAssetJson(s.ToAssetJson());
    ASSERT_EQ(back.studioItemDatas.size(), 6u);
    EXPECT_EQ(back.studioItemDatas[1]->key, "bg_a");
    EXPECT_EQ(back.studioItemDatas[1]->sprite, "art/Studio/bg/bg_a");
    EXPECT_EQ(back.studioItemDatas[1]->thum, "");
    EXPECT_EQ(back.studioItemDatas[0]->currency, Currency::ad);
}

} // namespace

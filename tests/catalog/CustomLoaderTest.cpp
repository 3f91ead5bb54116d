/*
 * Checks how the dress-up catalogue is parsed, grouped, searched and written back. The lookup
 * tests go through the shared loader, filled anew before each test, while the parsing tests build
 * a setting of their own from short JSON texts. Two kinds of bad input are told apart: a wrong
 * name or broken document throws and stops the load, whereas a missing or malformed number is
 * logged and read as zero.
 */
#include "CatalogFixture.h"
#include "catalog/JsonReader.h"
#include "support/EngineTest.h"

namespace {

class CustomLoaderTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        catalog_fixture::Install();
    }
    CustomLoader& loader() { return CustomLoader::Instance(); }
};

// Hair has a value in each field that differs from the defaults, so it shows that the members are
// really read. The eye and top records cover framing texts that are absent or empty.
TEST_F(CustomLoaderTest, PartsInfosReadEveryMember) {
    const CustomPartsInfo* hair = loader().GetCustomPartsInfo(CustomPartsType::hair);
    ASSERT_NE(hair, nullptr);
    EXPECT_EQ(hair->orderLayer, 60);
    EXPECT_EQ(hair->addSpriteOrder, 1);
    EXPECT_EQ(hair->subSpriteSuffix, "_shine");
    EXPECT_FLOAT_EQ(hair->thum_scale.x, 1.2f);
    EXPECT_FLOAT_EQ(hair->thum_scale.y, 0.8f);
    EXPECT_FLOAT_EQ(hair->thum_pos.x, -3.5f);
    EXPECT_FLOAT_EQ(hair->thum_pos.y, 7.0f);
    // absent or empty framing texts give a zero scale
    const CustomPartsInfo* eye = loader().GetCustomPartsInfo(CustomPartsType::eye);
    EXPECT_EQ(eye->thum_scale, engine::Vector2(0, 0));
    EXPECT_EQ(loader().GetCustomPartsInfo(CustomPartsType::top)->thum_scale, engine::Vector2(0, 0));
    EXPECT_TRUE(loader().GetCustomPartsInfo(CustomPartsType::on_body_accessory)->isMultiParts);
    // Wing is a real part type without a record, so the answer is null and not some other type's
    // record.
    EXPECT_EQ(loader().GetCustomPartsInfo(CustomPartsType::wing), nullptr);
}

TEST_F(CustomLoaderTest, LookupsFollowDocumentOrder) {
    // two items with the same key in one part type: the first wins
    const CustomItemData* hair = loader().GetCustomItemData(CustomPartsType::hair, "hair_01");
    ASSERT_NE(hair, nullptr);
    // Only the first of the two hair_01 items is a default, so this flag tells which one was
    // returned.
    EXPECT_TRUE(hair->isDefault);
    // Keys are compared with regard to case, and a key is searched only within the given part
    // type.
    EXPECT_EQ(loader().GetCustomItemData(CustomPartsType::hair, "HAIR_01"), nullptr);
    EXPECT_EQ(loader().GetCustomItemData(CustomPartsType::wing, "hair_01"), nullptr);
    // defaults
    EXPECT_EQ(loader().GetDefaultCustomItemData(CustomPartsType::eye)->key, "eye_01");
    // No top item is marked as default, and the lookup does not fall back to the first item.
    EXPECT_EQ(loader().GetDefaultCustomItemData(CustomPartsType::top), nullptr);
    // an item under `noble` is in its menu's group and its part type's group
    const auto& noble = loader().GetCustomItemDatas(CustomMenuCategory::noble);
    ASSERT_EQ(noble.size(), 1u);
    const auto& tops = loader().GetCustomItemDatas(CustomPartsType::top);
    ASSERT_EQ(tops.size(), 4u);
    // noble_top comes last in the document, so it ends the top group. The two groups point to the
    // same item and hold no copies.
    EXPECT_EQ(tops.back(), noble.front());
    EXPECT_EQ(loader().GetCustomItemDatas().size(), 12u);
    // by currency
    auto ads = loader().GetCustomItemDatas(Currency::ad);
    // These are hair_02, the second hair_01 and noble_top. The repeated key is hidden from a
    // lookup by key but still counts here.
    ASSERT_EQ(ads.size(), 3u);
    EXPECT_EQ(ads[0]->key, "hair_02");
    // a missing "order" reads as 0 and logs
    EXPECT_EQ(loader().GetCustomItemData(CustomPartsType::eye, "eye_01")->order, 0);
}

TEST_F(CustomLoaderTest, CountAndNoneAreNotRealMenusOrPartTypes) {
    // The cast values lie outside the enum on both sides. They must give an empty list, just as
    // the two markers do.
    for (CustomMenuCategory m :
         {CustomMenuCategory::count, CustomMenuCategory::none, static_cast<CustomMenuCategory>(-1),
          static_cast<CustomMenuCategory>(99)})
        EXPECT_TRUE(loader().GetCustomItemDatas(m).empty());
    for (CustomPartsType p :
         {CustomPartsType::count, CustomPartsType::none, static_cast<CustomPartsType>(-5)}) {
        EXPECT_TRUE(loader().GetCustomItemDatas(p).empty());
        EXPECT_EQ(loader().GetCustomItemData(p, "hair_01"), nullptr);
        EXPECT_EQ(loader().GetDefaultCustomItemData(p), nullptr);
    }
}

TEST_F(CustomLoaderTest, MenusMapToPartTypesByName) {
    // A menu maps to the part type of the same name, and count and none exist in both enums. Menus
    // without a namesake give none, even when they hold items: accessory contains
    // on_body_accessory items and noble contains a top. Values outside the enum give none as well.
    const struct {
        CustomMenuCategory menu;
        CustomPartsType expected;
    } cases[] = {
        {CustomMenuCategory::skin, CustomPartsType::skin},
        {CustomMenuCategory::facedeco, CustomPartsType::facedeco},
        {CustomMenuCategory::wing, CustomPartsType::wing},
        {CustomMenuCategory::bag, CustomPartsType::bag},
        {CustomMenuCategory::count, CustomPartsType::count},
        {CustomMenuCategory::none, CustomPartsType::none},
        {CustomMenuCategory::accessory, CustomPartsType::none},
        {CustomMenuCategory::lumio, CustomPartsType::none},
        {CustomMenuCategory::mypet, CustomPartsType::none},
        {CustomMenuCategory::noble, CustomPartsType::none},
        {CustomMenuCategory::christmas, CustomPartsType::none},
        {static_cast<CustomMenuCategory>(77), CustomPartsType::none},
    };
    for (auto c : cases)
        EXPECT_EQ(CustomLoader::GetCustomPartsType(c.menu), c.expected) << EnumName(c.menu);
}

TEST_F(CustomLoaderTest, BrokenDocumentsStopTheBuildNamingTheRecord) {
    const char* item = R"({"key": "x", "menuCategory": "%s", "partsType": "%s", "currency": "%s"})";
    // Each row breaks one field. The names are compared with regard to case, so Hair is unknown.
    // The names count and none do exist in the enums but are refused for an item. The last row is
    // correct in itself and fails only because the parts list has no wing record.
    const struct {
        const char* menu;
        const char* parts;
        const char* currency;
        const char* reason;
    } cases[] = {
        {"hair", "Hair", "none", "\"Hair\", which is not a known name"},
        {"", "hair", "none", "\"menuCategory\" is empty"},
        {"hair", "hair", "gold", "\"gold\""},
        {"count", "hair", "none", "is not a menu"},
        {"hair", "none", "none", "is not a part type"},
        {"wing", "wing", "none", "has no record in Data/CustomPartsInfo"},
    };
    for (auto c : cases) {
        char text[512];
        std::snprintf(text, sizeof text, item, c.menu, c.parts, c.currency);
        std::string doc = std::string("[") + text + "]";
        CustomSetting s;
        try {
            // The parts text is the good one, so the error can come only from the item.
            s.LoadData(catalog_fixture::kPartsInfo, doc);
            // Reached only when LoadData did not throw, which would let a broken record into the
            // build.
            ADD_FAILURE() << "accepted " << text;
        } catch (const JsonReadError& e) {
            std::string what = e.what();
            // Records are numbered from 0, and the message has to name both the document and the
            // record so that the entry can be found.
            EXPECT_NE(what.find("Data/CustomItemData record 0"), std::string::npos) << what;
            EXPECT_NE(what.find(c.reason), std::string::npos) << what;
        }
    }
    // not JSON, not a list, a parts record of `count`
    CustomSetting s;
    // The three texts fail at different stages: broken JSON, valid JSON of the wrong kind, and a
    // list whose record names a marker instead of a part type.
    EXPECT_THROW(s.LoadData("[", "[]"), JsonReadError);
    EXPECT_THROW(s.LoadData("{}", "[]"), JsonReadError);
    EXPECT_THROW(s.LoadData(R"([{"partsType": "count"}])", "[]"), JsonReadError);
}

TEST_F(CustomLoaderTest, FramingTextsAreReadWithoutTheLocale) {
    // Spaces around a number are allowed and a third number is ignored. Anything else that is not
    // two numbers gives zero for both: the text 1,2; does not keep its readable 1. The decimal
    // sign is a point whatever the system's locale, otherwise 1.2,0.8 could be split wrongly where
    // the comma is the decimal sign.
    const struct {
        const char* text;
        float x, y;
        bool logged;
    } cases[] = {
        {"1.2,0.8", 1.2f, 0.8f, false},
        {" 2 , -1.5 ", 2.0f, -1.5f, false},
        {"1,2,3", 1.0f, 2.0f, false},
        {"1.5", 0, 0, true},
        {"a,b", 0, 0, true},
        {"1,2;", 0, 0, true},
    };
    for (auto c : cases) {
        // Without this an error logged by an earlier row would count for this one.
        ClearLog();
        std::string doc =
            std::string(R"([{"partsType": "hair", "thum_scale": ")") + c.text +
            R"(", "thum_pos": "", "orderLayer": 1, "addSpriteOrder": 0, "subSpriteSuffix": "", "isMultiParts": false}])";
        CustomSetting s;
        s.LoadData(doc, "[]");
        EXPECT_FLOAT_EQ(s.customPartsInfos[0].thum_scale.x, c.x) << c.text;
        EXPECT_FLOAT_EQ(s.customPartsInfos[0].thum_scale.y, c.y) << c.text;
        EXPECT_EQ(LoggedError("thum_scale"), c.logged) << c.text;
    }
}

TEST_F(CustomLoaderTest, TheBuiltAssetReadsBackTheSame) {
    CustomSetting s;
    s.LoadData(catalog_fixture::kPartsInfo, catalog_fixture::kItems);
    // The callback stands for the check whether a picture exists. It accepts just the paths
    // containing hair_01, which includes the one with the _shine suffix.
    s.BindPictures(
        [](const std::string& path) { return path.find("hair_01") != std::string::npos; });
    CustomSetting back = CustomSetting::FromAssetJson(s.ToAssetJson());
    ASSERT_EQ(back.customItemDatas.size(), s.customItemDatas.size());
    for (size_t i = 0; i < s.customItemDatas.size(); ++i) {
        EXPECT_EQ(back.customItemDatas[i]->key, s.customItemDatas[i]->key);
        // Sprite paths are compared for each item, so those of items whose picture was not found
        // must survive the round trip as well.
        EXPECT_EQ(back.customItemDatas[i]->sprite, s.customItemDatas[i]->sprite);
        EXPECT_EQ(back.customItemDatas[i]->currency, s.customItemDatas[i]->currency);
    }
    // Position 2 is the first hair_01. Its second sprite is the same path with the suffix from the
    // hair parts record.
    EXPECT_EQ(back.customItemDatas[2]->sprite, "art/Custom/hair/hair_01");
    EXPECT_EQ(back.customItemDatas[2]->subSprite, "art/Custom/hair/hair_01_shine");
    EXPECT_EQ(back.GetCustomPartsInfo(CustomPartsType::hair)->thum_scale,
              engine::Vector2(1.2f, 0.8f));
    // noble_top is a top by part type but belongs to the noble menu, so three items remain here.
    EXPECT_EQ(back.GetCustomItemMenuGroupData(CustomMenuCategory::top)->customItemDatas.size(), 3u);
}

TEST_F(CustomLoaderTest, NumbersAreTruncatedAndLimitedTo32Bits) {
    // Fractions are cut towards zero, so -2.9 gives -2 and not -3. 2147483648 is one more than a
    // 32-bit int can hold and becomes 0 with an error; it is neither wrapped nor held at the
    // limit. A number in quotes is text and is refused too.
    const struct {
        const char* number;
        int expected;
        bool logged;
    } cases[] = {{"2.9", 2, false},       {"-2.9", -2, false}, {"2147483647", 2147483647, false},
                 {"2147483648", 0, true}, {"-1e12", 0, true},  {"\"7\"", 0, true}};
    for (auto c : cases) {
        ClearLog();
        std::string doc = std::string(R"([{"partsType": "hair", "orderLayer": )") + c.number + "}]";
        CustomSetting s;
        s.LoadData(doc, "[]");
        EXPECT_EQ(s.customPartsInfos[0].orderLayer, c.expected) << c.number;
        // The record has no other number fields, so the search is for the quoted field name and
        // ignores log lines about the missing ones.
        EXPECT_EQ(LoggedError("\"orderLayer\""), c.logged) << c.number;
    }
}

} // namespace

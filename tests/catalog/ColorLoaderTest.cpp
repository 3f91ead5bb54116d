/*
 * Checks that the colour tables are read, looked up by position and written back without loss.
 * Each test starts from the fixture's tables, installed afresh because one test empties the shared
 * loader.
 */
#include "CatalogFixture.h"
#include "catalog/JsonReader.h"
#include "support/EngineTest.h"

namespace {

class ColorLoaderTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        catalog_fixture::Install();
    }
};

TEST_F(ColorLoaderTest, ChannelsAreDividedBy255) {
    // The argument is a position in the table, not the record's idx: position 0 holds the colour
    // with idx 5.
    const ColrInfo* first = ColorLoader::Instance().GetColorInfo(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->idx, 5);
    EXPECT_EQ(first->color, engine::Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
    EXPECT_NEAR(first->color.g, 0.50196f, 1e-5);
    // a missing "g" reads as 0 and is logged
    EXPECT_EQ(ColorLoader::Instance().GetColorInfo(1)->color, engine::Color(0, 0, 1, 1));
}

TEST_F(ColorLoaderTest, PositionsOutsideTheTableGiveTheFirstColour) {
    // 2 is the first position past the end of both tables, and INT32_MIN is the extreme negative
    // one.
    const int cases[] = {2, 100, -1, INT32_MIN};
    for (int idx : cases) {
        EXPECT_EQ(ColorLoader::Instance().GetColorInfo(idx)->idx, 5) << idx;
        EXPECT_EQ(ColorLoader::Instance().GetSkinColorInfo(idx)->idx, 0) << idx;
    }
    // A valid position still gives its own record, so the fallback above is not simply the answer
    // to everything.
    EXPECT_EQ(ColorLoader::Instance().GetSkinColorInfo(1)->color.r, 10.0f / 255.0f);
    // an empty table answers none, and the colour lookups white
    ColorLoader::Instance().SetColorSetting(ColorSetting());
    EXPECT_EQ(ColorLoader::Instance().GetColorInfo(0), nullptr);
    EXPECT_EQ(ColorLoader::Instance().GetSkinColor(3), engine::Color::White());
}

TEST_F(ColorLoaderTest, TheBuiltAssetReadsBackTheSame) {
    ColorSetting s;
    s.LoadData(catalog_fixture::kColors, catalog_fixture::kSkinColors);
    ColorSetting back = ColorSetting::FromAssetJson(s.ToAssetJson());
    ASSERT_EQ(back.colorInfos.size(), 2u);
    EXPECT_EQ(back.colorInfos[0].color, s.colorInfos[0].color);
    EXPECT_EQ(back.skinColorInfos[1].color, s.skinColorInfos[1].color);
    // The first text is valid JSON whose element is not a record, the second is broken JSON in the
    // skin table. Both must throw the same error type.
    EXPECT_THROW(s.LoadData("[1]", "[]"), JsonReadError);
    EXPECT_THROW(s.LoadData("[]", "{"), JsonReadError);
}

} // namespace

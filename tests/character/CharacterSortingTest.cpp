/*
 * Dresses one doll from a known state and compares the layers it draws with what the catalogue in
 * CustomLoader says about their sorting order and pictures. The first test puts on the full outfit
 * and matches DrawnLayers against a table of part type, layer object and order rule. The second
 * gives an empty state, so that the part types fall back to their default items or draw nothing.
 * Both need SetUserCharacterState before they read any layers, and both end by rendering the doll
 * and saving a screenshot for people to look at.
 */
#include "DollFixture.h"

#include <map>

using namespace doll_fixture;

namespace {

using CharacterSortingTest = DollTest;

// How a row's expected order is worked out from its part type's CustomPartsInfo: Main is
// orderLayer itself, AddSpriteOrder adds the catalogue's addSpriteOrder, and PlusOne lies directly
// above Main. Item0 and Item1 both sort at orderLayer and differ only in innerOrder, 0 and 1.
enum class Offset { Main, AddSpriteOrder, PlusOne, Item0, Item1 };

TEST_F(CharacterSortingTest, EveryLayerOfAFullyDressedDollSortsAtItsCataloguesOrder) {
    Character* doll = MakeDoll();
    doll->SetUserCharacterState(FullyDressed());

    // which layers each part type draws, and where they sort
    const struct {
        CustomPartsType type;
        const char* object;
        Offset offset;
    } layers[] = {
        {CustomPartsType::skin, "Body", Offset::Main},
        {CustomPartsType::skin, "Head", Offset::Main},
        {CustomPartsType::hair, "Layer", Offset::Main},
        {CustomPartsType::hair, "Shine", Offset::AddSpriteOrder},
        {CustomPartsType::eye, "Layer", Offset::Main},
        {CustomPartsType::eyebrow, "Layer", Offset::Main},
        {CustomPartsType::mouth, "Layer", Offset::Main},
        {CustomPartsType::top, "Layer", Offset::Main},
        {CustomPartsType::top, "SkinLayer", Offset::PlusOne},
        {CustomPartsType::coat, "Layer", Offset::Main},
        {CustomPartsType::coat, "Back", Offset::AddSpriteOrder},
        {CustomPartsType::pant, "Layer", Offset::Main},
        {CustomPartsType::onepiece, "Layer", Offset::Main},
        {CustomPartsType::onepiece, "SkinLayer", Offset::PlusOne},
        {CustomPartsType::shoes, "Layer", Offset::Main},
        {CustomPartsType::facedeco, "Layer", Offset::Main},
        {CustomPartsType::on_body_accessory, "PartsSprite0", Offset::Item0},
        {CustomPartsType::on_body_accessory, "PartsSprite1", Offset::Item1},
        {CustomPartsType::over_accessory, "PartsSprite0", Offset::Item0},
        {CustomPartsType::over_accessory, "PartsSprite1", Offset::Item1},
        {CustomPartsType::wing, "Layer", Offset::Main},
        {CustomPartsType::lumio_hair, "Layer", Offset::Main},
        {CustomPartsType::lumio_onepiece, "Layer", Offset::Main},
        {CustomPartsType::lumio_onepiece, "SkinLayer", Offset::PlusOne},
        {CustomPartsType::bag, "Layer", Offset::Main},
        {CustomPartsType::mypet_top, "Layer", Offset::Main},
        {CustomPartsType::mypet_top, "SkinLayer", Offset::PlusOne},
        {CustomPartsType::christmas_onepiece, "Layer", Offset::Main},
        {CustomPartsType::christmas_onepiece, "SkinLayer", Offset::PlusOne},
    };
    std::vector<DrawnLayer> drawn = DrawnLayers(*doll);
    // Equal counts plus a successful lookup for each row mean that no extra layer is drawn, as
    // long as no two rows name the same type and object. A new layer on the doll therefore needs a
    // new row here.
    EXPECT_EQ(drawn.size(), std::size(layers)) << "every layer of the table is drawn, no other";
    for (const auto& row : layers) {
        SCOPED_TRACE(std::string(EnumName(row.type)) + "/" + row.object);
        // The numbers come from the loaded catalogue, so changing an orderLayer there needs no
        // change in the table.
        const CustomPartsInfo* info = CustomLoader::Instance().GetCustomPartsInfo(row.type);
        ASSERT_NE(info, nullptr);
        const DrawnLayer* found = nullptr;
        for (const auto& d : drawn)
            if (d.partsType == row.type && d.object == row.object)
                found = &d;
        // This stops the whole test, because the checks below read through found; the rows after a
        // missing layer are not checked in that run.
        ASSERT_NE(found, nullptr) << "the layer is not drawn";
        switch (row.offset) {
        case Offset::Main:
            EXPECT_EQ(found->order, info->orderLayer);
            break;
        case Offset::AddSpriteOrder:
            EXPECT_EQ(found->order, info->orderLayer + info->addSpriteOrder);
            break;
        case Offset::PlusOne:
            EXPECT_EQ(found->order, info->orderLayer + 1);
            break;
        case Offset::Item0:
        case Offset::Item1:
            EXPECT_EQ(found->order, info->orderLayer);
            // Two accessories of one part type tie on order, so innerOrder alone decides which
            // lies on top: the one worn first has 0 and is lower.
            EXPECT_EQ(found->innerOrder, row.offset == Offset::Item0 ? 0 : 1);
            break;
        }
        // every layer sorts on the doll's own sorting layer
        EXPECT_EQ(found->layer->spriteRdr->sortingLayerName(), Character::kSortingLayer);
    }
    // the extra layers show the items' second pictures
    for (auto type : {CustomPartsType::hair, CustomPartsType::coat, CustomPartsType::top}) {
        auto shown = LayersOf(*doll, type);
        // The main picture is expected at index 0 and the extra one at index 1, so the count has
        // to hold before either is read.
        ASSERT_EQ(shown.size(), 2u);
        const std::string key = Keys(*doll, type)[0];
        EXPECT_EQ(shown[0].sprite, Item(type, key.c_str()).sprite);
        EXPECT_EQ(shown[1].sprite, Item(type, key.c_str()).subSprite);
        // If the catalogue had no second picture, two empty names would match in the line above;
        // this check rules that out.
        EXPECT_FALSE(shown[1].sprite.empty());
    }

    // the picture of the fully dressed doll, for the eye
    doll->transform().SetLocalScale({0.9f, 0.9f, 1});
    // The first frame draws the layers themselves and the next can come from the doll's cached
    // picture, so two frames are run before the screenshot.
    Frame();
    Frame();
    EXPECT_TRUE(engine::SaveScreenshot(ContactDir() / "doll_fully_dressed.png"));
}

TEST_F(CharacterSortingTest, TheDefaultDollWearsTheDefaultItemsAndLooksRight) {
    Character* doll = MakeDoll({0, 3.2f, 0}, 0.68f);
    doll->SetUserCharacterState(UserCharacterState());
    std::map<CustomPartsType, std::vector<std::string>> expected;
    for (int t = 0; t < static_cast<int>(CustomPartsType::count); ++t) {
        auto type = static_cast<CustomPartsType>(t);
        // Null means the part type has no default item; the rest of the loop body branches on
        // that.
        const CustomItemData* def = CustomLoader::Instance().GetDefaultCustomItemData(type);
        std::vector<std::string> keys = Keys(*doll, type);
        // The skin is checked by its colour after the loop, not by key and picture.
        if (type == CustomPartsType::skin)
            continue;
        SCOPED_TRACE(std::string(EnumName(type)));
        // a part type with a default wears it, with its picture; the others nothing
        EXPECT_EQ(keys, def ? std::vector<std::string>{def->key} : std::vector<std::string>{});
        auto shown = LayersOf(*doll, type);
        if (!def) {
            EXPECT_TRUE(shown.empty());
            // Leaves before the checks below, which need at least one drawn layer.
            continue;
        }
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown[0].sprite, def->sprite);
    }
    // the skin takes the first skin tone
    for (const auto& d : LayersOf(*doll, CustomPartsType::skin))
        EXPECT_TRUE(SameColor(d.color, ColorLoader::Instance().GetSkinColor(0)));

    engine::PixelBuffer frame = Frame();
    EXPECT_TRUE(engine::SaveScreenshot(ContactDir() / "doll_default.png"));
    // the backdrop in a corner, the doll in the middle of the upper part
    EXPECT_TRUE(NearPixel(frame.At(5, 5), engine::Color32::From(kBackdrop)));
    // The point depends on the position and scale given to MakeDoll above; if either changes,
    // check that it still falls on the doll.
    EXPECT_NE(frame.At(310, 300), engine::Color32::From(kBackdrop));
}

} // namespace

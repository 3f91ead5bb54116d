/*
 * Puts each catalogue item on a default doll, renders it off screen and collects the pictures into
 * one PNG per part type. A separate camera draws the doll into a small RenderTexture, whose pixels
 * are read back and copied by DrawCell into the item's place on the sheet. On the way the test
 * checks that the item's picture is among the drawn layers and that no error was logged.
 */
#include "DollFixture.h"

#include "engine/render/RenderTexture.h"

using namespace doll_fixture;

namespace {

using P = CustomPartsType;

// Every item of every part type worn by the default doll and drawn by the
// real renderers, as one picture grid per part type under <build>/contact
// ("items_<partsType>.png"), so the art and its layering can be looked at.
class ContactSheetTest : public DollTest {
protected:
    static constexpr int kCell = 256;
    static constexpr int kColumns = 6;

    void DrawCell(engine::PixelBuffer& sheet, int index, const engine::PixelBuffer& cell) {
        // Cells fill row by row: index 8 with six columns is column 2, row 1, so its corner is at
        // 512, 256.
        const int ox = (index % kColumns) * kCell, oy = (index / kColumns) * kCell;
        const engine::Color32 back = engine::Color32::From(kBackdrop);
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) {
                engine::Color32 c = cell.At(x, y); // premultiplied over the backdrop
                auto over = [&](uint8_t v, uint8_t b) {
                    // The colour is already multiplied by its alpha, so only the backdrop is
                    // scaled: alpha 0 gives b and alpha 255 gives v. The limit of 255 keeps a
                    // larger sum from wrapping in the cast.
                    return static_cast<uint8_t>(std::min(255, v + b * (255 - c.a) / 255));
                };
                sheet.Set(ox + x, oy + y,
                          {over(c.r, back.r), over(c.g, back.g), over(c.b, back.b), 255});
            }
    }
};

TEST_F(ContactSheetTest, EveryItemDrawsOnTheDefaultDoll) {
    Character* doll = MakeDoll({0, 0, 0}, 1, {"SheetDoll", false, 7});
    auto target = engine::RenderTexture::Create(kCell, kCell);
    auto* shotObject = engine::GameObject::Create("SheetCamera");
    auto* shot = shotObject->AddComponent<engine::Camera>();
    shot->SetTargetTexture(target);
    shot->SetOrthographicSize(10.24f);
    shot->SetBackgroundColor(engine::Color::Clear());
    // The sheet camera sees only layer 7, where the doll stands, and the main camera is given
    // every other layer.
    shot->SetCullingMask(1u << 7);
    // The camera stays disabled because each shot is taken by an explicit Render call.
    shot->SetEnabled(false);
    camera->SetCullingMask(~(1u << 7));

    for (int t = 0; t < static_cast<int>(P::count); ++t) {
        auto type = static_cast<P>(t);
        const auto& items = CustomLoader::Instance().GetCustomItemDatas(type);
        SCOPED_TRACE(std::string(EnumName(type)));
        // Rounds up, so 7 items take (7 + 5) / 6 = 2 rows; a type without items still gets one
        // empty row below.
        const int rows = (static_cast<int>(items.size()) + kColumns - 1) / kColumns;
        engine::PixelBuffer sheet(kColumns * kCell, std::max(1, rows) * kCell);
        for (size_t i = 0; i < items.size(); ++i) {
            const CustomItemData& item = *items[i];
            SCOPED_TRACE(item.key);
            // Cleared per item so that the error count further down belongs to this item alone.
            ClearLog();
            // Starting fresh drops the previous item; a plain SetUserCharacterState would keep it
            // where the new state has no record.
            doll->SetFreshUserCharacterState(UserCharacterState());
            UserCharacterState::WearItem(doll->userCharState, item);
            doll->SelectItem(item);
            // Wearing an accessory can add layer objects, and one outside layer 7 would be missing
            // from the shot, so the layer is set again for each item.
            CharacterPrefab::SetLayerRecursively(doll->gameObject(), 7);
            // the item is drawn (take-off entries draw what they fall back to)
            std::vector<DrawnLayer> shown = LayersOf(*doll, type);
            if (!item.isReset && type != P::skin) {
                bool drawn = false;
                for (const auto& d : shown)
                    drawn = drawn || d.sprite == item.sprite;
                EXPECT_TRUE(drawn) << "the item's picture is not on the doll";
            }
            if (item.isReset && !CustomLoader::Instance().GetCustomPartsInfo(type)->isMultiParts) {
                const CustomItemData* def = CustomLoader::Instance().GetDefaultCustomItemData(type);
                // A take-off entry of a single-item type must leave something drawn exactly when
                // that type has a default item.
                EXPECT_EQ(shown.empty(), def == nullptr);
            }
            EXPECT_EQ(CountLogged(engine::LogType::Error), 0) << "a picture is missing";
            shot->Render();
            auto pixels = target->ReadPixels();
            ASSERT_TRUE(pixels.has_value());
            DrawCell(sheet, static_cast<int>(i), *pixels);
        }
        EXPECT_TRUE(
            sheet.SavePng(ContactDir() / ("items_" + std::string(EnumName(type)) + ".png")));
    }
}

} // namespace

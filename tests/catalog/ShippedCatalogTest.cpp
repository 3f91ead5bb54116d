#include "catalog/ColorLoader.h"
#include "catalog/CustomLoader.h"
#include "catalog/StudioLoader.h"
#include "support/EngineTest.h"

namespace {

// The catalogues the build made from the shipped documents load at run
// time without a single error, and every item can be found again by its
// part type and key.
class ShippedCatalogTest : public testing_support::EngineTest {};

TEST_F(ShippedCatalogTest, TheBuiltSettingsLoadCleanly) {
    CustomLoader::Instance().Load();
    ColorLoader::Instance().Load();
    StudioLoader::Instance().Load();
    for (const auto& m : logged)
        EXPECT_NE(m.type, engine::LogType::Error) << m.condition;
    for (const auto& item : CustomLoader::Instance().GetCustomItemDatas()) {
        const CustomItemData* found =
            CustomLoader::Instance().GetCustomItemData(item->partsType, item->key);
        ASSERT_NE(found, nullptr) << item->key;
        EXPECT_NE(CustomLoader::Instance().GetCustomPartsInfo(item->partsType), nullptr);
    }
    if (!StudioLoader::Instance().GetStudioItemDatas().empty()) {
        EXPECT_FALSE(StudioLoader::Instance().GetStudioItemDatas(StudioObjectType::bg).empty());
    }
}

} // namespace

// A studio picture remembers its composition: the file the camera stores
// carries it, and dropping that file back puts the composition back.
#include "CaptureFixture.h"
#include "capture/PicturePng.h"
#include "studio/StudioPictureImport.h"
#include "support/Dolls.h"
#include "userdata/PictureMemory.h"

namespace {

TEST_F(CaptureTest, AStoredPictureBringsItsCompositionBack) {
    auto doll = std::make_shared<UserCharacterState>(testing_support::FullyDressed());
    doll->name = "Pia";
    Store({}, UserCharacterLoader::WriteCharStates({doll}));
    Open();
    engine::FrameLoop::StepFrames(10);
    mgr->PlaceItem(Item("sticker_heart_a"));
    mgr->PlaceItem(Item("bg_castle"));
    StudioItemData dollItem;
    dollItem.type = StudioObjectType::character;
    dollItem.menuCategory = StudioMenuCategory::character;
    ASSERT_NE(
        mgr->PlaceCharacter(dollItem, *UserCharacterLoader::Instance().GetUserCharacterStates()[0]),
        nullptr);
    const std::string composed = StoredComposition();

    OpenCamera();
    TakePicture();
    ASSERT_EQ(gallery->Taken().size(), 1u);
    const std::vector<uint8_t> png = gallery->Taken()[0].png;
    engine::PngTextRead memory = PicturePng::ReadMemory(png, PictureMemory::kMaxTextBytes);
    ASSERT_EQ(memory.status, engine::PngTextStatus::found);
    // Still an ordinary picture.
    ASSERT_TRUE(engine::PixelBuffer::DecodePng(png));

    Tap(Control("CloseBtn"));
    engine::FrameLoop::StepFrames(5);
    mgr->ResetComposition();
    ASSERT_NE(StoredComposition(), composed);

    ASSERT_TRUE(StudioPictureImport::TryImport(png));
    AnswerYesNo(true);
    engine::FrameLoop::StepFrames(10);
    EXPECT_EQ(StoredComposition(), composed);
    // The doll it shows is the saved one: no copy was added.
    EXPECT_EQ(UserCharacterLoader::Instance().GetUserCharacterStates().size(), 1u);
}

} // namespace

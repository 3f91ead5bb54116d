// "Save the doll alone": the doll on a transparent background in the
// gallery, a picture that remembers the doll.
#include "CustomSceneFixture.h"

#include "app/PictureImport.h"
#include "capture/CaptureMgr.h"
#include "capture/PicturePng.h"
#include "capture/PictureWorker.h"
#include "platform/gallery/FakeGallery.h"
#include "userdata/PictureMemory.h"

namespace {

// Saves the doll alone through the editor's button into a fake gallery, then inspects the PNG that
// arrived there. The picture is checked twice: its pixels for the cut and the transparency, and
// its embedded text for the doll it remembers. Both the accepted and the refused save must leave
// the editor unlocked.
class CustomDollPictureTest : public CustomSceneTest {
protected:
    void SetUp() override {
        CustomSceneTest::SetUp();
        PictureWorker::SetInline(true);
        auto g = std::make_unique<platform::FakeGallery>();
        // The plain pointer is taken before the move, since the unique_ptr is empty afterwards; it
        // is for use only until TearDown replaces the instance.
        gallery = g.get();
        platform::Gallery::SetInstance(std::move(g));
    }
    void TearDown() override {
        // The scene is torn down first, while the fake gallery and the inline worker are still in
        // place.
        CustomSceneTest::TearDown();
        PictureWorker::SetInline(false);
        platform::Gallery::SetInstance(nullptr);
    }
    void SaveAlone() {
        Tap("CustomCanvas/SaveDollPictureBtn");
        // Waits at most 20 frames, a third of a second of game time, so a save that never finishes
        // fails the checks instead of hanging the test.
        for (int i = 0; i < 20 && CaptureMgr::Instance() && CaptureMgr::Instance()->IsSaving(); ++i)
            engine::FrameLoop::Step(1.0 / 60);
    }
    platform::FakeGallery* gallery = nullptr;
};

TEST_F(CustomDollPictureTest, TheDollAloneIsSavedOnATransparentBackgroundAndRemembersTheDoll) {
    SaveDoll({{CustomPartsType::hair, "hair_02"}},
             {{CustomPartsType::hair, {0.3f, 0.6f, 0.9f, 1}}});
    OpenEditor(0);
    TapMenu(CustomMenuCategory::hair);
    TapItem("hair_03"); // what is on screen is saved, not what is stored
    const std::string stored = Stored();
    SaveAlone();

    ASSERT_EQ(gallery->Taken().size(), 1u);
    // Kept in a local because the reference below points into this list.
    const auto taken = gallery->Taken();
    const auto& saved = taken[0];
    EXPECT_EQ(saved.album, "wendle");
    EXPECT_EQ(saved.fileName, "wendle_20260501120000.png");
    auto pixels = engine::PixelBuffer::DecodePng(saved.png);
    ASSERT_TRUE(pixels);
    std::filesystem::path dir = std::filesystem::path(WENDLE_BINARY_DIR) / "dressup-shots";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(pixels->SavePng(dir / "doll_alone.png")); // to look at
    // Cut to the doll: taller than wide, with clear corners and the doll inside.
    EXPECT_GT(pixels->height(), pixels->width());
    EXPECT_GT(pixels->height(), 700);
    EXPECT_EQ(pixels->At(0, 0).a, 0);
    EXPECT_EQ(pixels->At(pixels->width() - 1, pixels->height() - 1).a, 0);
    EXPECT_EQ(pixels->At(pixels->width() / 2, pixels->height() / 2).a, 255);
    // Counts opaque pixels down the middle column: at a height of 800, at least 401 are needed, so
    // one opaque centre pixel is not enough.
    int opaqueRows = 0;
    for (int y = 0; y < pixels->height(); ++y)
        opaqueRows += pixels->At(pixels->width() / 2, y).a == 255;
    EXPECT_GT(opaqueRows, pixels->height() / 2);

    engine::PngTextRead memory = PicturePng::ReadMemory(saved.png, PictureMemory::kMaxTextBytes);
    ASSERT_EQ(memory.status, engine::PngTextStatus::found);
    PictureMemory::Reading r = PictureMemory::Read(memory.text, PictureMemory::Catalogue::Game());
    ASSERT_TRUE(r.ok()) << r.detail;
    ASSERT_EQ(r.contents.kind, PictureMemory::Kind::doll);
    // The screen shows hair_03 while the store holds hair_02, so a memory written from the stored
    // record would fail here.
    EXPECT_EQ(PictureMemory::Likeness(*r.contents.doll), PictureMemory::Likeness(edited()));
    // Nothing stored changed; the editor goes on as before.
    EXPECT_EQ(Stored(), stored);
    EXPECT_FALSE(mgr->IsEditingLocked());
}

TEST_F(CustomDollPictureTest, AGalleryThatRefusesIsToldAndTheEditorGoesOn) {
    OpenEditor(0);
    gallery->answer = platform::GalleryStatus::failed;
    SaveAlone();
    EXPECT_TRUE(gallery->Taken().empty());
    auto* notice = PopUp(PopUpType::notice);
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->IsShown());
    EXPECT_FALSE(mgr->IsEditingLocked());
}

} // namespace

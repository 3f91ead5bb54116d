#include "CaptureFixture.h"
#include "capture/GallerySaver.h"
#include "engine/render/Screenshot.h"
#include "engine/tween/TweenManager.h"

using engine::Color32;
using engine::PixelBuffer;

namespace {

// Pixels of `picture` equal to the area of `screen` starting at (x, y).
::testing::AssertionResult SamePixels(const PixelBuffer& picture, const PixelBuffer& screen, int x,
                                      int y) {
    int differing = 0;
    for (int py = 0; py < picture.height(); ++py)
        for (int px = 0; px < picture.width(); ++px) {
            Color32 want = screen.At(x + px, y + py);
            want.a = 255;
            if (!(picture.At(px, py) == want))
                ++differing;
        }
    if (differing == 0)
        return ::testing::AssertionSuccess();
    picture.SavePng(std::string(WENDLE_BINARY_DIR) + "/capture-diff-picture" +
                    std::to_string(picture.height()) + ".png");
    screen.SavePng(std::string(WENDLE_BINARY_DIR) + "/capture-diff-screen.png");
    return ::testing::AssertionFailure() << differing << " pixels differ";
}

} // namespace

TEST_F(CaptureTest, TheSquareAndTheFullPictureHoldExactlyWhatTheStageShows) {
    Open();
    // something to see: a background and a sticker off the middle
    mgr->PlaceItem(Item("bg_castle"));
    StudioObject* sticker = mgr->PlaceItem(Item("sticker_heart_a"));
    ASSERT_NE(sticker, nullptr);
    engine::FrameLoop::StepFrames(3);
    OpenCamera();
    EXPECT_FALSE(screen().gameObject().activeSelf()); // the studio screen makes way
    ASSERT_TRUE(captureScreen().gameObject().activeInHierarchy());

    // the stage alone, as the picture should show it
    captureScreen().gameObject().SetActive(false);
    engine::RenderSystem::Invalidate();
    engine::FrameLoop::StepFrames(2);
    std::optional<PixelBuffer> stagePicture = engine::ReadScreenPixels();
    ASSERT_TRUE(stagePicture);
    captureScreen().gameObject().SetActive(true);
    engine::FrameLoop::StepFrames(2);

    // the square: the width of the screen, centred up and down (its bottom edge
    // 1104 / 2 - 621 / 2 above the bottom)
    TakePicture();
    ASSERT_EQ(gallery->Taken().size(), 1u);
    auto square = PixelBuffer::DecodePng(gallery->Taken()[0].png);
    ASSERT_TRUE(square);
    EXPECT_EQ(square->width(), 621);
    EXPECT_EQ(square->height(), 621);
    EXPECT_TRUE(SamePixels(*square, *stagePicture, 0, 1104 - (552 - 310) - 621));
    EXPECT_EQ(gallery->Taken()[0].album, "wendle");

    // the whole screen
    Tap(Control("RatioBtn"));
    engine::FrameLoop::StepFrames(15);
    EXPECT_EQ(captureScreen().ratioType, RatioType::full);
    TakePicture();
    ASSERT_EQ(gallery->Taken().size(), 2u);
    auto full = PixelBuffer::DecodePng(gallery->Taken()[1].png);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->width(), 621);
    EXPECT_EQ(full->height(), 1104);
    EXPECT_TRUE(SamePixels(*full, *stagePicture, 0, 0));
    // the controls are back after each picture
    EXPECT_TRUE(Control("CaptureBtn")->activeInHierarchy());
    EXPECT_TRUE(engine::FindObject("CaptureCanvas/Mask")->activeInHierarchy());
}

TEST_F(CaptureTest, PicturesAreNamedByTheLocalTime) {
    struct Case {
        engine::DateTime when;
        const char* name;
    } cases[] = {
        {engine::DateTime::FromParts(2024, 1, 31, 15, 45, 2), "wendle_20240131154502.png"},
        {engine::DateTime::FromParts(2026, 12, 25, 0, 0, 0), "wendle_20261225000000.png"},
        {engine::DateTime::FromParts(1999, 9, 9, 9, 9, 9), "wendle_19990909090909.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GallerySaver::FileName("wendle", c.when), c.name);

    // the picture taken is handed over under the time of taking
    engine::WallClock::Set(engine::DateTime::FromParts(2024, 1, 31, 15, 45, 2));
    Open();
    OpenCamera();
    TakePicture();
    ASSERT_EQ(gallery->Taken().size(), 1u);
    EXPECT_EQ(gallery->Taken()[0].fileName, "wendle_20240131154502.png");
    EXPECT_NE(ToastText().find("/fake/wendle/wendle_20240131154502.png"), std::string::npos)
        << ToastText();
}

TEST_F(CaptureTest, TheReadRectangleIsClampedToTheGameArea) {
    const engine::Rect area{0, 0, 621, 1104};
    // a letterboxed window: the game's area lies inside the picture
    const engine::Rect boxed{10, 50, 600, 1000};
    struct Case {
        engine::Rect area;
        int w, h;
        float x, y;
        engine::Rect want;
    } cases[] = {
        {area, 621, 621, 0, 241, {0, 242, 621, 621}},  // the square, bottom-left origin
        {area, -1, -1, 0, 0, {0, 0, 621, 1104}},       // -1: the whole width and height
        {area, 621, 621, 0, 700, {0, 0, 621, 404}},    // pushed over the top: cut
        {area, 900, 300, -100, 0, {0, 804, 621, 300}}, // wider than the screen
        {area, 621, 621, 0, 5000, {}},                 // nothing of it on the screen
        {area, 0, 100, 0, 0, {}},
        {boxed, 600, 600, 0, 200, {10, 250, 600, 600}},
    };
    for (const Case& c : cases) {
        engine::Rect got = CaptureMgr::ReadRect(c.area, c.w, c.h, c.x, c.y);
        if (c.want.width == 0)
            EXPECT_TRUE(got.width <= 0 || got.height <= 0) << c.w << "x" << c.h << " at " << c.y;
        else
            EXPECT_EQ(got, c.want) << c.w << "x" << c.h << " at " << c.x << "," << c.y;
    }
}

TEST_F(CaptureTest, ARequestWhileOneRunsFailsAtOnceAndThePictureIsFreedOnceUsed) {
    Open();
    int answers = 0;
    CallbackResult first = CallbackResult::NONE, second = CallbackResult::NONE;
    std::weak_ptr<engine::Texture> seen;
    camera().CaptureScreenShot(
        [&](CallbackResult r, std::shared_ptr<engine::Texture> t) {
            first = r;
            seen = t;
            ++answers;
        },
        -1, -1, 0, 0);
    camera().CaptureScreenShot(
        [&](CallbackResult r, std::shared_ptr<engine::Texture>) {
            second = r;
            ++answers;
        },
        -1, -1, 0, 0);
    // the second answers at once, the first a frame later
    EXPECT_EQ(second, CallbackResult::FAIL);
    EXPECT_EQ(answers, 1);
    engine::FrameLoop::StepFrames(3);
    EXPECT_EQ(first, CallbackResult::SUCCESS);
    EXPECT_EQ(answers, 2);
    // nobody kept the picture: it is gone; the gallery has the file
    EXPECT_TRUE(seen.expired());
    EXPECT_FALSE(camera().IsSaving());
    EXPECT_EQ(gallery->Taken().size(), 1u);
    EXPECT_FALSE(camera().onCapture);
}

// The window shrank between the tap and the read (a player resizing it):
// the frame is off the picture, the capture fails and says so; no fault.
TEST_F(CaptureTest, ACaptureWhoseFrameLeftThePictureFailsQuietly) {
    Open();
    CallbackResult result = CallbackResult::NONE;
    camera().CaptureScreenShot(
        [&](CallbackResult r, std::shared_ptr<engine::Texture>) { result = r; }, 621, 621, 0, 5000);
    engine::FrameLoop::StepFrames(3);
    EXPECT_EQ(result, CallbackResult::FAIL);
    EXPECT_FALSE(camera().onCapture);
    EXPECT_TRUE(gallery->Taken().empty());
    EXPECT_FALSE(LoggedError("CaptureScreenShot"));
}

TEST_F(CaptureTest, AFailedSaveBringsTheControlsBackAndTellsThePlayerWhy) {
    struct Case {
        platform::GalleryStatus status;
        const char* says;
    } cases[] = {{platform::GalleryStatus::folderMissing, "/fake/wendle does not exist"},
                 {platform::GalleryStatus::notWritable, "cannot be written"},
                 {platform::GalleryStatus::diskFull, "disk is full"},
                 {platform::GalleryStatus::failed, "could not be saved"}};
    Open();
    OpenCamera();
    for (const Case& c : cases) {
        gallery->answer = c.status;
        TakePicture();
        EXPECT_NE(NoticeText().find(c.says), std::string::npos) << NoticeText();
        // the screen is as it was: another try is one tap away
        EXPECT_TRUE(Control("CaptureBtn")->activeInHierarchy());
        EXPECT_TRUE(captureScreen().gameObject().activeInHierarchy());
        PopUpMgr::Instance()->ClosePopUp(PopUpType::notice);
        engine::FrameLoop::StepFrames(20);
    }
    EXPECT_EQ(GallerySaver::SavedCount(), 0);
}

TEST_F(CaptureTest, SharingAlsoSavesAndHandsTheSamePictureOver) {
    Open();
    OpenCamera();
    TakePicture("ShareBtn");
    ASSERT_EQ(gallery->Taken().size(), 1u);
    ASSERT_EQ(share->Taken().size(), 1u);
    EXPECT_EQ(share->Taken()[0].fileName, "Image.png");
    EXPECT_EQ(share->Taken()[0].subject, "Plushara");
    EXPECT_EQ(share->Taken()[0].text, "#Plushara");
    EXPECT_EQ(share->Taken()[0].png, gallery->Taken()[0].png);
    EXPECT_NE(ToastText().find("/fake/share/Image.png"), std::string::npos) << ToastText();
}

TEST_F(CaptureTest, TheRatioToggleAnimatesTheFrameAndEveryOpeningStartsSquare) {
    Open();
    OpenCamera();
    engine::RectTransform& window = *captureScreen().maskRectTr;
    const engine::Vector2 canvas = captureScreen().canvasRectTr->size();
    EXPECT_EQ(window.sizeDelta(), (engine::Vector2{canvas.x, canvas.x}));
    EXPECT_EQ(captureScreen().photoSizeY, 621);

    Tap(Control("RatioBtn"));
    // half way through the 0.2 s the frame is between the two
    engine::FrameLoop::Step(0.1);
    EXPECT_GT(window.sizeDelta().y, canvas.x);
    EXPECT_LT(window.sizeDelta().y, 2 * canvas.y);
    engine::FrameLoop::StepFrames(10);
    EXPECT_EQ(window.sizeDelta(), (engine::Vector2{canvas.x, 2 * canvas.y}));
    EXPECT_EQ(captureScreen().photoSizeX, 621);
    EXPECT_EQ(captureScreen().photoSizeY, 1104);
    EXPECT_EQ(captureScreen().startPos.y, 0);
    auto* ratioImage = Control("RatioBtn")->GetComponent<engine::Image>();
    EXPECT_EQ(ratioImage->sprite(), captureScreen().ratioSprites[1]);

    // closed and opened again: square, square picture on the button
    Tap(Control("CloseBtn"));
    engine::FrameLoop::StepFrames(2);
    EXPECT_TRUE(screen().gameObject().activeSelf());
    EXPECT_FALSE(captureScreen().gameObject().activeInHierarchy());
    OpenCamera();
    EXPECT_EQ(captureScreen().ratioType, RatioType::onebyone);
    EXPECT_EQ(window.sizeDelta(), (engine::Vector2{canvas.x, canvas.x}));
    EXPECT_EQ(ratioImage->sprite(), captureScreen().ratioSprites[0]);

    // Esc closes it too
    Key(SDLK_ESCAPE);
    engine::FrameLoop::StepFrames(2);
    EXPECT_FALSE(captureScreen().gameObject().activeInHierarchy());
    EXPECT_TRUE(screen().gameObject().activeSelf());
}

TEST_F(CaptureTest, ARefusedPermissionBringsTheStudioScreenBack) {
    // the player says no in the system dialog
    platform::FakeRuntimePermissions& p = Phone(false);
    Open();
    OpenCamera();
    engine::FrameLoop::StepFrames(2);
    EXPECT_EQ(p.requests, std::vector<std::string>{platform::RuntimePermissions::kWriteStorage});
    EXPECT_EQ(p.settingsOpened, 1);
    EXPECT_FALSE(captureScreen().gameObject().activeInHierarchy());
    EXPECT_TRUE(screen().gameObject().activeSelf()); // not a bare stage
    EXPECT_NE(NoticeText().find("allow the game"), std::string::npos) << NoticeText();
    EXPECT_TRUE(gallery->Taken().empty());
}

TEST_F(CaptureTest, TheCaptureScreenOpensOnTheDialogsAnswerNotBefore) {
    // the dialog stays up until the player answers it
    platform::FakeRuntimePermissions& p = Phone(std::nullopt);
    Open();
    OpenCamera();
    engine::FrameLoop::StepFrames(30);
    EXPECT_FALSE(captureScreen().gameObject().activeInHierarchy());
    p.Answer(platform::RuntimePermissions::kWriteStorage, true);
    engine::FrameLoop::StepFrames(2);
    EXPECT_TRUE(captureScreen().gameObject().activeInHierarchy());
    EXPECT_EQ(p.settingsOpened, 0);
    // asked once; the next opening finds it granted and asks nothing
    Tap(Control("CloseBtn"));
    OpenCamera();
    EXPECT_TRUE(captureScreen().gameObject().activeInHierarchy());
    EXPECT_EQ(p.requests.size(), 1u);
}

TEST_F(CaptureTest, WithAWorkerThreadThePictureIsEncodedOffTheMainThreadAndStillStored) {
    // the work runs on a thread of its own
    PictureWorker::SetInline(false);
    std::future<std::thread::id> where =
        PictureWorker::Run<std::thread::id>([] { return std::this_thread::get_id(); });
    EXPECT_NE(where.get(), std::this_thread::get_id());

    // a real capture: frames go on while it is encoded, then it is in the gallery
    Open();
    OpenCamera();
    Tap(Control("CaptureBtn"));
    // (frames are stepped until the worker is done; a bound so a lost job fails)
    for (int i = 0; i < 100000 && camera().onCapture; ++i)
        Frame();
    EXPECT_FALSE(camera().onCapture);
    EXPECT_FALSE(camera().IsSaving());
    EXPECT_EQ(gallery->Taken().size(), 1u);
}

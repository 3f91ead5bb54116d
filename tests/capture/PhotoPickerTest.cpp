/*
 * Drives the stage's photo element through the real scene and checks how a picture gets in, by a
 * tap in the picker, by a path or by a file dropped on the window. The tests write small picture
 * files into a temporary folder, start a load, run frames until it is answered, and then look at
 * the shown texture, the load and fail counters and the popup's words. Load results reach the
 * counters through the element's two events. The rules for fitting a photo and for reading picture
 * headers are also checked directly, without the scene.
 */
#include "CaptureFixture.h"
#include "engine/render/ImageHeader.h"
#include "engine/render/PhotoFile.h"
#include "engine/render/Sprite.h"
#include "studio/GalleryImageLoader.h"
#include "studio/GalleryPickerCanvas.h"
#include "studio/LocalPathImage.h"
#include "studio/StudioPhotoDrop.h"
#include "ui/UiFactory.h"

#include <fstream>

namespace fs = std::filesystem;

namespace {

// A picture file of w × h in one colour.
fs::path WritePng(const fs::path& file, int w, int h, engine::Color32 c = {200, 120, 40, 255}) {
    // The size stored in the file is what the tests later recognise the photo by, so pictures in
    // one test are given different sizes.
    engine::PixelBuffer pixels(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels.Set(x, y, c);
    EXPECT_TRUE(pixels.SavePng(file));
    return file;
}

fs::path WriteBytes(const fs::path& file, const std::string& bytes) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a caller can open the path.
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

// A PNG header that claims w × h, and nothing after it.
std::string PngHeader(uint32_t w, uint32_t h) {
    std::string s = "\x89PNG\r\n\x1a\n";
    // The length 8 is passed because the text starts with zero bytes, which would otherwise end it
    // at once. The first four bytes give the chunk's length, 0x0d = 13: two sizes of four bytes
    // and the five bytes added below.
    s += std::string("\0\0\0\x0dIHDR", 8);
    // PNG stores numbers with the high byte first, so 20000 (0x4E20) becomes 00 00 4E 20.
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8)
            s += static_cast<char>((v >> shift) & 0xff);
    // Eight bits a channel, colour with alpha, and the standard compression, filter and interlace
    // values. The length 5 keeps the zero bytes.
    s += std::string("\x08\x06\0\0\0", 5);
    // These four letters take the checksum's place whatever the size is, so a reader must get the
    // size without checking them.
    s += "crc!";
    return s;
}

} // namespace

class PhotoPickerTest : public CaptureTest {
protected:
    // The base fixture and Open come first because the stage objects are looked up by path right
    // after. The loader and the picker are then reached through the photo element's own
    // references, so the tests watch the same objects the scene uses.
    void SetUp() override {
        CaptureTest::SetUp();
        Open();
        photo = engine::FindObject("StudioStageCanvas/Stage/PhotoDisplay")
                    ->GetComponent<LocalPathImage>();
        ASSERT_NE(photo, nullptr);
        loader = photo->galleryImageLoader.Get();
        picker = loader->pickerCanvas.Get();
        photo->OnImageLoadEvent.AddListener([this] { ++loaded; });
        photo->OnImageLoadFailEvent.AddListener([this] { ++failed; });
    }
    // Runs frames until the photo's load has been answered.
    void Settle() {
        // A load is answered some frames after it is asked for, so checks made straight after
        // LoadImage would still see the old state.
        for (int i = 0; i < 20; ++i)
            Frame();
    }
    // Gives null when the element has no image, when its object is switched off, or when it holds
    // no sprite. A null therefore means that no photo is on the stage, whichever way it was
    // hidden.
    engine::Texture* Shown() {
        engine::Image* image = photo->TargetImage();
        if (!image || !image->gameObject().activeSelf() || !image->sprite())
            return nullptr;
        return dynamic_cast<engine::Texture*>(image->sprite()->texture());
    }
    // Goes through the engine's input rather than calling the element, so whatever blocks input
    // also blocks this. The load has been answered when it returns.
    void Drop(const fs::path& file) {
        engine::Input::InjectFileDrop(file.string());
        Settle();
    }

    // Holds the pictures of one test, so tests can reuse names such as huge.png.
    testing_support::TempDir files;
    LocalPathImage* photo = nullptr;
    GalleryImageLoader* loader = nullptr;
    GalleryPickerCanvas* picker = nullptr;
    int loaded = 0, failed = 0;
};

TEST_F(PhotoPickerTest, ThePickerListsTheGalleryAndATapShowsThatPhotoOnTheStage) {
    gallery->pictures = {{WritePng(files.path() / "mine.png", 200, 100), true},
                         {WritePng(files.path() / "other.png", 50, 80), false}};
    // the photo button: with no permission to ask for, the picker opens a frame later
    Tap("StudioCanvas/TopRow/PhotoBtn");
    Frame();
    ASSERT_TRUE(picker->IsOpen());
    Settle();
    EXPECT_EQ(picker->thumbnailsShown(), 2);
    // The picker has to be the top blocking screen, or taps could reach the stage under it.
    EXPECT_TRUE(engine::EventSystem::TopBlockingScreen() == &picker->gameObject());

    // Picture_0 is the first entry of the gallery list, the 200 × 100 mine.png, and the checks
    // below recognise it by that size.
    Tap(engine::FindObject("GalleryPickerCanvas/ContentBg/View/List/Picture_0"));
    Settle();
    EXPECT_FALSE(picker->IsOpen());
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->width(), 200);
    // The photo is smaller than the stage, so the element takes the picture's own size and is not
    // stretched up.
    EXPECT_EQ(photo->TargetImage()->rectTransform().sizeDelta(), (engine::Vector2{200, 100}));
    EXPECT_EQ(photo->Path(), (files.path() / "mine.png").string());
    EXPECT_EQ(loaded, 1);
    EXPECT_FALSE(photo->isImageLoading);

    // the next photo (dropped onto the window) replaces it, and the first
    // one's picture is let go
    std::weak_ptr<engine::Sprite> first = photo->TargetImage()->sprite();
    // The weak pointer taken above does not keep the first sprite alive, so it expires only if
    // nobody else still holds that sprite.
    Drop(files.path() / "other.png");
    EXPECT_EQ(Shown()->height(), 80);
    EXPECT_TRUE(first.expired());
}

TEST_F(PhotoPickerTest, CancelMissingAndBadFilesAnswerWithoutAPictureAndClearTheOldOne) {
    WritePng(files.path() / "good.png", 64, 64);
    photo->LoadImage((files.path() / "good.png").string());
    Settle();
    ASSERT_NE(Shown(), nullptr);

    // Each row is one way a load can end without a picture. Whatever the way, the old photo must
    // go, exactly one failure must be reported and the loading flag must drop. Only the words
    // shown to the player differ.
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* says; // the popup's words ("" for none)
    } cases[] = {
        {"the picker cancelled",
         [&] {
             gallery->pictures = {{files.path() / "good.png", false}};
             // Without a path, LoadImage opens the picker, and it needs one frame to appear before
             // its close button can be tapped.
             photo->LoadImage();
             Frame();
             Tap(engine::FindObject("GalleryPickerCanvas/ContentBg/CloseBtn"));
         },
         ""},
        {"a file that went missing",
         [&] { photo->LoadImage((files.path() / "gone.png").string()); }, "not there any more"},
        {"a text file named .png",
         [&] { photo->LoadImage(WriteBytes(files.path() / "notes.png", "hello").string()); },
         "not a picture the game can open"},
        {"a damaged PNG",
         [&] {
             // The header is well formed and claims a modest 64 × 64, so the file passes the size
             // limit and fails only when its contents are decoded.
             photo->LoadImage(
                 WriteBytes(files.path() / "cut.png", PngHeader(64, 64) + "garbage").string());
         },
         "damaged"},
        {"a PNG that claims 20,000 x 20,000",
         [&] {
             // No pixel data follows the header, yet the answer is about the size and not about
             // damage. The limit is thus applied from the header alone, before decoding, which for
             // 400 million pixels at four bytes each would need about 1.6 GB.
             photo->LoadImage(
                 WriteBytes(files.path() / "huge.png", PngHeader(20000, 20000)).string());
         },
         "too large to open (20000 × 20000"},
    };
    for (const Case& c : cases) {
        // a good photo first, so each case shows it is cleared
        photo->LoadImage((files.path() / "good.png").string());
        Settle();
        ASSERT_NE(Shown(), nullptr) << c.what;
        // Taken after the good photo has loaded, so the difference counts only what the case
        // itself caused.
        const int failsBefore = failed;
        c.act();
        Settle();
        EXPECT_EQ(Shown(), nullptr) << c.what;
        EXPECT_EQ(failed, failsBefore + 1) << c.what;
        EXPECT_FALSE(photo->isImageLoading) << c.what;
        // Cancelling is the player's own choice and must stay silent, so an empty text demands
        // that no notice is up.
        if (*c.says)
            EXPECT_NE(NoticeText().find(c.says), std::string::npos)
                << c.what << ": " << NoticeText();
        else
            EXPECT_EQ(NoticeText(), "") << c.what;
        // The notice is closed and given frames to go away, or its words would still be there when
        // the next case reads them.
        PopUpMgr::Instance()->ClosePopUp(PopUpType::notice);
        engine::FrameLoop::StepFrames(20);
    }
}

TEST_F(PhotoPickerTest, DroppingAPictureOntoTheWindowShowsItAndABadOneSaysWhy) {
    Drop(WritePng(files.path() / "dropped.png", 120, 90));
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->width(), 120);

    Drop(WriteBytes(files.path() / "huge.png", PngHeader(20000, 20000)));
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_NE(NoticeText().find("too large"), std::string::npos) << NoticeText();

    // while a popup is up a drop reaches nothing under it
    Drop(WritePng(files.path() / "later.png", 30, 30));
    // The 30 × 30 picture is a good one, so an empty stage here can only mean that the drop was
    // stopped by the notice from the previous file.
    EXPECT_EQ(Shown(), nullptr);
}

TEST_F(PhotoPickerTest, ADroppedPngIsOfferedToTheImportFirstAndShownOnlyWhenItIsNotOneOfOurs) {
    auto* drop =
        engine::FindObject("StudioStageCanvas/Stage/PhotoDisplay")->GetComponent<StudioPhotoDrop>();
    // Keeps the byte count of each offer, which shows both how often the import was asked and that
    // it got the whole file.
    std::vector<size_t> offered;
    bool ours = true;
    // The flag is captured by reference, so changing it later changes the answer of this same
    // callback.
    drop->tryImport = [&](const std::vector<uint8_t>& png) {
        offered.push_back(png.size());
        return ours;
    };
    const fs::path saved = WritePng(files.path() / "saved.png", 40, 40);
    // one of ours: taken by the import, no photo
    Drop(saved);
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0], fs::file_size(saved));
    EXPECT_EQ(Shown(), nullptr);
    // another PNG: offered, refused, shown as a photo
    ours = false;
    Drop(saved);
    EXPECT_EQ(offered.size(), 2u);
    EXPECT_NE(Shown(), nullptr);
    // not a PNG: never offered, and told it is no picture
    Drop(WriteBytes(files.path() / "notes.txt", "hello"));
    // The count stays at 2, as the text file goes past the import straight to the photo load,
    // which refuses it.
    EXPECT_EQ(offered.size(), 2u);
    EXPECT_NE(NoticeText().find("not a picture"), std::string::npos) << NoticeText();
}

TEST_F(PhotoPickerTest, TwoElementsOnOneLoaderBothShowWhatEitherPicked) {
    // a second element on the same loader, with a picture element of its own
    engine::GameObject* display = engine::FindObject("StudioStageCanvas/Stage/PhotoDisplay");
    // The second element gets its own image, so a picture there cannot be mistaken for the first
    // element's.
    engine::Image* otherTarget = UiFactory::MakeImage(display, "Other", "", {0, 0}, {1, 1});
    engine::GameObject* holder = engine::GameObject::Create("OtherPhoto", display);
    auto* other = holder->AddComponent<LocalPathImage>();
    other->galleryImageLoader = loader;
    other->targetImage = otherTarget;
    // Only the second element asks for a load. The first one shows the picture too because the
    // loader's answer goes to both of them.
    other->LoadImage(WritePng(files.path() / "shared.png", 70, 50).string());
    Settle();
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->width(), 70);
    // Comparing pointers shows that both elements share one texture and do not hold a copy each.
    EXPECT_EQ(otherTarget->sprite()->texture(), Shown());
    EXPECT_FALSE(other->isImageLoading);
    EXPECT_FALSE(photo->isImageLoading);
}

TEST_F(PhotoPickerTest, ARefusedReadPermissionOpensTheSettingsAndShowsNoPicture) {
    // The fake phone answers the permission request with a refusal and records what was asked and
    // opened.
    platform::FakeRuntimePermissions& p = Phone(false);
    int permissionAnswers = 0;
    // Listens on the loader itself, because the element's own fail event does not tell a refusal
    // from other failures.
    loader->bringImageWithPathCallback.AddListener(
        [&](CallbackResult r, std::shared_ptr<engine::Texture>, const std::string&) {
            if (r == CallbackResult::PERMISSION)
                ++permissionAnswers;
        });
    photo->LoadImage();
    photo->LoadImage(); // a second tap before the answer starts nothing
    Settle();
    // One request for two LoadImage calls: the second came while the first was still waiting for
    // its answer.
    EXPECT_EQ(p.requests, std::vector<std::string>{platform::RuntimePermissions::kReadStorage});
    EXPECT_EQ(p.settingsOpened, 1);
    EXPECT_EQ(permissionAnswers, 1);
    EXPECT_FALSE(picker->IsOpen());
    // The flags must drop after a refusal just as they do after a finished load.
    EXPECT_FALSE(photo->isImageLoading);
    EXPECT_FALSE(loader->isInGallery);
    EXPECT_NE(NoticeText().find("allow the game"), std::string::npos) << NoticeText();
}

TEST_F(PhotoPickerTest, ALargePhotoIsScaledDownToFitTheStageAndNeverOver2048) {
    // the fitting table: never up, shape kept, within the box and 2,048
    struct Case {
        // The scale is the smallest of box width / width, box height / height, 2048 / longer side,
        // and 1. For 4000 × 3000 it is 1242 / 4000 = 0.3105, so the height is 931.5, rounded to
        // 932. For 1000 × 9000 the 2,048 limit beats the box's 2208 and the width is 227.6, so
        // 228. For 1 × 30000 the width would round to 0 and is held at 1.
        int w, h, boxW, boxH, wantW, wantH;
    } cases[] = {{4000, 3000, 1242, 2208, 1242, 932},  {3000, 4000, 1242, 2208, 1242, 1656},
                 {1000, 9000, 1242, 2208, 228, 2048},  {100, 50, 1242, 2208, 100, 50},
                 {5000, 5000, 4096, 4096, 2048, 2048}, {1, 30000, 300, 300, 1, 300}};
    for (const Case& c : cases) {
        int w = 0, h = 0;
        engine::PhotoFile::FitSize(c.w, c.h, c.boxW, c.boxH, w, h);
        EXPECT_EQ(w, c.wantW) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.wantH) << c.w << "x" << c.h;
    }
    // a real 3000 x 2000 file comes in at the stage's width
    photo->LoadImage(WritePng(files.path() / "big.png", 3000, 2000).string());
    Settle();
    ASSERT_NE(Shown(), nullptr);
    // The scale is 1242 / 3000 = 0.414, and 2000 × 0.414 = 828.
    EXPECT_EQ(Shown()->width(), 1242);
    EXPECT_EQ(Shown()->height(), 828);
}

// Feeds hand-made headers to the reader. The refused ones at the end are plain text, nothing at
// all, a width of zero, a PNG cut after 20 bytes where the height should start, a JPEG that ends
// right after its start, and a JPEG segment claiming 65,535 bytes in a text of six.
TEST(ImageHeaderTest, TheSizeIsReadFromTheHeaderOfEachKindAndNothingElseIsBelieved) {
    // The length is passed along with the pointer because the headers contain zero bytes.
    auto read = [](const std::string& bytes) {
        return engine::ImageHeader::Read(reinterpret_cast<const uint8_t*>(bytes.data()),
                                         bytes.size());
    };
    auto png = read(PngHeader(20000, 30000));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->format, engine::ImageFormat::png);
    EXPECT_EQ(png->width, 20000);
    EXPECT_EQ(png->height, 30000);
    // a JPEG: start, an APP0 segment, then the frame header with 480 x 640
    std::string jpeg =
        std::string("\xff\xd8\xff\xe0\x00\x04xx\xff\xc0\x00\x11\x08\x02\x80\x01\xe0", 18);
    // The APP0 length of 4 counts its own two bytes and the two x letters, so the reader has to
    // skip by it to find the frame header. There the height comes first: 0x0280 = 640, then 0x01E0
    // = 480.
    auto j = read(jpeg);
    ASSERT_TRUE(j);
    EXPECT_EQ(j->format, engine::ImageFormat::jpeg);
    EXPECT_EQ(j->width, 480);
    EXPECT_EQ(j->height, 640);
    // a BMP stored bottom-up (negative height)
    std::string bmp(26, '\0');
    bmp[0] = 'B';
    bmp[1] = 'M';
    bmp[14] = 40;
    bmp[18] = 10;
    // The height is a signed 32-bit number with the low byte first, so -10 is F6 FF FF FF. The
    // size read from it must lose the sign.
    bmp[22] = static_cast<char>(0xf6); // -10
    bmp[23] = bmp[24] = bmp[25] = static_cast<char>(0xff);
    auto b = read(bmp);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->width, 10);
    EXPECT_EQ(b->height, 10);
    // what is not a picture header
    for (const std::string& bad :
         {std::string("hello"), std::string(), PngHeader(0, 10), PngHeader(10, 10).substr(0, 20),
          std::string("\xff\xd8\xff\xd9", 4), std::string("\xff\xd8\xff\xe0\xff\xff", 6)})
        EXPECT_FALSE(read(bad)) << bad.size();
}

#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Paths.h"
#include "platform/gallery/Gallery.h"
#include "platform/permission/FakeRuntimePermissions.h"
#include "platform/permission/PermissionRequest.h"
#include "platform/share/ShareSheet.h"
#include "support/EngineTest.h"
#include "support/StoreFaults.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

using namespace platform;
namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void Touch(const fs::path& file, int secondsAgo) {
    std::ofstream(file) << "x";
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::seconds(secondsAgo));
}

} // namespace

class GalleryTest : public testing_support::EngineTest {
protected:
    testing_support::TempDir pictures;
};

TEST_F(GalleryTest, NamesTakenInTheSameSecondGetANumberAndNothingIsReplaced) {
    // the name table: the first picture keeps its name, later ones count on
    struct Case {
        std::string name;
        int n;
        std::string numbered;
    } cases[] = {{"wendle_20240131154502.png", 1, "wendle_20240131154502.png"},
                 {"wendle_20240131154502.png", 2, "wendle_20240131154502_2.png"},
                 {"wendle_20240131154502.png", 12, "wendle_20240131154502_12.png"},
                 {"picture", 3, "picture_3"}};
    for (const Case& c : cases)
        EXPECT_EQ(Gallery::NumberedName(c.name, c.n), c.numbered) << c.name << " " << c.n;

    // three pictures saved under one name in one second: three files
    DesktopGallery gallery(pictures.path());
    const std::string name = "wendle_20240131154502.png";
    GallerySaveResult a = gallery.SaveImage(Bytes("first"), "wendle", name);
    GallerySaveResult b = gallery.SaveImage(Bytes("second"), "wendle", name);
    GallerySaveResult c = gallery.SaveImage(Bytes("third"), "wendle", name);
    ASSERT_TRUE(a && b && c) << a.detail << b.detail << c.detail;
    EXPECT_EQ(a.path, pictures.path() / "wendle" / name);
    EXPECT_EQ(b.path.filename(), "wendle_20240131154502_2.png");
    EXPECT_EQ(c.path.filename(), "wendle_20240131154502_3.png");
    EXPECT_EQ(Read(a.path), "first");
    EXPECT_EQ(Read(b.path), "second");
    EXPECT_EQ(Read(c.path), "third");
}

TEST_F(GalleryTest, AMissingOrUnwritablePicturesFolderIsSaidAndNothingIsLeftBehind) {
    // the player's setting names a folder that is not there: it is not made
    const fs::path gone = pictures.path() / "unplugged-drive";
    GallerySaveResult missing = DesktopGallery(gone).SaveImage(Bytes("png"), "wendle", "a.png");
    EXPECT_EQ(missing.status, GalleryStatus::folderMissing);
    EXPECT_EQ(missing.path, gone);
    EXPECT_FALSE(fs::exists(gone));

    // a pictures folder the player cannot write to (checked without root's override)
    fs::permissions(pictures.path(), fs::perms::owner_read | fs::perms::owner_exec |
                                         fs::perms::group_read | fs::perms::group_exec |
                                         fs::perms::others_read | fs::perms::others_exec);
    const fs::path root = pictures.path();
    std::string report = testing_support::StoreFaults::InChild([root] {
        GallerySaveResult r = DesktopGallery(root).SaveImage(Bytes("png"), "wendle", "a.png");
        return std::to_string(static_cast<int>(r.status)) + " " + r.path.string();
    });
    fs::permissions(pictures.path(), fs::perms::owner_all);
    EXPECT_EQ(report, std::to_string(static_cast<int>(GalleryStatus::notWritable)) + " " +
                          (root / "wendle").string());
    EXPECT_FALSE(fs::exists(root / "wendle"));

    // names that would lead out of the album are refused
    DesktopGallery gallery(pictures.path());
    EXPECT_EQ(gallery.SaveImage(Bytes("png"), "wendle", "../a.png").status, GalleryStatus::failed);
    EXPECT_EQ(gallery.SaveImage(Bytes("png"), "..", "a.png").status, GalleryStatus::failed);
    EXPECT_EQ(gallery.SaveImage({}, "wendle", "a.png").status, GalleryStatus::failed);
}

TEST_F(GalleryTest, TheUsualPicturesFolderIsMadeWhenItsHomeIsThere) {
    // a fresh account may have no ~/Pictures yet: the usual folder is made,
    // one that a setting names is not, nor a folder whose parent is gone
    struct Case {
        const char* what;
        fs::path folder;
        bool usual;
        GalleryStatus status;
    } cases[] = {
        {"usual, home there", pictures.path() / "Pictures", true, GalleryStatus::saved},
        {"usual, home gone", pictures.path() / "gone-home" / "Pictures", true,
         GalleryStatus::folderMissing},
        {"named by a setting", pictures.path() / "Named", false, GalleryStatus::folderMissing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GallerySaveResult r =
            DesktopGallery(c.folder, c.usual).SaveImage(Bytes("png"), "wendle", "a.png");
        EXPECT_EQ(r.status, c.status) << r.detail;
        EXPECT_EQ(fs::exists(c.folder / "wendle" / "a.png"), c.status == GalleryStatus::saved);
        if (c.status != GalleryStatus::saved) {
            EXPECT_FALSE(fs::exists(c.folder));
        }
    }

    // which folder is the usual one comes from the environment, read in a child
    const fs::path home = pictures.path();
    auto usualWith = [home](const char* picturesSetting) {
        return testing_support::StoreFaults::InChild([home, picturesSetting] {
            ::setenv("HOME", home.c_str(), 1);
            ::setenv("XDG_CONFIG_HOME", (home / "no-config").c_str(), 1);
            if (picturesSetting)
                ::setenv("XDG_PICTURES_DIR", picturesSetting, 1);
            else
                ::unsetenv("XDG_PICTURES_DIR");
            return std::string(engine::Paths::PicturesDirIsUsual() ? "usual" : "named");
        });
    };
    EXPECT_EQ(usualWith(nullptr), "usual");
    EXPECT_EQ(usualWith((home / "Pictures").c_str()), "usual");
    EXPECT_EQ(usualWith("/media/stick/Photos"), "named");
}

TEST_F(GalleryTest, ThePickerListsTheGamesAlbumFirstThenThePicturesFolderNewestFirst) {
    const fs::path root = pictures.path();
    fs::create_directories(root / "wendle");
    Touch(root / "wendle" / "old.png", 300);
    Touch(root / "wendle" / "new.png", 10);
    Touch(root / "holiday.JPG", 5);
    Touch(root / "cat.jpeg", 100);
    Touch(root / "notes.txt", 1);
    Touch(root / "scan.bmp", 200);
    fs::create_directories(root / "folder.png"); // a folder is no picture

    std::vector<std::string> names;
    for (const GalleryPicture& p : DesktopGallery(root).ListPictures("wendle", 100))
        names.push_back(p.path.filename().string() + (p.ownAlbum ? "*" : ""));
    EXPECT_EQ(names, (std::vector<std::string>{"new.png*", "old.png*", "holiday.JPG", "cat.jpeg",
                                               "scan.bmp"}));
    EXPECT_EQ(DesktopGallery(root).ListPictures("wendle", 3).size(), 3u);
    // no album yet and no folder at all: nothing to list, nothing made
    EXPECT_EQ(DesktopGallery(root / "none").ListPictures("wendle", 10).size(), 0u);
    EXPECT_FALSE(fs::exists(root / "none"));
}

class ShareTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        DesktopShareSheet::SetRecordOnly(false);
        DesktopShareSheet::SetViewerProgram("xdg-open");
        EngineTest::TearDown();
    }
};

TEST_F(ShareTest, ThePictureIsWrittenToTheShareFolderAndHandedToTheViewerWithoutAShell) {
    // a harmless stand-in for the viewer; a path with shell characters stays one argument
    DesktopShareSheet::SetViewerProgram("true");
    DesktopShareSheet sheet;
    ShareResult r = sheet.SharePicture(Bytes("png bytes"), "Image.png", "Plushara", "#Plushara");
    EXPECT_TRUE(r.written);
    EXPECT_TRUE(r.handedOver) << r.detail;
    EXPECT_EQ(r.file, dataDir / "share" / "Image.png");
    EXPECT_EQ(Read(r.file), "png bytes");
    EXPECT_FALSE(fs::exists(dataDir / "share" / "Image.png.part"));

    // the next share replaces it; a viewer that is missing leaves the file for the player
    DesktopShareSheet::SetViewerProgram("wendle-no-such-viewer");
    ShareResult again = sheet.SharePicture(Bytes("newer"), "Image.png", "Plushara", "#Plushara");
    EXPECT_TRUE(again.written);
    EXPECT_FALSE(again.handedOver);
    EXPECT_NE(again.detail.find("wendle-no-such-viewer"), std::string::npos);
    EXPECT_EQ(Read(again.file), "newer");

    // a headless run records only
    DesktopShareSheet::SetRecordOnly(true);
    ShareResult recorded = sheet.SharePicture(Bytes("x"), "Image.png", "Plushara", "#Plushara");
    EXPECT_TRUE(recorded.written);
    EXPECT_FALSE(recorded.handedOver);
    std::ifstream log(dataDir / "share.jsonl");
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(log, line);)
        lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["subject"], "Plushara");
    EXPECT_EQ(lines[0]["text"], "#Plushara");
    EXPECT_EQ(lines[0]["opened"], true);
    EXPECT_EQ(lines[2]["opened"], false);

    // a name that would leave the share folder is refused
    EXPECT_FALSE(sheet.SharePicture(Bytes("x"), "../x.png", "s", "t").written);
}

class PermissionRequestTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto fake = std::make_unique<FakeRuntimePermissions>();
        permissions = fake.get();
        RuntimePermissions::SetInstance(std::move(fake));
    }
    void TearDown() override {
        RuntimePermissions::SetInstance(nullptr);
        engine::Application::SetFocused(true);
        EngineTest::TearDown();
    }
    static void Frame(double seconds = 1.0 / 60) { engine::FrameLoop::Step(seconds); }
    FakeRuntimePermissions* permissions = nullptr;
};

TEST_F(PermissionRequestTest, ThePlayersAnswerEndsTheWaitAndAHeldPermissionIsNotAskedFor) {
    // held already: no question
    permissions->granted.insert(RuntimePermissions::kWriteStorage);
    auto held = PermissionRequest::Start(RuntimePermissions::kWriteStorage);
    EXPECT_TRUE(held->Done());
    EXPECT_TRUE(held->Granted());
    EXPECT_FALSE(held->Asked());
    EXPECT_TRUE(permissions->requests.empty());

    // refused in the dialog: done at once, not granted
    auto refused = PermissionRequest::Start(RuntimePermissions::kReadStorage);
    EXPECT_TRUE(refused->Done());
    EXPECT_FALSE(refused->Granted());
    EXPECT_EQ(permissions->requests.size(), 1u);

    // the dialog answers two frames later: the wait ends on that answer
    permissions->answer.reset();
    auto later = PermissionRequest::Start(RuntimePermissions::kReadStorage);
    Frame();
    EXPECT_FALSE(later->Done());
    permissions->Answer(RuntimePermissions::kReadStorage, true);
    EXPECT_TRUE(later->Done());
    EXPECT_TRUE(later->Granted());

    // the desktop has no such permissions: granted, never asked
    RuntimePermissions::SetInstance(std::make_unique<DesktopRuntimePermissions>());
    auto desktop = PermissionRequest::Start(RuntimePermissions::kWriteStorage);
    EXPECT_TRUE(desktop->Done() && desktop->Granted() && !desktop->Asked());
}

TEST_F(PermissionRequestTest, ASystemThatNeverAnswersIsReadOnceTheFocusIsBackOrAfterTheTimeOut) {
    permissions->answer.reset();
    auto ask = PermissionRequest::Start(RuntimePermissions::kWriteStorage);
    // the dialog takes the focus; the player allows it there
    engine::Application::SetFocused(false);
    Frame();
    EXPECT_FALSE(ask->Done());
    permissions->granted.insert(RuntimePermissions::kWriteStorage);
    engine::Application::SetFocused(true);
    Frame();
    EXPECT_FALSE(ask->Done()); // the answer may still come
    Frame(PermissionRequest::kFocusGraceSeconds);
    EXPECT_TRUE(ask->Done());
    EXPECT_TRUE(ask->Granted());

    // no focus change and no answer at all: the time-out ends it, refused
    auto silent = PermissionRequest::Start(RuntimePermissions::kReadStorage);
    for (int i = 0; i < 3; ++i)
        Frame(PermissionRequest::kTimeoutSeconds / 4);
    EXPECT_FALSE(silent->Done());
    Frame(PermissionRequest::kTimeoutSeconds / 4);
    EXPECT_TRUE(silent->Done());
    EXPECT_FALSE(silent->Granted());
}

#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The player's photo gallery: pictures the game saves there, in its own
// album, and the pictures a player can pick a photo from. Results say what
// went wrong; the caller tells the player and writes the log.
namespace platform {

enum class GalleryStatus { saved, folderMissing, notWritable, diskFull, failed };

struct GallerySaveResult {
    GalleryStatus status = GalleryStatus::failed;
    // Where the picture was stored (saved), or the folder that failed.
    std::filesystem::path path;
    // What went wrong, for the log (the caller writes it: saves run on a
    // worker thread, which never logs).
    std::string detail;
    explicit operator bool() const { return status == GalleryStatus::saved; }
};

struct GalleryPicture {
    std::filesystem::path path;
    // In the game's own album (listed first).
    bool ownAlbum = false;
};

class Gallery {
public:
    virtual ~Gallery() = default;
    static Gallery& Instance();
    static void SetInstance(std::unique_ptr<Gallery> gallery);

    // Stores PNG bytes as `fileName` in the album. A name already taken (two
    // pictures in one second) gets a number: "a.png", "a_2.png", "a_3.png".
    // Nothing half written is left behind on failure.
    virtual GallerySaveResult SaveImage(const std::vector<uint8_t>& png, const std::string& album,
                                        const std::string& fileName) = 0;
    // Pictures to pick from: the album's first, then the rest of the
    // pictures folder, each newest first; at most `limit`.
    virtual std::vector<GalleryPicture> ListPictures(const std::string& album, size_t limit) = 0;
    // The pictures folder, to tell the player where things are.
    virtual std::filesystem::path Folder() = 0;

    // "name.png" numbered n: n 1 is the name itself, then "name_2.png"...
    static std::string NumberedName(const std::string& fileName, int n);
    // Whether a file name looks like a picture the game can show (.png,
    // .jpg, .jpeg, .bmp, any letter case).
    static bool IsPictureName(const std::filesystem::path& file);
};

// The desktop: the pictures folder ($XDG_PICTURES_DIR, the user-dirs
// setting, else ~/Pictures); an album is a folder in it. A missing pictures
// folder that a setting names is not made (it may be a drive that is gone):
// the save answers folderMissing. The usual ~/Pictures is made when the home
// folder is there, as a fresh account may not have it yet.
class DesktopGallery : public Gallery {
public:
    DesktopGallery();
    explicit DesktopGallery(std::filesystem::path picturesFolder, bool makeWhenMissing = false);

    GallerySaveResult SaveImage(const std::vector<uint8_t>& png, const std::string& album,
                                const std::string& fileName) override;
    std::vector<GalleryPicture> ListPictures(const std::string& album, size_t limit) override;
    std::filesystem::path Folder() override { return root; }

private:
    std::filesystem::path root;
    bool makeIfMissing = false;
};

} // namespace platform

/*
 * Saves pictures into album folders on disk and lists them for a picker. A save checks the names,
 * makes sure the folders are there, claims a free file name and writes the bytes; each failing
 * step returns a status with a text. System errors travel through errno, which is copied before
 * another call can change it. Listing reads the album and then the pictures folder, and keeps no
 * state between calls.
 */
#include "engine/core/Paths.h"
#include "platform/ServiceSlot.h"
#include "platform/gallery/Gallery.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fmt/core.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {
ServiceSlot<Gallery>& Slot() {
    static ServiceSlot<Gallery> slot;
    return slot;
}

// Turns an errno value into the status the caller acts on; values not named here become the
// general failure.
GalleryStatus StatusOf(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
        return GalleryStatus::notWritable;
    case ENOSPC:
    case EDQUOT:
        return GalleryStatus::diskFull;
    case ENOENT:
    case ENOTDIR:
        return GalleryStatus::folderMissing;
    default:
        return GalleryStatus::failed;
    }
}

// A single file or folder name of our own: never a path that leads elsewhere.
bool IsPlainName(const std::string& name) {
    // A slash would let the name reach another folder, and a zero byte would cut it short once it
    // is passed on as a C string.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// Writes all bytes; false with errno set.
bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // One write may take only part of the data: if 4 of 10 bytes go out, the next round offers
        // the remaining 6.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            // A signal interrupted the call before it wrote anything, so the same bytes are tried
            // again.
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// The folder's pictures, newest first.
std::vector<GalleryPicture> PicturesIn(const std::filesystem::path& dir, bool own) {
    std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> found;
    std::error_code ec;
    // The error-code forms keep this from throwing: a missing folder gives an empty list, and an
    // error midway keeps the pictures found so far.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc) || !Gallery::IsPictureName(it->path()))
            continue;
        // When the time cannot be read the library returns the earliest possible time, so such a
        // file sorts last instead of being dropped.
        auto when = it->last_write_time(fileEc);
        found.emplace_back(when, it->path());
    }
    // Equal times are ordered by path, descending, so the result does not depend on the order in
    // which the folder is read.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second > b.second;
    });
    std::vector<GalleryPicture> out;
    out.reserve(found.size());
    for (auto& [when, path] : found)
        out.push_back({path, own});
    return out;
}
} // namespace

Gallery& Gallery::Instance() {
    return Slot().GetOr<DesktopGallery>();
}
void Gallery::SetInstance(std::unique_ptr<Gallery> gallery) {
    Slot().Set(std::move(gallery));
}

std::string Gallery::NumberedName(const std::string& fileName, int n) {
    if (n <= 1)
        return fileName;
    // The last dot splits the name, so "a.b.png" with 2 becomes "a.b_2.png"; without a dot the
    // number goes at the end.
    const size_t dot = fileName.rfind('.');
    const std::string stem = dot == std::string::npos ? fileName : fileName.substr(0, dot);
    const std::string ext = dot == std::string::npos ? "" : fileName.substr(dot);
    return stem + "_" + std::to_string(n) + ext;
}

bool Gallery::IsPictureName(const std::filesystem::path& file) {
    // The extension of a file named just ".png" is empty by the library's rules, so that file does
    // not count as a picture.
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".bmp";
}

namespace {
// Makes `dir` when it is missing (its parent is there); the failure, if any.
std::optional<GallerySaveResult> MakeFolder(const std::filesystem::path& dir) {
    std::error_code ec;
    // EEXIST counts as success because another thread or program may make the folder between the
    // check and mkdir.
    if (std::filesystem::is_directory(dir, ec) || ::mkdir(dir.c_str(), 0755) == 0 ||
        errno == EEXIST)
        return std::nullopt;
    const int error = errno;
    GalleryStatus s = StatusOf(error);
    // A missing path at this point is reported as a general failure, so this helper never answers
    // folderMissing.
    return GallerySaveResult{s == GalleryStatus::folderMissing ? GalleryStatus::failed : s, dir,
                             fmt::format("cannot make {}: {}", dir.string(), std::strerror(error))};
}
} // namespace

// The root is the parent of the path PicturesDir gives, since SaveImage adds the album folder
// itself.
DesktopGallery::DesktopGallery()
    : DesktopGallery(engine::Paths::PicturesDir().parent_path(),
                     engine::Paths::PicturesDirIsUsual()) {}
DesktopGallery::DesktopGallery(std::filesystem::path picturesFolder, bool makeWhenMissing)
    : root(std::move(picturesFolder)), makeIfMissing(makeWhenMissing) {}

GallerySaveResult DesktopGallery::SaveImage(const std::vector<uint8_t>& png,
                                            const std::string& album, const std::string& fileName) {
    if (!IsPlainName(album) || !IsPlainName(fileName) || png.empty()) {
        return {GalleryStatus::failed, root,
                fmt::format("'{}' in '{}' is not a picture to save", fileName, album)};
    }
    std::error_code ec;
    // Only one level is made: if the parent is missing too, nothing is created and the next check
    // answers folderMissing.
    if (makeIfMissing && std::filesystem::is_directory(root.parent_path(), ec))
        if (std::optional<GallerySaveResult> failed = MakeFolder(root))
            return *failed;
    if (!std::filesystem::is_directory(root, ec)) {
        return {GalleryStatus::folderMissing, root,
                fmt::format("the pictures folder {} does not exist", root.string())};
    }
    const std::filesystem::path dir = root / album;
    if (std::optional<GallerySaveResult> failed = MakeFolder(dir))
        return *failed;
    // The first free name: a picture already there is never replaced.
    constexpr int kMostNumbers = 1000;
    for (int n = 1; n <= kMostNumbers; ++n) {
        const std::filesystem::path file = dir / NumberedName(fileName, n);
        // O_EXCL makes the test for a free name and the creation one step, so two saves at the
        // same moment cannot get the same file. A taken name moves on to the next number.
        int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0) {
            const int error = errno;
            return {StatusOf(error), dir,
                    fmt::format("cannot write {}: {}", file.string(), std::strerror(error))};
        }
        bool ok = WriteAll(fd, png);
        int error = ok ? 0 : errno;
        // Some file systems report a failed write only on close, so its result counts too. An
        // earlier write error is kept, as it is the first cause.
        if (::close(fd) != 0 && ok) {
            ok = false;
            error = errno;
        }
        if (!ok) {
            ::unlink(file.c_str());
            return {StatusOf(error), dir,
                    fmt::format("cannot write {}: {}", file.string(), std::strerror(error))};
        }
        return {GalleryStatus::saved, file, {}};
    }
    return {GalleryStatus::failed, dir,
            fmt::format("{} names like {} are taken in {}", kMostNumbers, fileName, dir.string())};
}

std::vector<GalleryPicture> DesktopGallery::ListPictures(const std::string& album, size_t limit) {
    std::vector<GalleryPicture> out;
    // An album name that is not plain only skips the album; the pictures folder is still listed.
    if (IsPlainName(album))
        out = PicturesIn(root / album, true);
    // The listing does not go into subfolders, so the album's pictures do not appear a second
    // time.
    for (GalleryPicture& p : PicturesIn(root, false))
        out.push_back(std::move(p));
    // Cutting after the merge favours the album: with 3 album pictures, 4 others and a limit of 5,
    // all 3 stay and the 2 newest others follow.
    if (out.size() > limit)
        out.resize(limit);
    return out;
}

} // namespace platform

#pragma once

#include "platform/gallery/Gallery.h"

#include <mutex>

namespace platform {

// A gallery in memory for tests: what was saved, the answer a save gets,
// and the pictures the picker lists (paths of test files, which may be
// missing or damaged on purpose).
class FakeGallery : public Gallery {
public:
    struct Saved {
        std::string album, fileName;
        std::vector<uint8_t> png;
    };
    GalleryStatus answer = GalleryStatus::saved;
    std::vector<GalleryPicture> pictures;

    GallerySaveResult SaveImage(const std::vector<uint8_t>& png, const std::string& album,
                                const std::string& fileName) override {
        std::lock_guard lock(mutex);
        if (answer != GalleryStatus::saved)
            return {answer, "/fake/" + album, "the fake gallery refuses"};
        saved.push_back({album, fileName, png});
        return {GalleryStatus::saved, "/fake/" + album + "/" + fileName, {}};
    }
    std::vector<GalleryPicture> ListPictures(const std::string&, size_t limit) override {
        std::vector<GalleryPicture> out = pictures;
        if (out.size() > limit)
            out.resize(limit);
        return out;
    }
    std::filesystem::path Folder() override { return "/fake"; }

    std::vector<Saved> Taken() {
        std::lock_guard lock(mutex);
        return saved;
    }

private:
    std::mutex mutex;
    std::vector<Saved> saved;
};

} // namespace platform

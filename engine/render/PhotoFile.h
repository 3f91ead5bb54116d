#pragma once

#include "engine/render/PixelBuffer.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

// Reads a photo the player picked or dropped into pixels small enough to
// show: never more than kMaxSide on a side and within the box it is shown
// in, scaled down with an area average. The header's size is read first: a
// file that claims more than kMaxPixels, is larger than kMaxFileBytes, is no
// PNG, JPEG or BMP, or does not decode is refused before memory is spent on
// it. Safe on a worker thread: touches only its arguments, never logs.
enum class PhotoLoadStatus { loaded, missing, unreadable, notAnImage, tooLarge, damaged };

struct PhotoLoadResult {
    PhotoLoadStatus status = PhotoLoadStatus::unreadable;
    PixelBuffer pixels; // loaded: the fitted picture
    // The file's own size (when its header could be read).
    int fileWidth = 0, fileHeight = 0;
    std::string detail; // for the log
    explicit operator bool() const { return status == PhotoLoadStatus::loaded; }
    // What a load that ran out of memory answers.
    static PhotoLoadResult OutOfMemory() {
        PhotoLoadResult r;
        r.status = PhotoLoadStatus::tooLarge;
        r.detail = "there was not enough memory to open the picture";
        return r;
    }
};

class PhotoFile {
public:
    static constexpr int kMaxSide = 2048;
    static constexpr int64_t kMaxPixels = 32'000'000;
    static constexpr int64_t kMaxFileBytes = 96ll << 20;

    static PhotoLoadResult Load(const std::filesystem::path& file, int boxWidth, int boxHeight);
    // The size a w × h picture is shown at in the box (and never over
    // kMaxSide): scaled down keeping its shape, never up; at least 1 × 1.
    static void FitSize(int w, int h, int boxWidth, int boxHeight, int& outW, int& outH);
    // Area-average scaling of RGBA pixels (for tests and the loader).
    static PixelBuffer Downscale(const PixelBuffer& source, int w, int h);
};

} // namespace engine

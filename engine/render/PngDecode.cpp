#include "engine/render/PngDecode.h"

#include "engine/render/PngFormat.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <libdeflate.h>
#include <mutex>
#include <png.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

// One row of the half-size picture from two rows of the file (the same row
// twice for an odd last one): each pixel the alpha-weighted mean of four. An
// odd last column is its own neighbour.
void HalveRows(const uint8_t* r0, const uint8_t* r1, uint8_t* o, int width) {
    const int half = (width + 1) / 2;
    for (int x = 0; x < half; ++x, o += 4) {
        const int right = 2 * x + 1 < width ? 2 * x + 1 : 2 * x;
        const uint8_t* p[4] = {r0 + 8 * x, r0 + 4 * right, r1 + 8 * x, r1 + 4 * right};
        unsigned a = p[0][3] + p[1][3] + p[2][3] + p[3][3];
        // Most pixels of a layer are clear or opaque: the same means, sooner.
        if (a == 0) {
            o[0] = o[1] = o[2] = o[3] = 0;
            continue;
        }
        if (a == 4 * 255) {
            for (int c = 0; c < 3; ++c)
                o[c] = static_cast<uint8_t>((p[0][c] + p[1][c] + p[2][c] + p[3][c] + 2) / 4);
            o[3] = 255;
            continue;
        }
        for (int c = 0; c < 3; ++c) {
            unsigned sum = 0;
            for (const uint8_t* q : p)
                sum += q[c] * q[3];
            o[c] = a ? static_cast<uint8_t>((sum + a / 2) / a) : 0;
        }
        o[3] = static_cast<uint8_t>((a + 2) / 4);
    }
}

// What one decode works on. Everything that lives across libpng's calls is
// here, behind a pointer set before the jump point, so an error's jump back
// leaves nothing half made on the stack.
struct Decode {
    int w = 0, h = 0;
    bool half = false;
    bool whole = false; // read at full size
    DecodedPixels out;
    std::vector<uint8_t> rows;       // two file rows (half size, streamed)
    std::vector<png_bytep> pointers; // every row (a whole decode)
    std::string error;
};

void OnError(png_structp png, png_const_charp message) {
    static_cast<Decode*>(png_get_error_ptr(png))->error = message ? message : "libpng error";
    png_longjmp(png, 1);
}
void OnWarning(png_structp, png_const_charp) {}

// False on any error (the reason in d.error). No object with a destructor is
// made in here: libpng leaves by a long jump.
bool Read(png_structp png, png_infop info, Decode& d) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    png_uint_32 pw = 0, ph = 0;
    int depth = 0, type = 0, interlace = 0;
    png_get_IHDR(png, info, &pw, &ph, &depth, &type, &interlace, nullptr, nullptr);
    if (static_cast<int>(pw) != d.w || static_cast<int>(ph) != d.h) {
        d.error = "the picture changed size since it was loaded";
        return false;
    }
    if (type == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY && depth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (depth == 16)
        png_set_strip_16(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    const bool interlaced = interlace != PNG_INTERLACE_NONE;
    if (interlaced)
        png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const size_t rowBytes = static_cast<size_t>(d.w) * 4;
    if (png_get_rowbytes(png, info) != rowBytes) {
        d.error = "unexpected row layout";
        return false;
    }
    if (d.half && !interlaced) {
        d.out = DecodedPixels((d.w + 1) / 2, (d.h + 1) / 2);
        if (d.out.empty()) {
            d.error = "out of memory";
            return false;
        }
        d.rows.resize(rowBytes * 2);
        uint8_t* r0 = d.rows.data();
        uint8_t* r1 = r0 + rowBytes;
        for (int y = 0; y < d.out.height(); ++y) {
            png_read_row(png, r0, nullptr);
            const bool pair = 2 * y + 1 < d.h;
            if (pair)
                png_read_row(png, r1, nullptr);
            HalveRows(r0, pair ? r1 : r0, d.out.data() + y * d.out.pitch(), d.w);
        }
    } else {
        // Whole: every row straight into the picture (an interlaced file
        // needs them all at once; one kept at half size is halved after).
        d.whole = true;
        d.out = DecodedPixels(d.w, d.h);
        if (d.out.empty()) {
            d.error = "out of memory";
            return false;
        }
        d.pointers.resize(static_cast<size_t>(d.h));
        for (int y = 0; y < d.h; ++y)
            d.pointers[static_cast<size_t>(y)] = d.out.data() + y * d.out.pitch();
        png_read_image(png, d.pointers.data());
    }
    png_read_end(png, nullptr);
    return true;
}

// The common case, decoded without libpng: 8-bit RGB or RGBA, not
// interlaced, no transparent colour, its compressed pixels inflated in one
// call (several times faster than inflating them a row at a time). None
// when the file is anything else, or anything in it looks wrong: libpng
// then reads it and says what is wrong. The filtered rows exist whole for
// the moment of the decode, so only pictures up to kFastRawBytes take this
// way (a full-screen background is streamed by libpng instead).
constexpr size_t kFastRawBytes = 9u << 20;

uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Undoes one row's filter in place; `prev` is the row above, unfiltered
// (zeros for the first). False for an unknown filter.
bool Unfilter(uint8_t filter, uint8_t* row, const uint8_t* prev, size_t bytes, int bpp) {
    switch (filter) {
    case 0:
        return true;
    case 1:
        for (size_t i = bpp; i < bytes; ++i)
            row[i] = static_cast<uint8_t>(row[i] + row[i - bpp]);
        return true;
    case 2:
        for (size_t i = 0; i < bytes; ++i)
            row[i] = static_cast<uint8_t>(row[i] + prev[i]);
        return true;
    case 3:
        for (size_t i = 0; i < bytes; ++i) {
            const int left = i >= static_cast<size_t>(bpp) ? row[i - bpp] : 0;
            row[i] = static_cast<uint8_t>(row[i] + ((left + prev[i]) >> 1));
        }
        return true;
    case 4:
        for (size_t i = 0; i < bytes; ++i) {
            const bool first = i < static_cast<size_t>(bpp);
            row[i] = static_cast<uint8_t>(
                row[i] + Paeth(first ? 0 : row[i - bpp], prev[i], first ? 0 : prev[i - bpp]));
        }
        return true;
    default:
        return false;
    }
}

// One unfiltered row as RGBA.
void ToRgba(const uint8_t* row, int width, int bpp, uint8_t* out) {
    if (bpp == 4) {
        std::memcpy(out, row, static_cast<size_t>(width) * 4);
        return;
    }
    for (int x = 0; x < width; ++x, row += 3, out += 4) {
        out[0] = row[0];
        out[1] = row[1];
        out[2] = row[2];
        out[3] = 0xff;
    }
}

// A file's bytes, read whole for the moment of a decode.
struct FileBytes {
    explicit FileBytes(const std::filesystem::path& file) {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return;
        struct stat info {};
        if (::fstat(fd, &info) == 0 && info.st_size > 0) {
            const size_t size = static_cast<size_t>(info.st_size);
            PageBuffer buffer(size);
            size_t got = 0;
            while (!buffer.empty() && got < size) {
                const ssize_t n = ::read(fd, buffer.data() + got, size - got);
                if (n <= 0)
                    break;
                got += static_cast<size_t>(n);
            }
            if (got == size) {
                pages = std::move(buffer);
                bytes = pages.data();
                length = size;
            }
        }
        ::close(fd);
    }
    PageBuffer pages;
    const uint8_t* bytes = nullptr;
    size_t length = 0;
};

std::optional<DecodedPixels> DecodeFast(const std::filesystem::path& file, int width, int height,
                                        bool half) {
    FileBytes png(file);
    if (!HasPngSignature(png.bytes, png.length))
        return std::nullopt;
    // The compressed pixels: the one IDAT chunk where it is, or the chunks
    // joined (counted first, copied second).
    struct Piece {
        const uint8_t* data;
        size_t length;
    };
    std::vector<Piece> pieces;
    size_t compressedBytes = 0;
    int bpp = 0;
    bool ended = false;
    for (size_t at = 8; !ended;) {
        if (at + 12 > png.length)
            return std::nullopt;
        const uint32_t length = PngBig32(png.bytes + at);
        if (length > png.length - at - 12)
            return std::nullopt;
        const uint8_t* type = png.bytes + at + 4;
        const uint8_t* data = type + 4;
        const bool critical = (type[0] & 0x20) == 0;
        if (critical && libdeflate_crc32(0, type, length + 4) != PngBig32(data + length))
            return std::nullopt;
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (length != 13 || at != 8 || static_cast<int>(PngBig32(data)) != width ||
                static_cast<int>(PngBig32(data + 4)) != height || data[8] != 8 || data[10] != 0 ||
                data[11] != 0 || data[12] != 0)
                return std::nullopt;
            if (data[9] == 6)
                bpp = 4;
            else if (data[9] == 2)
                bpp = 3;
            else
                return std::nullopt;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            pieces.push_back({data, length});
            compressedBytes += length;
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            ended = true;
        } else if (critical || std::memcmp(type, "tRNS", 4) == 0) {
            return std::nullopt; // a palette, or a chunk this does not know
        }
        at += 12 + length;
    }
    if (bpp == 0 || compressedBytes == 0)
        return std::nullopt;
    const size_t rowBytes = static_cast<size_t>(width) * bpp;
    const size_t rawBytes = (rowBytes + 1) * static_cast<size_t>(height);
    if (rawBytes > kFastRawBytes)
        return std::nullopt;
    PageBuffer joined;
    const uint8_t* compressed = pieces.front().data;
    if (pieces.size() > 1) {
        joined = PageBuffer(compressedBytes);
        if (joined.empty())
            return std::nullopt;
        size_t at = 0;
        for (const Piece& piece : pieces) {
            std::memcpy(joined.data() + at, piece.data, piece.length);
            at += piece.length;
        }
        compressed = joined.data();
    }
    PageBuffer raw(rawBytes);
    if (raw.empty())
        return std::nullopt;
    libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
    if (inflater == nullptr)
        return std::nullopt;
    size_t got = 0;
    const libdeflate_result result = libdeflate_zlib_decompress(
        inflater, compressed, compressedBytes, raw.data(), rawBytes, &got);
    libdeflate_free_decompressor(inflater);
    if (result != LIBDEFLATE_SUCCESS || got != rawBytes)
        return std::nullopt;

    // Rows unfiltered in place, each against the one above.
    const std::vector<uint8_t> zeros(rowBytes, 0);
    auto row = [&](int y) { return raw.data() + static_cast<size_t>(y) * (rowBytes + 1); };
    for (int y = 0; y < height; ++y) {
        uint8_t* r = row(y);
        if (!Unfilter(r[0], r + 1, y ? row(y - 1) + 1 : zeros.data(), rowBytes, bpp))
            return std::nullopt;
    }
    if (!half) {
        DecodedPixels out(width, height);
        if (out.empty())
            return std::nullopt;
        for (int y = 0; y < height; ++y)
            ToRgba(row(y) + 1, width, bpp, out.data() + y * out.pitch());
        return out;
    }
    DecodedPixels out((width + 1) / 2, (height + 1) / 2);
    if (out.empty())
        return std::nullopt;
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * 8);
    uint8_t* r0 = rgba.data();
    uint8_t* r1 = r0 + static_cast<size_t>(width) * 4;
    for (int y = 0; y < out.height(); ++y) {
        const bool pair = 2 * y + 1 < height;
        const uint8_t *a = row(2 * y) + 1, *b = pair ? row(2 * y + 1) + 1 : a;
        if (bpp == 4) {
            HalveRows(a, b, out.data() + y * out.pitch(), width);
        } else {
            ToRgba(a, width, bpp, r0);
            ToRgba(b, width, bpp, r1);
            HalveRows(r0, r1, out.data() + y * out.pitch(), width);
        }
    }
    return out;
}

DecodedPixels Halve(const DecodedPixels& pixels) {
    DecodedPixels out((pixels.width() + 1) / 2, (pixels.height() + 1) / 2);
    if (out.empty())
        return out;
    for (int y = 0; y < out.height(); ++y) {
        const uint8_t* r0 = pixels.data() + (2 * y) * pixels.pitch();
        const uint8_t* r1 = 2 * y + 1 < pixels.height() ? r0 + pixels.pitch() : r0;
        HalveRows(r0, r1, out.data() + y * out.pitch(), pixels.width());
    }
    return out;
}

// Pages given back by decodes, for the next ones: mapping fresh pages costs
// a fault per page and unmapping them interrupts every core the program
// runs on. Bounded, and emptied when decodes stop (see Texture).
class PageCache {
public:
    static constexpr size_t kGranule = 64u << 10;
    static constexpr size_t kMaxCached = 8u << 20;

    uint8_t* Acquire(size_t size, size_t& capacity) {
        capacity = (size + kGranule - 1) / kGranule * kGranule;
        {
            std::lock_guard lock(mutex);
            size_t best = blocks.size();
            for (size_t i = 0; i < blocks.size(); ++i)
                if (blocks[i].capacity >= capacity && blocks[i].capacity <= 2 * capacity &&
                    (best == blocks.size() || blocks[i].capacity < blocks[best].capacity))
                    best = i;
            if (best < blocks.size()) {
                Block b = blocks[best];
                blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(best));
                cached -= b.capacity;
                capacity = b.capacity;
                return b.bytes;
            }
        }
        void* at =
            ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        return at == MAP_FAILED ? nullptr : static_cast<uint8_t*>(at);
    }

    void Release(uint8_t* bytes, size_t capacity) {
        {
            std::lock_guard lock(mutex);
            if (cached + capacity <= kMaxCached) {
                blocks.push_back({bytes, capacity});
                cached += capacity;
                return;
            }
        }
        ::munmap(bytes, capacity);
    }

    void Trim() {
        std::vector<Block> gone;
        {
            std::lock_guard lock(mutex);
            gone.swap(blocks);
            cached = 0;
        }
        for (const Block& b : gone)
            ::munmap(b.bytes, b.capacity);
    }

    size_t Cached() {
        std::lock_guard lock(mutex);
        return cached;
    }

private:
    struct Block {
        uint8_t* bytes;
        size_t capacity;
    };
    std::mutex mutex;
    std::vector<Block> blocks;
    size_t cached = 0;
};

// Never destroyed: buffers may be freed by statics that outlive it.
PageCache& Pages() {
    static auto* cache = new PageCache;
    return *cache;
}

} // namespace

PageBuffer::PageBuffer(size_t size) {
    if (size == 0)
        return;
    bytes = Pages().Acquire(size, capacity);
    if (bytes)
        length = size;
}

PageBuffer::~PageBuffer() {
    if (bytes)
        Pages().Release(bytes, capacity);
}

PageBuffer::PageBuffer(PageBuffer&& other) noexcept
    : bytes(other.bytes), length(other.length), capacity(other.capacity) {
    other.bytes = nullptr;
    other.length = other.capacity = 0;
}

PageBuffer& PageBuffer::operator=(PageBuffer&& other) noexcept {
    if (this != &other) {
        if (bytes)
            Pages().Release(bytes, capacity);
        bytes = other.bytes;
        length = other.length;
        capacity = other.capacity;
        other.bytes = nullptr;
        other.length = other.capacity = 0;
    }
    return *this;
}

void PageBuffer::TrimCache() {
    Pages().Trim();
}

size_t PageBuffer::cachedBytes() {
    return Pages().Cached();
}

DecodedPixels::DecodedPixels(int width, int height)
    : w(width), h(height), pages(static_cast<size_t>(width) * height * 4) {}

PixelBuffer DecodedPixels::ToPixelBuffer() const {
    PixelBuffer out(w, h);
    if (!empty())
        std::memcpy(out.data(), data(), static_cast<size_t>(pitch()) * h);
    return out;
}

std::optional<PixelBuffer> DecodePngFile(const std::filesystem::path& file, int width, int height,
                                         bool half, std::string& error) {
    auto pixels = DecodePng(file, width, height, half, error);
    if (!pixels)
        return std::nullopt;
    return pixels->ToPixelBuffer();
}

std::optional<DecodedPixels> DecodePng(const std::filesystem::path& file, int width, int height,
                                       bool half, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "no size";
        return std::nullopt;
    }
    if (auto fast = DecodeFast(file, width, height, half))
        return fast;
    FILE* in = std::fopen(file.string().c_str(), "rb");
    if (in == nullptr) {
        error = "cannot open the file";
        return std::nullopt;
    }
    Decode d;
    d.w = width;
    d.h = height;
    d.half = half;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &d, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    if (info != nullptr) {
        png_init_io(png, in);
        ok = Read(png, info, d);
    } else {
        d.error = "out of memory";
    }
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    std::fclose(in);
    if (!ok) {
        error = d.error.empty() ? "not a readable PNG" : d.error;
        return std::nullopt;
    }
    if (half && d.whole) {
        DecodedPixels smaller = Halve(d.out); // an interlaced file, read whole
        if (smaller.empty()) {
            error = "out of memory";
            return std::nullopt;
        }
        return smaller;
    }
    return std::move(d.out);
}

} // namespace engine

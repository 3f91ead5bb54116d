/*
 * Checks that named texts can be stored in a PNG beside its pixels and read back, and that the
 * reader gives a definite status for bytes it cannot use. The round trip tests go through
 * EncodePng, ReadPngText and DecodePng. The others build chunks by hand with Chunk and Deflate,
 * then splice them into an encoded picture with WithChunks, which reaches chunk forms and faults
 * that the encoder would not produce on request. The tests share no state, as each one encodes its
 * own picture.
 */
#include "engine/render/PngText.h"
#include "engine/render/PixelBuffer.h"
#include "support/EngineTest.h"

#include <zlib.h>

using namespace engine;

namespace {

class PngTextTest : public testing_support::EngineTest {};

// The first column is fully clear yet keeps its colour, so pixel (0,2) is {0, 100, 9, 0}, and a
// round trip that dropped the colour under zero alpha would show. Alpha elsewhere falls from 255
// in row 0 to 175 in row 4, so the picture is not opaque and must be written with its alpha.
PixelBuffer Pixels() {
    PixelBuffer p(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            p.Set(x, y,
                  {static_cast<uint8_t>(x * 30), static_cast<uint8_t>(y * 50), 9,
                   static_cast<uint8_t>(x == 0 ? 0 : 255 - y * 20)});
    return p;
}

// PNG stores its integers with the high byte first: 0x01020304 is appended as 01 02 03 04.
void PutBigEndian(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

// Lays out length, type, data and CRC. The length counts the data alone, while the CRC runs over
// type and data, so it is carried from the first crc32 call into the second. `type` must be four
// characters, the number of bytes hashed.
std::vector<uint8_t> Chunk(const std::string& type, const std::string& data) {
    std::vector<uint8_t> out;
    PutBigEndian(out, static_cast<uint32_t>(data.size()));
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type.data()), 4);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
    PutBigEndian(out, static_cast<uint32_t>(crc));
    return out;
}

// `size` goes in as the room available and comes back as the bytes written. Without the resize the
// stream would end in padding zeros.
std::string Deflate(const std::string& text) {
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size,
             reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()));
    out.resize(size);
    return out;
}

// A picture's bytes with `extra` chunks put right after its header chunk.
std::vector<uint8_t> WithChunks(const std::vector<std::vector<uint8_t>>& extra) {
    std::vector<uint8_t> png = Pixels().EncodePng();
    // The signature's 8 bytes, then the header chunk: 12 for length, type and CRC, and 13 of data.
    // The header must stay the first chunk, so the extra ones go in at byte 33.
    const size_t afterHeader = 8 + 12 + 13;
    std::vector<uint8_t> out(png.begin(), png.begin() + afterHeader);
    for (const auto& c : extra)
        out.insert(out.end(), c.begin(), c.end());
    out.insert(out.end(), png.begin() + afterHeader, png.end());
    return out;
}

// A "\0" literal appended to a std::string would add nothing, since it is read as an empty C
// string; the counted constructor keeps the byte.
std::string Nul() {
    return std::string(1, '\0');
}

TEST_F(PngTextTest, TextsRoundTripBesideUnchangedPixels) {
    const std::string shortText = "{\"a\":\"é ü 인형 人形\"}";
    const std::string longText(50000, 'x');
    PixelBuffer pixels = Pixels();
    std::vector<uint8_t> png = pixels.EncodePng({{"first", shortText}, {"second", longText}});
    ASSERT_FALSE(png.empty());

    PngTextRead a = ReadPngText(png, "first", 1000);
    EXPECT_EQ(a.status, PngTextStatus::found);
    EXPECT_EQ(a.text, shortText);
    PngTextRead b = ReadPngText(png, "second", 60000);
    EXPECT_EQ(b.status, PngTextStatus::found);
    EXPECT_EQ(b.text, longText);
    // The long text is compressed in its chunk.
    EXPECT_LT(png.size(), 5000u);
    EXPECT_EQ(ReadPngText(png, "third", 1000).status, PngTextStatus::absent);
    // A keyword must match whole: "firs" is a mere prefix of "first".
    EXPECT_EQ(ReadPngText(png, "firs", 1000).status, PngTextStatus::absent);

    auto back = PixelBuffer::DecodePng(png);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->width(), 7);
    ASSERT_EQ(back->height(), 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(back->At(x, y), pixels.At(x, y)) << x << "," << y;
}

TEST_F(PngTextTest, AnOpaquePictureIsWrittenWithoutItsAlphaAndReadsBackTheSame) {
    PixelBuffer opaque(9, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 9; ++x)
            opaque.Set(x, y, {static_cast<uint8_t>(x * 20), static_cast<uint8_t>(y * 60), 77, 255});
    std::vector<uint8_t> png = opaque.EncodePng({{"k", "v"}});
    ASSERT_GT(png.size(), 26u);
    // Past the signature (8) and the chunk's length and type (8), the data holds width (4), height
    // (4) and bit depth (1), so the colour type is at byte 25.
    const size_t colourType = 8 + 8 + 9; // in the header chunk
    EXPECT_EQ(png[colourType], 2) << "RGB";
    EXPECT_EQ(Pixels().EncodePng()[colourType], 6) << "RGBA keeps its alpha";
    auto back = PixelBuffer::DecodePng(png);
    ASSERT_TRUE(back);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 9; ++x)
            EXPECT_EQ(back->At(x, y), opaque.At(x, y)) << x << "," << y;
    EXPECT_EQ(ReadPngText(png, "k", 10).text, "v");
}

TEST_F(PngTextTest, AnUnusableKeywordFailsTheEncoding) {
    // PNG keywords have 1 to 79 characters, with no leading or doubled spaces and no control
    // characters. One bad keyword makes the whole encoding come back empty rather than a picture
    // lacking its text.
    for (std::string keyword : {std::string(), std::string(80, 'k'), std::string(" lead"),
                                std::string("two  spaces"), std::string("tab\there")}) {
        EXPECT_TRUE(Pixels().EncodePng({{keyword, "x"}}).empty()) << keyword;
        EXPECT_FALSE(IsPngKeyword(keyword)) << keyword;
    }
    EXPECT_TRUE(IsPngKeyword("wendle doll"));
}

TEST_F(PngTextTest, EveryKindOfTextChunkIsRead) {
    const std::string text = "hello";
    // In iTXt the keyword's null is followed by a compression flag, a method byte, a language tag
    // and a translated keyword, the last two each ended by a null. "intlz" sets the flag to 1 and
    // leaves both strings empty, hence its run of nulls.
    auto png = WithChunks(
        {Chunk("tEXt", "plain" + Nul() + text),
         Chunk("zTXt", "packed" + Nul() + Nul() + Deflate(text)),
         Chunk("iTXt", "intl" + Nul() + Nul() + Nul() + "ko" + Nul() + "k" + Nul() + text),
         Chunk("iTXt", "intlz" + Nul() + "\x01" + Nul() + Nul() + Nul() + Deflate(text))});
    for (const char* keyword : {"plain", "packed", "intl", "intlz"}) {
        PngTextRead r = ReadPngText(png, keyword, 100);
        EXPECT_EQ(r.status, PngTextStatus::found) << keyword;
        EXPECT_EQ(r.text, text) << keyword;
    }
}

TEST_F(PngTextTest, HostileBytesAreAnsweredWithoutReadingPastThem) {
    const std::string text(3000, 'y'); // long enough to be compressed
    std::vector<uint8_t> png = Pixels().EncodePng({{"ours", text}});
    ASSERT_FALSE(png.empty());
    const size_t chunkAt = 8 + 12 + 13; // our chunk comes right after the header
    std::vector<uint8_t> flipped = png;
    // Skips length and type (8), then lands 10 bytes into the data, beyond "ours" and its null.
    // The keyword still matches, so the answer is damaged and not absent.
    flipped[chunkAt + 8 + 10] ^= 0x40;
    std::vector<uint8_t> badCrc = png;
    // The two low bytes of the length are enough for so small a chunk. The CRC starts right after
    // the data.
    const size_t chunkLength = (size_t{png[chunkAt + 2]} << 8) | png[chunkAt + 3];
    badCrc[chunkAt + 8 + chunkLength] ^= 1; // the stored CRC itself
    std::vector<uint8_t> nonsenseLength = png;
    // The length now claims over four billion bytes, far more than the file holds.
    nonsenseLength[chunkAt] = 0xff;

    // Ten mebibytes of zeros deflate to a small chunk, so the limit has to hold for the inflated
    // size, not the stored one.
    const std::string bomb(10 * 1024 * 1024, '\0');
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        size_t limit;
        PngTextStatus expected;
    };
    // Absent is expected where no chunk with the keyword can be made out: a cut at `chunkAt + 5`
    // leaves one byte of the type. Once the keyword is readable, a broken chunk is damaged. The
    // limits of 2999 for 3000 characters and 4999 for 5000 are one short, which pins the boundary
    // for compressed and plain text.
    const std::vector<Case> cases = {
        {"empty", {}, 10000, PngTextStatus::notPng},
        {"not a png",
         {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0},
         10000,
         PngTextStatus::notPng},
        {"signature only", std::vector<uint8_t>(png.begin(), png.begin() + 8), 10000,
         PngTextStatus::absent},
        {"cut before our chunk", std::vector<uint8_t>(png.begin(), png.begin() + chunkAt + 5),
         10000, PngTextStatus::absent},
        {"cut inside our chunk", std::vector<uint8_t>(png.begin(), png.begin() + chunkAt + 40),
         10000, PngTextStatus::damaged},
        {"a flipped byte", flipped, 10000, PngTextStatus::damaged},
        {"a wrong checksum", badCrc, 10000, PngTextStatus::damaged},
        {"a nonsense length", nonsenseLength, 10000, PngTextStatus::damaged},
        {"longer than the limit", png, 2999, PngTextStatus::tooLarge},
        {"a plain text over the limit",
         WithChunks({Chunk("tEXt", "ours" + Nul() + std::string(5000, 'z'))}), 4999,
         PngTextStatus::tooLarge},
        {"a compressed bomb", WithChunks({Chunk("zTXt", "ours" + Nul() + Nul() + Deflate(bomb))}),
         64 * 1024, PngTextStatus::tooLarge},
        {"a cut compressed stream",
         WithChunks({Chunk("zTXt", "ours" + Nul() + Nul() + Deflate(text).substr(0, 20))}), 10000,
         PngTextStatus::damaged},
        {"not zlib", WithChunks({Chunk("zTXt", "ours" + Nul() + Nul() + "garbage!")}), 10000,
         PngTextStatus::damaged},
        {"an unknown compression method",
         WithChunks({Chunk("zTXt", "ours" + Nul() + "\x05" + Deflate(text))}), 10000,
         PngTextStatus::damaged},
        {"an international chunk without its fields",
         WithChunks({Chunk("iTXt", "ours" + Nul() + Nul() + Nul() + "ko")}), 10000,
         PngTextStatus::damaged},
        {"after the image end",
         [&] {
             // The added chunk is well formed with a right CRC, so its place behind the end chunk
             // is the sole reason it is not found.
             std::vector<uint8_t> b = Pixels().EncodePng();
             auto c = Chunk("tEXt", "ours" + Nul() + "late");
             b.insert(b.end(), c.begin(), c.end());
             return b;
         }(),
         10000, PngTextStatus::absent},
    };
    for (const Case& c : cases) {
        PngTextRead r = ReadPngText(c.bytes, "ours", c.limit);
        EXPECT_EQ(r.status, c.expected) << c.name;
        // A failed read must not hand out the part of a text it had already unpacked.
        if (r.status != PngTextStatus::found) {
            EXPECT_TRUE(r.text.empty()) << c.name;
        }
    }
}

} // namespace

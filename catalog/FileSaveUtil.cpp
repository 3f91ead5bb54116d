/*
 * Stores whole files in the data folder and reads them back, passing names and contents through a
 * UTF-8 to UTF-16LE to Base64 conversion when the caller asks for it. Both saving and loading turn
 * the name into its stored form first, check that form, and only then join it to the folder, so a
 * file is found again only with the same name flag it was saved with. Decoding runs the same steps
 * in reverse and is stricter: encoding replaces malformed input, while decoding refuses it.
 * Failures are logged here and reach the caller as a status, false or an empty string.
 */
#include "catalog/FileSaveUtil.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SafeFile.h"

#include <filesystem>
#include <fstream>
#include <sodium.h>
#include <sstream>

namespace Vantorra::Core {
namespace {

// UTF-8 to UTF-16 little-endian bytes; malformed sequences become U+FFFD.
std::string ToUtf16Le(std::string_view text) {
    std::string out;
    // Two bytes per input byte is an upper bound: ASCII doubles, longer sequences grow less or not
    // at all, and a malformed byte becomes one two-byte U+FFFD.
    out.reserve(text.size() * 2);
    auto put = [&out](uint32_t unit) {
        out.push_back(static_cast<char>(unit & 0xFF));
        out.push_back(static_cast<char>((unit >> 8) & 0xFF));
    };
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        // U+FFFD stands unless the sequence proves valid, so a stray continuation byte or an
        // impossible lead byte falls through to it with a length of 1.
        uint32_t cp = 0xFFFD;
        size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
        }
        if (len > 1) {
            bool ok = i + len <= text.size();
            // Keeps only the payload bits of the lead byte: the mask is 0x1F for two bytes, 0x0F
            // for three and 0x07 for four.
            uint32_t v = c & (0xFF >> (len + 1));
            for (size_t k = 1; ok && k < len; ++k) {
                auto cc = static_cast<unsigned char>(text[i + k]);
                ok = (cc & 0xC0) == 0x80;
                v = (v << 6) | (cc & 0x3F);
            }
            // The smallest code point each length may carry, indexed by length. It refuses
            // overlong forms: C0 80 decodes to 0, which is below 0x80. Surrogates and values above
            // 0x10FFFF are refused by the same test, and a refused sequence advances one byte
            // only, so a valid character right after it is still read.
            static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
            if (ok && v >= kMin[len] && v <= 0x10FFFF && (v < 0xD800 || v > 0xDFFF))
                cp = v;
            else
                len = 1;
        }
        // Code points beyond 16 bits become a surrogate pair. U+1F600 leaves 0xF600 after the
        // subtraction, giving 0xD83D and then 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            put(0xD800 + (cp >> 10));
            put(0xDC00 + (cp & 0x3FF));
        } else {
            put(cp);
        }
        i += len;
    }
    return out;
}

// Expects a code point already checked by the caller; it tests neither for surrogates nor for the
// upper limit.
void PutUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Refuses an odd byte count and any unpaired surrogate. When it returns false, out may be
// untouched or hold the part converted so far, so it must not be used.
bool FromUtf16Le(std::string_view bytes, std::string& out) {
    if (bytes.size() % 2 != 0)
        return false;
    out.clear();
    for (size_t i = 0; i < bytes.size(); i += 2) {
        uint32_t unit = static_cast<unsigned char>(bytes[i]) |
                        (static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (i + 3 >= bytes.size())
                return false;
            uint32_t low = static_cast<unsigned char>(bytes[i + 2]) |
                           (static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 3])) << 8);
            if (low < 0xDC00 || low > 0xDFFF)
                return false;
            // Rejoins the pair: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600. The
            // extra step of 2 below skips the low half, which has been consumed here.
            PutUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
            i += 2;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return false;
        } else {
            PutUtf8(out, unit);
        }
    }
    return true;
}

// Accepts a single path component only. The explicit length of 3 keeps the NUL in the searched
// set; without it the literal would end before that character.
bool IsSafeName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

} // namespace

std::string FileSaveUtil::EncodeText(std::string_view text) {
    // sodium_init may be called repeatedly; it returns a negative value only on failure.
    if (sodium_init() < 0)
        return {};
    std::string bytes = ToUtf16Le(text);
    // This length includes the terminating NUL, which the resize below removes. "A" becomes the
    // bytes 41 00, needs 5 characters here and ends as the four characters "QQA=".
    size_t size = sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    std::string out(size, '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                      bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    out.resize(std::strlen(out.c_str()));
    return out;
}

bool FileSaveUtil::DecodeText(std::string_view base64, std::string& text) {
    if (sodium_init() < 0)
        return false;
    // Room for three bytes per four characters, plus a spare group for a length that is not a
    // multiple of four.
    std::string bytes(base64.size() / 4 * 3 + 3, '\0');
    size_t size = 0;
    const char* end = nullptr;
    // Spaces and line breaks are skipped. Because an end pointer is passed, the decoder can stop
    // at a foreign character and still report success, so the end must also be compared with the
    // end of the input.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(),
                          base64.data(), base64.size(), " \r\n", &size, &end,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != base64.data() + base64.size())
        return false;
    bytes.resize(size);
    return FromUtf16Le(bytes, text);
}

std::string FileSaveUtil::FileName(std::string_view fileName, bool useEncodeFileName) {
    return useEncodeFileName ? EncodeText(fileName) : std::string(fileName);
}

bool FileSaveUtil::Save(std::string_view fileName, std::string_view data, bool useEncodeFileName,
                        bool useEncodeData) {
    if (fileName.empty()) {
        engine::Log::Error("[Vantorra.Core.FileSaveUtil.Save] 파일명이 비어있습니다.");
        return false;
    }
    // Empty data is only worth a warning; the save goes on and replaces the file with empty
    // content.
    if (data.empty())
        engine::Log::Warning("[Vantorra.Core.FileSaveUtil.Save] 저장할 정보가 비어있습니다.");
    std::string name = FileName(fileName, useEncodeFileName);
    auto fail = [&](const std::string& message) {
        engine::Log::Error("[FileSaveUtil - Save] {}\n\n  at Vantorra.Core.FileSaveUtil.Save({})",
                           message, name);
        return false;
    };
    // Checked after any encoding, because this is the name that is joined to the folder.
    if (!IsSafeName(name))
        return fail("the file name '" + name + "' is not a plain file name");
    std::string content = useEncodeData ? EncodeText(data) : std::string(data);
    std::string error;
    if (!engine::WriteAtomically(engine::Paths::DataDir() / name, content, &error))
        return fail(error);
    return true;
}

FileLoadResult FileSaveUtil::TryLoad(std::string_view fileName, bool useEncodeFileName,
                                     bool useEncodeData) {
    if (fileName.empty()) {
        engine::Log::Error("[Vantorra.Core.FileSaveUtil.Load] 파일명이 비어있습니다.");
        return {FileLoadStatus::Missing, {}};
    }
    std::string name = FileName(fileName, useEncodeFileName);
    auto fail = [&](const std::string& message) {
        engine::Log::Error("[FileSaveUtil - Load] {}\n\n  at Vantorra.Core.FileSaveUtil.Load({})",
                           message, name);
        return FileLoadResult{FileLoadStatus::Unreadable, {}};
    };
    if (!IsSafeName(name))
        return fail("the file name '" + name + "' is not a plain file name");
    std::filesystem::path file = engine::Paths::DataDir() / name;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return {FileLoadStatus::Missing, {}};
    // Binary mode keeps line endings and the UTF-16-derived bytes exactly as stored.
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return fail("the file cannot be opened");
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad())
        return fail("the file cannot be read");
    std::string content = ss.str();
    if (!useEncodeData)
        return {FileLoadStatus::Ok, std::move(content)};
    std::string text;
    if (!DecodeText(content, text))
        return fail("the content is not valid Base64 of UTF-16 text");
    return {FileLoadStatus::Ok, std::move(text)};
}

// Drops the status, so a missing file, an unreadable one and an empty one all look the same;
// callers that must tell them apart use TryLoad.
std::string FileSaveUtil::Load(std::string_view fileName, bool useEncodeFileName,
                               bool useEncodeData) {
    return TryLoad(fileName, useEncodeFileName, useEncodeData).text;
}

std::string FileSaveUtil::MoveAside(std::string_view fileName, bool useEncodeFileName) {
    std::string name = FileName(fileName, useEncodeFileName);
    if (!IsSafeName(name))
        return {};
    std::filesystem::path file = engine::Paths::DataDir() / name;
    std::string error;
    std::filesystem::path to = engine::MoveAside(file, file.string() + ".bad", "", &error);
    if (to.empty()) {
        engine::Log::Error("[Vantorra.Core.FileSaveUtil.MoveAside] cannot move {} aside: {}",
                           file.string(), error);
        return {};
    }
    // Only the last path component is returned, in its stored form, which is the encoded name when
    // the flag is set.
    return to.filename().string();
}

} // namespace Vantorra::Core

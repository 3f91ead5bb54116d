/*
 * Turns a doll's text into a code that can be passed on as plain characters, and back. Making a
 * code compresses the text against a preset dictionary, appends a checksum of the compressed
 * bytes, encodes the whole as URL-safe base64 and puts prefix and version in front. Decode undoes
 * these steps in reverse order and stops at the first problem, so the caller learns which step
 * refused the code. Read then hands the text to PictureMemory and accepts nothing but a doll. Both
 * directions must agree on the dictionary, the raw deflate format and the checksum's byte order.
 */
#include "userdata/DollCode.h"

#include "engine/core/Inflate.h"
#include "engine/core/Log.h"

#include <array>
#include <sodium.h>
#include <zlib.h>

namespace {

using Problem = PictureMemory::Problem;

// Words a doll's memory text is made of, most frequent last: the deflate
// window starts with them, so a code carries only what is particular to its
// doll. Part of the code's version: any change needs a new version.
constexpr const char kDictionary[] =
    R"("color":"FFFFFFFF"}]"},{"key":")"
    R"({"partsType":"christmas_onepiece","keys":[{"key":"christmas_onepiece_)"
    R"({"partsType":"mypet_top","keys":[{"key":"mypet_top_)"
    R"({"partsType":"bag","keys":[{"key":"bag_)"
    R"({"partsType":"lumio_onepiece","keys":[{"key":"lumio_onepiece_)"
    R"({"partsType":"lumio_hair","keys":[{"key":"lumio_hair_)"
    R"({"partsType":"wing","keys":[{"key":"wing_)"
    R"({"partsType":"over_accessory","keys":[{"key":"over_accessory_)"
    R"({"partsType":"on_body_accessory","keys":[{"key":"on_body_accessory_)"
    R"({"partsType":"facedeco","keys":[{"key":"facedeco_)"
    R"({"partsType":"shoes","keys":[{"key":"shoes_)"
    R"({"partsType":"onepiece","keys":[{"key":"onepiece_)"
    R"({"partsType":"pant","keys":[{"key":"pant_)"
    R"({"partsType":"coat","keys":[{"key":"coat_)"
    R"({"partsType":"top","keys":[{"key":"top_)"
    R"({"partsType":"mouth","keys":[{"key":"mouth_)"
    R"({"partsType":"eyebrow","keys":[{"key":"eyebrow_)"
    R"({"partsType":"eye","keys":[{"key":"eye_)"
    R"({"partsType":"hair","keys":[{"key":"hair_)"
    R"({"partsType":"skin","keys":[{"key":"skin_)"
    R"({"version":1,"doll":{"idx":0,"name":"","userCharacterCustomItemStates":[{"partsType":")";

// A CRC-32 takes four bytes; they follow the compressed data.
constexpr size_t kChecksumBytes = 4;

int Deflater(z_stream& z) {
    // Raw deflate: the code's own checksum replaces zlib's header and trailer.
    int rc = deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    // The dictionary goes in before any data is compressed. Its length leaves out the literal's
    // closing zero, and Inflate passes the same length.
    if (rc == Z_OK)
        rc = deflateSetDictionary(&z, reinterpret_cast<const Bytef*>(kDictionary),
                                  sizeof(kDictionary) - 1);
    return rc;
}

std::string Compress(const std::string& text) {
    z_stream z{};
    if (Deflater(z) != Z_OK) {
        // The set-up may have failed only at the dictionary, with the stream already allocated, so
        // it is released here too.
        deflateEnd(&z);
        return {};
    }
    // deflateBound gives room for the worst case, which lets a single deflate call with Z_FINISH
    // complete the stream.
    std::string out(deflateBound(&z, static_cast<uLong>(text.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    int rc = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    // Even an empty text compresses to a few bytes, so an empty result can only mean failure, and
    // FromText relies on that.
    return rc == Z_STREAM_END ? out : std::string();
}

// Inflates at most `limit` bytes; none when the stream is cut, too long or not deflate.
Problem Inflate(std::string_view in, size_t limit, std::string& out) {
    // The window bits and the dictionary mirror those in Deflater; a change on one side alone
    // would make codes unreadable.
    switch (engine::InflateBounded(in, limit, out, -15,
                                   std::string_view(kDictionary, sizeof(kDictionary) - 1))) {
    case engine::InflateStatus::done:
        return Problem::none;
    case engine::InflateStatus::tooLarge:
        return Problem::tooLarge;
    case engine::InflateStatus::damaged:
        break;
    }
    return Problem::damaged;
}

uint32_t Checksum(std::string_view bytes) {
    return static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

// The result is a view into the caller's characters and copies nothing.
std::string_view Trim(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Used both to write a code and to compare one, so the two cannot drift apart.
std::string Header() {
    return std::string(DollCode::kPrefix) + std::to_string(DollCode::kVersion) + ":";
}

} // namespace

std::string DollCode::Make(const UserCharacterState& doll) {
    return FromText(PictureMemory::ForDoll(doll));
}

std::string DollCode::FromText(std::string_view text) {
    std::string packed = Compress(std::string(text));
    if (packed.empty()) {
        engine::Log::Error("[DollCode.Make] the doll's text cannot be compressed");
        return {};
    }
    const uint32_t sum = Checksum(packed);
    // The highest byte goes first: a sum of 0x12345678 is appended as 12 34 56 78. Decode reads it
    // in that order.
    for (int shift = 24; shift >= 0; shift -= 8)
        packed.push_back(static_cast<char>((sum >> shift) & 0xff));
    std::string base64(
        sodium_base64_ENCODED_LEN(packed.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
    sodium_bin2base64(base64.data(), base64.size(),
                      reinterpret_cast<const unsigned char*>(packed.data()), packed.size(),
                      sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    // The encoded length counts libsodium's closing zero, which must not become part of the code.
    base64.resize(base64.find('\0'));
    return Header() + base64;
}

DollCode::Decoded DollCode::Decode(std::string_view code) {
    Decoded out;
    code = Trim(code);
    // Measured after trimming, so blanks around a pasted code do not count, and before anything is
    // allocated for it.
    if (code.size() > kMaxCodeChars) {
        out.problem = Problem::tooLarge;
        return out;
    }
    // "WD<version>:" first; a code of another version is told as such.
    const std::string_view prefix(kPrefix);
    const size_t colon = code.find(':');
    // The version must have one to four characters: with a two-character prefix the colon may
    // stand at index 3 to 6. Anything else is not taken for a code at all.
    if (code.substr(0, prefix.size()) != prefix || colon == std::string_view::npos ||
        colon == prefix.size() || colon > prefix.size() + 4) {
        out.problem = Problem::notACode;
        return out;
    }
    for (char c : code.substr(prefix.size(), colon - prefix.size()))
        if (c < '0' || c > '9') {
            out.problem = Problem::notACode;
            return out;
        }
    // Prefix and digits are known to be well formed here, so a difference can only lie in the
    // version. A version written with a leading zero differs as well and is refused.
    if (code.substr(0, colon + 1) != Header()) {
        out.problem = Problem::wrongVersion;
        return out;
    }
    const std::string_view body = code.substr(colon + 1);
    // Base64 makes three bytes out of four characters, so a buffer as long as the body is always
    // enough.
    std::string packed(body.size(), '\0');
    size_t length = 0;
    // The decoder reports where it stopped; a stop before the end of the body means a character
    // that does not belong there. A length of four or less would leave no data beside the
    // checksum.
    const char* end = nullptr;
    // Blanks and line breaks a chat may have put into the code are passed over.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(packed.data()), packed.size(),
                          body.data(), body.size(), " \t\r\n", &length, &end,
                          sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0 ||
        end != body.data() + body.size() || length <= kChecksumBytes) {
        out.problem = Problem::damaged;
        return out;
    }
    packed.resize(length);
    uint32_t stored = 0;
    // Each step moves the earlier bytes up by eight bits, which rebuilds the sum from its highest
    // byte down.
    for (size_t i = length - kChecksumBytes; i < length; ++i)
        stored = (stored << 8) | static_cast<unsigned char>(packed[i]);
    packed.resize(length - kChecksumBytes);
    // Compared before inflating, so a mistyped character is reported as a wrong checksum and not
    // as a damaged stream.
    if (Checksum(packed) != stored) {
        out.problem = Problem::wrongChecksum;
        return out;
    }
    // The limit stops a short code from unfolding into a huge text; on success the problem becomes
    // none.
    out.problem = Inflate(packed, kMaxTextBytes, out.text);
    return out;
}

PictureMemory::Reading DollCode::Read(std::string_view code,
                                      const PictureMemory::Catalogue& catalogue) {
    Decoded decoded = Decode(code);
    if (decoded.problem != Problem::none) {
        PictureMemory::Reading refused;
        refused.problem = decoded.problem;
        refused.detail = "not a readable doll code";
        return refused;
    }
    PictureMemory::Reading reading = PictureMemory::Read(decoded.text, catalogue);
    // The text may be valid and yet describe something other than a doll. The reading is reset
    // first, so none of those contents reach the caller along with the refusal.
    if (reading.ok() && reading.contents.kind != PictureMemory::Kind::doll) {
        reading = {};
        reading.problem = Problem::damaged;
        reading.detail = "a doll code that holds no doll";
    }
    return reading;
}

/*
 * Decompresses a stream through zlib in pieces of up to 16384 bytes, testing the limit before each
 * piece is appended, and hands back output only if the stream ended exactly where the input did.
 */
#include "engine/core/Inflate.h"

#include <array>
#include <zlib.h>

namespace engine {

InflateStatus InflateBounded(std::string_view in, size_t limit, std::string& out, int windowBits,
                             std::string_view dictionary) {
    out.clear();
    z_stream z{};
    if (inflateInit2(&z, windowBits) != Z_OK)
        return InflateStatus::damaged;
    if (!dictionary.empty() &&
        inflateSetDictionary(&z, reinterpret_cast<const Bytef*>(dictionary.data()),
                             static_cast<uInt>(dictionary.size())) != Z_OK) {
        // zlib has allocated its state by now, so this early return must free it.
        inflateEnd(&z);
        return InflateStatus::damaged;
    }
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    std::array<char, 16384> buffer{};
    InflateStatus status = InflateStatus::damaged;
    for (;;) {
        z.next_out = reinterpret_cast<Bytef*>(buffer.data());
        z.avail_out = static_cast<uInt>(buffer.size());
        int rc = inflate(&z, Z_NO_FLUSH);
        size_t produced = buffer.size() - z.avail_out;
        // Tested before appending, so `out` never passes the limit: with a limit of 20000, a
        // second full piece would make 32768 and stops the loop.
        if (out.size() + produced > limit) {
            status = InflateStatus::tooLarge;
            break;
        }
        out.append(buffer.data(), produced);
        if (rc == Z_STREAM_END) {
            // Bytes after the stream's end mean the data is not what it says.
            status = z.avail_in == 0 ? InflateStatus::done : InflateStatus::damaged;
            break;
        }
        // A stream cut short runs out of input without Z_STREAM_END and leaves here with the
        // status still damaged.
        if (rc != Z_OK || (produced == 0 && z.avail_in == 0))
            break;
    }
    inflateEnd(&z);
    if (status != InflateStatus::done)
        out.clear();
    return status;
}

} // namespace engine

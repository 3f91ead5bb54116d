#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// What became of inflating data that came from outside (a picture's text
// chunk, a pasted doll code).
enum class InflateStatus {
    done,     // the whole stream, nothing after it
    damaged,  // not a deflate stream, cut short, or bytes after its end
    tooLarge, // it would inflate to more than the limit
};

// Inflates `in` into `out`, never past `limit` bytes, so a small hostile
// input cannot fill the memory. `windowBits` as zlib's (15: a zlib stream,
// -15: raw deflate); `dictionary` the preset dictionary the stream was made
// with, if any. `out` is empty unless the answer is done.
InflateStatus InflateBounded(std::string_view in, size_t limit, std::string& out,
                             int windowBits = 15, std::string_view dictionary = {});

} // namespace engine

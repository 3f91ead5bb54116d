#pragma once

#include "userdata/PictureMemory.h"

#include <string>
#include <string_view>

// A doll as a short text code a player can paste into a chat and a friend
// can paste back into the editor: "WD" and the code's version, ":", then
// URL-safe Base64 of the doll's memory text (PictureMemory) compressed with
// a dictionary of the stored form's usual words, followed by a CRC-32 of the
// compressed bytes. A code is read back through PictureMemory::Read, so it
// is trusted no more than a picture's memory.
class DollCode {
public:
    static constexpr int kVersion = 1;
    static constexpr const char* kPrefix = "WD";
    // Longer clipboard texts are not looked at.
    static constexpr size_t kMaxCodeChars = 8192;
    // A doll's memory text is about 2 kB; a code may not unpack to more.
    static constexpr size_t kMaxTextBytes = 64 * 1024;

    // The doll's code; empty (logged) if it cannot be made.
    static std::string Make(const UserCharacterState& doll);
    // The code of any memory text (Make passes the doll's).
    static std::string FromText(std::string_view text);

    // The memory text inside a code: none and a problem when it is not a
    // code of this version, was changed, or holds more than a doll can.
    struct Decoded {
        PictureMemory::Problem problem = PictureMemory::Problem::none;
        std::string text;
    };
    static Decoded Decode(std::string_view code);

    // Decode and PictureMemory::Read; a code must hold a doll.
    static PictureMemory::Reading Read(std::string_view code,
                                       const PictureMemory::Catalogue& catalogue);
};

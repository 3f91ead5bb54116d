#pragma once

#include <string>
#include <string_view>

// Whole files in the player's data folder, optionally with the name and the
// content kept as Base64 of their UTF-16 little-endian bytes (the profile
// file is stored this way). Writes are atomic: a temporary file is written,
// flushed and renamed over the old one, so a crash mid-write leaves the old
// file whole.
namespace Vantorra::Core {

enum class FileLoadStatus { Ok, Missing, Unreadable };

struct FileLoadResult {
    FileLoadStatus status = FileLoadStatus::Missing;
    std::string text;
};

class FileSaveUtil {
public:
    // Answers whether the file was written.
    static bool Save(std::string_view fileName, std::string_view data, bool useEncodeFileName,
                     bool useEncodeData);
    // The file's text, or empty text when it is missing or unreadable.
    static std::string Load(std::string_view fileName, bool useEncodeFileName, bool useEncodeData);
    // Like Load, but tells a missing file from one that is there and cannot be read.
    static FileLoadResult TryLoad(std::string_view fileName, bool useEncodeFileName,
                                  bool useEncodeData);
    // Renames an unreadable file to "<name>.bad" (or "<name>.bad-N"), so a
    // fresh file can be written without destroying it. Answers the new name.
    static std::string MoveAside(std::string_view fileName, bool useEncodeFileName);

    // Base64 of the UTF-16 little-endian bytes of UTF-8 text, and back (none
    // when the text is not valid Base64 or the bytes are not valid UTF-16).
    static std::string EncodeText(std::string_view text);
    static bool DecodeText(std::string_view base64, std::string& text);
    static std::string FileName(std::string_view fileName, bool useEncodeFileName);
};

} // namespace Vantorra::Core

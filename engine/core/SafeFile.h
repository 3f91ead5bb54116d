#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The two file operations every store of the game uses, so each is written
// once: replacing a file so that a crash never leaves it half written, and
// keeping a damaged file for a person to look at instead of overwriting it.
namespace engine {

// Makes `bytes` the whole content of `file`: written into a temporary file
// beside it (with `mode`: by default readable by the player only), every short
// write continued, synced
// to the disk, renamed over the old file, and the folder synced. A crash leaves
// the old content or the new one, never a mix. False, with the reason in
// `error` when given, when it could not: the old file is then as it was and
// the temporary file is removed.
bool WriteAtomically(const std::filesystem::path& file, std::string_view bytes,
                     std::string* error = nullptr, unsigned mode = 0600);

// Renames `file` to `stem + suffix`, or to `stem + "-1" + suffix`, `-2`...,
// the first name that is free, so an earlier kept copy is never overwritten.
// Answers the new path, or an empty one when the file could not be moved
// (the reason in `error` when given).
std::filesystem::path MoveAside(const std::filesystem::path& file, const std::string& stem,
                                const std::string& suffix = "", std::string* error = nullptr);

} // namespace engine

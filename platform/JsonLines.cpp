/*
 * Adds stamped records to a log file, one line each, reopening the file for every record.
 */
#include "platform/JsonLines.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/WallClock.h"

#include <fstream>

namespace platform {

std::filesystem::path JsonLines::Path() const {
    return engine::Paths::DataDir() / name;
}

// The record is a copy, so stamping it leaves the caller's object alone; a "time" member already
// there is replaced.
void JsonLines::Append(nlohmann::json record) const {
    record["time"] = engine::WallClock::Now().ToString();
    engine::Paths::CreatePrivateFile(Path());
    std::ofstream out(Path(), std::ios::app);
    // Invalid UTF-8 is replaced, because dump would otherwise throw.
    if (out)
        out << record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (!out)
        engine::Log::Error("[JsonLines.Append] cannot write {}", Path().string());
}

} // namespace platform

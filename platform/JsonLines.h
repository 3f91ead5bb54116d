#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

// Appends one JSON object per line to a file in the data folder. The desktop
// stand-ins for device services record what the game sent this way, so a
// person can read it ("attribution.jsonl", "crash.jsonl", …).
namespace platform {

class JsonLines {
public:
    explicit JsonLines(std::string fileName) : name(std::move(fileName)) {}
    // Adds a "time" member (local time) and writes the line; failures are logged.
    void Append(nlohmann::json record) const;
    std::filesystem::path Path() const;

private:
    std::string name;
};

} // namespace platform

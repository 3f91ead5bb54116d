/*
 * Finds asset files under the roots and caches what is loaded. LoadText owns its texts in one map
 * until ClearCache, while the map from Cache holds weak references to what Load<T> made, keyed by
 * type and path. Both find their files through FindFile, which refuses paths that fail IsSafePath.
 */
#include "engine/core/Resources.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

#include <fstream>
#include <sstream>
#include <unordered_map>

namespace engine {
namespace {
std::unordered_map<std::string, std::unique_ptr<TextAsset>>& Texts() {
    static std::unordered_map<std::string, std::unique_ptr<TextAsset>> texts;
    return texts;
}
} // namespace

std::map<std::pair<std::type_index, std::string>, std::any>& Resources::Cache() {
    static std::map<std::pair<std::type_index, std::string>, std::any> cache;
    return cache;
}

bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    std::filesystem::path p{std::string(path)};
    // Whole components are compared, so "a/../b" is refused and "a..b" is accepted.
    for (const auto& part : p)
        if (part == "..")
            return false;
    return true;
}

std::optional<std::filesystem::path>
Resources::FindFile(std::string_view path, std::initializer_list<std::string_view> extensions) {
    if (!IsSafePath(path))
        return std::nullopt;
    // Roots come before extensions: a .txt in the first root wins over a .json in the second.
    for (const auto& root : Paths::AssetRoots())
        for (std::string_view ext : extensions) {
            std::filesystem::path file = root / (std::string(path) + std::string(ext));
            // With an error code, a file that cannot be examined counts as absent instead of
            // throwing.
            std::error_code ec;
            if (std::filesystem::is_regular_file(file, ec))
                return file;
        }
    return std::nullopt;
}

void Resources::ReportMissing(std::string_view path) {
    if (!IsSafePath(path))
        Log::Error("[Resources.Load] refused the resource path '{}'", path);
    else
        Log::Error("[Resources.Load] no resource at '{}'", path);
}

const TextAsset* Resources::LoadText(std::string_view path) {
    auto& texts = Texts();
    if (auto it = texts.find(std::string(path)); it != texts.end())
        return it->second.get();
    auto file = FindFile(path, {".json", ".txt", ".bytes"});
    if (!file) {
        // Failures are not cached, so a later call searches again.
        ReportMissing(path);
        return nullptr;
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        Log::Error("[Resources.LoadText] cannot read {}", file->string());
        return nullptr;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    auto asset = std::make_unique<TextAsset>(TextAsset{std::string(path), ss.str()});
    const TextAsset* raw = asset.get();
    texts[std::string(path)] = std::move(asset);
    return raw;
}

// Pointers handed out by LoadText dangle after this. Resources from Load<T> live on with their
// users, but the next Load reads the file again.
void Resources::ClearCache() {
    Texts().clear();
    Cache().clear();
}

} // namespace engine

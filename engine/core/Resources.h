#pragma once

#include <any>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

// Shipped assets by resource path without extension, looked up under the
// asset roots in order ("Data/CustomItemData" is Data/CustomItemData.json).
// Missing assets answer none and log an error. Paths that would leave the
// asset roots ("..", absolute) are refused.
//
// Other layers load their own kinds through Load<T>: T provides
//   static constexpr std::array<std::string_view, N> kExtensions;
//   static std::shared_ptr<T> LoadFromFile(const std::filesystem::path& file,
//                                          std::string_view resourcePath);
// Such resources are shared while in use and freed when the last user lets go.
// An empty path asks for nothing (a record without a picture): none, no error.
namespace engine {

struct TextAsset {
    std::string path;
    std::string text;
};

class Resources {
public:
    // Cached for the life of the process.
    static const TextAsset* LoadText(std::string_view path);
    static std::optional<std::filesystem::path>
    FindFile(std::string_view path, std::initializer_list<std::string_view> extensions);
    static bool IsSafePath(std::string_view path);

    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        if (path.empty())
            return nullptr;
        auto key = std::make_pair(std::type_index(typeid(T)), std::string(path));
        auto& cache = Cache();
        if (auto it = cache.find(key); it != cache.end())
            if (auto alive = std::any_cast<std::weak_ptr<T>>(it->second).lock())
                return alive;
        std::optional<std::filesystem::path> file;
        for (std::string_view ext : T::kExtensions)
            if ((file = FindFile(path, {ext})))
                break;
        if (!file) {
            ReportMissing(path);
            return nullptr;
        }
        std::shared_ptr<T> loaded = T::LoadFromFile(*file, path);
        if (loaded)
            cache[key] = std::weak_ptr<T>(loaded);
        return loaded;
    }

    static void ClearCache();

private:
    static void ReportMissing(std::string_view path);
    static std::map<std::pair<std::type_index, std::string>, std::any>& Cache();
};

} // namespace engine

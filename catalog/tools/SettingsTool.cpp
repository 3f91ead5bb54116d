// Build-time tool: makes the catalogue assets "Setting/CustomSetting",
// "Setting/ColorSetting" and "Setting/StudioSetting" from the shipped JSON
// documents and binds the art found beside them.
//
//   wendle_settings_tool <assets folder> <output folder>
//
// A broken document fails the build with the file, the record and the
// reason. A document that is absent is reported and its setting is written
// empty, so a tree without content still builds.

#include "catalog/ColorSetting.h"
#include "catalog/CustomSetting.h"
#include "catalog/JsonReader.h"
#include "catalog/StudioSetting.h"
#include "engine/core/SafeFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Returns nullopt when the file cannot be opened, which main turns into an empty setting. A file
// that opens but holds nothing comes back as an empty string and still counts as present.
std::optional<std::string> ReadDocument(const fs::path& assets, const char* resource) {
    fs::path file = assets / (std::string(resource) + ".json");
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "wendle_settings_tool: %s is absent; its setting is written empty\n",
                     file.string().c_str());
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool WriteAsset(const fs::path& out, const char* name, const std::string& text) {
    fs::path file = out / "Setting" / (std::string(name) + ".json");
    std::error_code ec;
    // The error code keeps create_directories from throwing; if the folder cannot be made, the
    // write below is what reports it.
    fs::create_directories(file.parent_path(), ec);
    std::string error;
    if (!engine::WriteAtomically(file, text + '\n', &error, 0644)) {
        std::fprintf(stderr, "wendle_settings_tool: cannot write %s: %s\n", file.string().c_str(),
                     error.c_str());
        return false;
    }
    return true;
}

// The file a resource path names, for error messages.
std::string FileOf(const fs::path& assets, const std::string& what) {
    // Messages are matched by how they start: one beginning with Data/ColorInfo gives
    // Data/ColorInfo.json under the assets folder. No name in the list begins another, so their
    // order does not matter.
    for (const char* doc : {"Data/CustomPartsInfo", "Data/CustomItemData", "Data/ColorInfo",
                            "Data/SkinColorInfo", "Data/StudioItemData"})
        if (what.rfind(doc, 0) == 0)
            return (assets / (std::string(doc) + ".json")).string();
    // A message that starts with none of these names is reported against the assets folder itself.
    return assets.string();
}

} // namespace

// Loads every document before writing anything, so a JsonReadError from any LoadData reaches the
// catch with no asset written. Returns 0 on success, 1 for a broken document or a failed write,
// and 2 for a wrong argument count.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: wendle_settings_tool <assets folder> <output folder>\n");
        return 2;
    }
    fs::path assets = argv[1];
    fs::path out = argv[2];
    // The art test handed to BindPictures: an .svg or a .png of the resource's name is enough.
    // With an error code, exists answers false on a file system error instead of throwing.
    auto hasArt = [&](const std::string& resource) {
        std::error_code ec;
        return fs::exists(assets / (resource + ".svg"), ec) ||
               fs::exists(assets / (resource + ".png"), ec);
    };
    try {
        CustomSetting custom;
        auto parts = ReadDocument(assets, "Data/CustomPartsInfo");
        auto items = ReadDocument(assets, "Data/CustomItemData");
        // Both documents are read before this test, so each absence is reported. With just one
        // present the setting stays empty, because LoadData takes the two together.
        if (parts && items) {
            custom.LoadData(*parts, *items);
            custom.BindPictures(hasArt);
        }
        ColorSetting colors;
        auto colorInfo = ReadDocument(assets, "Data/ColorInfo");
        auto skinInfo = ReadDocument(assets, "Data/SkinColorInfo");
        // These two are independent: an absent one becomes an empty JSON array and the other is
        // still loaded.
        colors.LoadData(colorInfo.value_or("[]"), skinInfo.value_or("[]"));
        StudioSetting studio;
        if (auto studioItems = ReadDocument(assets, "Data/StudioItemData")) {
            studio.LoadData(*studioItems);
            studio.BindPictures(hasArt);
            if (studio.studioItemDatas.empty())
                std::fprintf(stderr, "wendle_settings_tool: Data/StudioItemData has no items; "
                                     "the studio catalogue is empty\n");
        }
        // The chain stops at the first failed write, so the assets after it are not attempted.
        bool ok = WriteAsset(out, "CustomSetting", custom.ToAssetJson()) &&
                  WriteAsset(out, "ColorSetting", colors.ToAssetJson()) &&
                  WriteAsset(out, "StudioSetting", studio.ToAssetJson());
        return ok ? 0 : 1;
    } catch (const JsonReadError& e) {
        std::string what = e.what();
        std::fprintf(stderr, "%s: error: %s\n", FileOf(assets, what).c_str(), what.c_str());
        return 1;
    }
}

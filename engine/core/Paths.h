#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Where things are on disk: the player's data folder, the pictures folder,
// and the roots that shipped assets are found under.
namespace engine {

class Paths {
public:
    // $XDG_DATA_HOME/wendle, else ~/.local/share/wendle; --data-dir moves it.
    // Created on first use.
    static const std::filesystem::path& DataDir();
    static void SetDataDir(std::filesystem::path dir);
    // Makes `file` (when missing) readable by the player only, before a
    // library opens it with its own permissions. Answers whether it exists.
    static bool CreatePrivateFile(const std::filesystem::path& file);
    // $XDG_PICTURES_DIR/wendle (or the user-dirs setting), else ~/Pictures/wendle.
    static std::filesystem::path PicturesDir();
    // Whether PicturesDir() is the desktop's usual ~/Pictures/wendle, named by
    // no setting (or by one that names that same folder).
    static bool PicturesDirIsUsual();
    // Found from the program's own place: ../share/wendle when installed,
    // else the build tree's generated assets first, then the sources.
    // WENDLE_ASSETS (colon-separated) replaces them.
    static const std::vector<std::filesystem::path>& AssetRoots();
    static void SetAssetRoots(std::vector<std::filesystem::path> roots);
    static std::string AppVersion();
};

} // namespace engine

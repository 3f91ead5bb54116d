/*
 * Works out where the game keeps its data, puts pictures and finds its assets. The data folder and
 * asset roots are settled on first use and then kept in function-local statics, which the Set
 * functions overwrite; the pictures folder is worked out anew on each call. Environment variables
 * come before the built-in defaults, and an empty variable counts as unset.
 */
#include "engine/core/Paths.h"

#include "engine/core/GameIdentity.h"
#include "engine/core/Log.h"
#include "engine/core/Version.h"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <sstream>
#include <unistd.h>

namespace engine {
namespace {

std::optional<std::filesystem::path>& DataDirSetting() {
    static std::optional<std::filesystem::path> dir;
    return dir;
}

std::filesystem::path Home() {
    const char* home = std::getenv("HOME");
    // Without a usable HOME, the temporary folder stands in.
    return home && *home ? std::filesystem::path(home) : std::filesystem::temp_directory_path();
}

std::vector<std::filesystem::path> SplitRoots(const std::string& text) {
    std::vector<std::filesystem::path> roots;
    std::stringstream ss(text);
    std::string item;
    while (std::getline(ss, item, ':'))
        if (!item.empty())
            roots.emplace_back(item);
    return roots;
}

// An unset optional means nobody has looked yet, while an empty list is a finished search that
// found nothing and is not repeated.
std::optional<std::vector<std::filesystem::path>>& RootsSetting() {
    static std::optional<std::vector<std::filesystem::path>> roots;
    return roots;
}

// The shipped assets, found from where the program itself is: an installed
// game has them in ../share/wendle beside its bin folder; a program in a
// build tree finds "wendle-asset-roots.txt" in a folder above it, whose lines
// name the roots relative to that folder. Nothing of the machine that built
// the program is compiled in, so a moved or installed tree still finds them.
std::vector<std::filesystem::path> FindAssetRoots() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) {
        Log::Error("[Paths.AssetRoots] cannot tell where the program is: {}", ec.message());
        return {};
    }
    std::filesystem::path dir = exe.parent_path();
    // For a program at /opt/x/bin/game this is /opt/x/share/wendle.
    std::filesystem::path installed = dir.parent_path() / "share" / "wendle";
    if (std::filesystem::is_directory(installed, ec))
        return {installed.lexically_normal()};
    for (std::filesystem::path d = dir;; d = d.parent_path()) {
        std::ifstream list(d / "wendle-asset-roots.txt");
        if (list) {
            std::vector<std::filesystem::path> roots;
            std::string line;
            // Each line is joined to the folder of the list: "../assets" in /b/game becomes
            // /b/assets.
            while (std::getline(list, line))
                if (!line.empty())
                    roots.push_back((d / line).lexically_normal());
            return roots;
        }
        // The root folder is its own parent, which ends the climb.
        if (d == d.parent_path())
            break;
    }
    Log::Error("[Paths.AssetRoots] no assets found for the program {} (looked for {})",
               exe.string(), installed.string());
    return {};
}

} // namespace

const std::filesystem::path& Paths::DataDir() {
    auto& dir = DataDirSetting();
    if (!dir) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        std::filesystem::path base =
            xdg && *xdg ? std::filesystem::path(xdg) : Home() / ".local" / "share";
        dir = base / GameIdentity::Current().name;
    }
    // Done on every call, so a folder removed meanwhile is made again. create_directories answers
    // true only when it made the folder, so one that was already there keeps its permissions. On
    // failure the path is still returned.
    std::error_code ec;
    // The player's folder is theirs alone: made readable by them only.
    if (std::filesystem::create_directories(*dir, ec))
        std::filesystem::permissions(*dir, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace, ec);
    if (ec)
        Log::Error("[Paths.DataDir] cannot create the data folder {}: {}", dir->string(),
                   ec.message());
    return *dir;
}

bool Paths::CreatePrivateFile(const std::filesystem::path& file) {
    // There is no O_TRUNC, so an existing file keeps its contents, and the mode 0600 applies only
    // to a file created here.
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

void Paths::SetDataDir(std::filesystem::path dir) {
    DataDirSetting() = std::move(dir);
}

std::filesystem::path Paths::PicturesDir() {
    if (const char* env = std::getenv("XDG_PICTURES_DIR"); env && *env)
        return std::filesystem::path(env) / GameIdentity::Current().name;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::filesystem::path dirsFile =
        (config && *config ? std::filesystem::path(config) : Home() / ".config") / "user-dirs.dirs";
    std::ifstream in(dirsFile);
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_PICTURES_DIR=\"";
        // At least one character must follow the opening quote, or the length computed below would
        // wrap below zero.
        if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1)
            continue;
        // Drops the key and the closing quote: XDG_PICTURES_DIR="$HOME/Pics" leaves $HOME/Pics,
        // and the next step swaps the five characters of $HOME for the home folder.
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        if (value.rfind("$HOME", 0) == 0)
            value = Home().string() + value.substr(5);
        return std::filesystem::path(value) / GameIdentity::Current().name;
    }
    return Home() / "Pictures" / GameIdentity::Current().name;
}

bool Paths::PicturesDirIsUsual() {
    return PicturesDir() == Home() / "Pictures" / GameIdentity::Current().name;
}

const std::vector<std::filesystem::path>& Paths::AssetRoots() {
    auto& roots = RootsSetting();
    if (!roots) {
        const char* env = std::getenv("WENDLE_ASSETS");
        // A non-empty WENDLE_ASSETS replaces the search altogether; its roots are not checked for
        // existence here.
        roots = env && *env ? SplitRoots(env) : FindAssetRoots();
    }
    return *roots;
}

void Paths::SetAssetRoots(std::vector<std::filesystem::path> roots) {
    RootsSetting() = std::move(roots);
}

std::string Paths::AppVersion() {
    return kAppVersion;
}

} // namespace engine

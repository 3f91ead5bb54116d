#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {
struct GallerySaveResult;
}
namespace engine {
enum class PhotoLoadStatus;
}

// Tells the player how a picture went: a toast for what worked (and where
// the file is), the notice popup for what did not, in the player's
// language. Nothing is shown when the scene has no popups (logged).
class PictureNotice {
public:
    // The translated text of `key` with "{0}", "{1}"... filled in.
    static std::string Text(std::string_view key, const std::vector<std::string>& args = {});
    static void Tell(std::string_view key, const std::vector<std::string>& args = {});
    static void Toast(std::string_view key, const std::string& arg = {});
    // A path as the player reads it: the home folder as "~".
    static std::string ShortPath(const std::string& path);
    // Why the gallery did not take a picture (the folder is named).
    static void TellGalleryFailure(const platform::GallerySaveResult& result);
    // Why a photo could not be opened; `width`/`height` its claimed size.
    static void TellPhotoFailure(engine::PhotoLoadStatus status, int width = 0, int height = 0);
    // The text key for a photo failure (tests).
    static const char* PhotoFailureKey(engine::PhotoLoadStatus status);
};

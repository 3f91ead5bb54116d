#pragma once

#include "engine/core/WallClock.h"
#include "engine/render/PixelBuffer.h"

#include <filesystem>
#include <functional>
#include <string>

// Stores a picture in the player's gallery, from any scene: encoded off the
// main thread (PicturePng), written to the gallery in the game's album
// under the local time ("<game>_yyyyMMddHHmmss.png"), and shared too when
// asked; the player is told where it went (a toast) or why not (the notice
// popup). The work runs on a kept-alive object of its own, so a scene change
// does not cut it short.
class GallerySaver {
public:
    static constexpr const char* kShareFileName = "Image.png";
    static constexpr const char* kShareSubject = "Plushara";
    static constexpr const char* kShareText = "#Plushara";

    struct Request {
        // The album and the start of the file name (the game's name).
        std::string game = "picture";
        // What the picture shows, kept in its file (empty: nothing).
        std::string memory;
        // Also hand it to the share sheet.
        bool share = false;
    };
    // ok: it is in the gallery, at `path`.
    using Done = std::function<void(bool ok, const std::filesystem::path& path)>;

    static void Save(engine::PixelBuffer pixels, Request request, Done onDone = {});
    // "<game>_yyyyMMddHHmmss.png" for a local time.
    static std::string FileName(const std::string& game, const engine::DateTime& when);

    // Pictures being encoded or written now, and stored since start.
    static int Busy();
    static int SavedCount();
    static void ResetStatics();
};

/*
 * Turns picture files dropped on the window, and taps on the photo button, into loads of the
 * stage's photo. While enabled, the drop component listens for files and starts a coroutine for
 * each one; that reads the bytes on a worker, offers them to tryImport, and falls back to the
 * photo if they are not taken.
 */
#include "studio/StudioPhotoDrop.h"

#include "audio/SoundManager.h"
#include "capture/PictureWorker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/PhotoFile.h"
#include "engine/render/PngFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "studio/LocalPathImage.h"

#include <fstream>
#include <future>

namespace {

// The file's bytes when it is a PNG no larger than a photo may be; else none.
std::vector<uint8_t> ReadPng(const std::string& path) {
    // With the error code a missing file is reported instead of thrown. Size is checked before the
    // buffer is allocated; below 8 bytes there is no room for a PNG signature.
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size < 8 || size > static_cast<uintmax_t>(engine::PhotoFile::kMaxFileBytes))
        return {};
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)) ||
        !engine::HasPngSignature(bytes.data(), bytes.size()))
        return {};
    return bytes;
}

} // namespace

void StudioPhotoDrop::OnEnable() {
    // 0 means not registered, so enabling twice adds no second listener.
    if (listener == 0)
        listener = engine::EventSystem::AddFileDropListener(
            &gameObject(), [this](const std::string& path) { return OnDropped(path); });
}

void StudioPhotoDrop::OnDisable() {
    if (listener != 0)
        engine::EventSystem::RemoveFileDropListener(listener);
    listener = 0;
}

bool StudioPhotoDrop::OnDropped(const std::string& path) {
    if (!photo && !tryImport)
        return false;
    // The drop is claimed at once, before the coroutine knows whether the file is usable.
    StartCoroutine(Handle(path));
    return true;
}

// The path is taken by value because the coroutine outlives the caller's string.
engine::Routine StudioPhotoDrop::Handle(std::string path) {
    if (tryImport) {
        // Only a PNG of sane size can carry what the game wrote into it.
        std::future<std::vector<uint8_t>> job =
            PictureWorker::Run<std::vector<uint8_t>>([path] { return ReadPng(path); });
        co_await engine::Until([&job] { return PictureWorker::Ready(job); });
        std::vector<uint8_t> png = PictureWorker::Take(job, std::vector<uint8_t>());
        // Empty bytes mean unreadable, wrong size or not a PNG; such a file still goes on to the
        // photo.
        if (!png.empty() && tryImport(png))
            co_return;
    }
    if (!photo)
        co_return;
    // Checked after the wait, since another load may have begun meanwhile.
    if (photo->isImageLoading) {
        engine::Log::Warning("[StudioPhotoDrop.OnDropped] a photo is still loading; {} is left",
                             path);
        co_return;
    }
    photo->LoadImage(path);
}

void StudioPhotoDrop::RemapReferences(const engine::CloneMap& map) {
    photo = map.Map(photo);
    // The id belongs to the original; a clone has to register its own.
    listener = 0;
}

void StudioPhotoBtn::Start() {
    if (bound)
        return;
    if (auto* button = gameObject().GetComponent<engine::Button>()) {
        // Set once a button was found, so a repeated Start adds no second click handler.
        bound = true;
        button->onClick.AddListener([this] { OnClick(); });
    }
}

void StudioPhotoBtn::OnClick() {
    if (SoundManager* s = SoundManager::Instance())
        s->PlaySFX("click");
    if (photo)
        photo->LoadImage();
}

void StudioPhotoBtn::RemapReferences(const engine::CloneMap& map) {
    photo = map.Map(photo);
}

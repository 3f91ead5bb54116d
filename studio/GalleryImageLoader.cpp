/*
 * Takes a photo from a click to a texture in three stages: permission, picker, load. PickFlow asks
 * for the permission and opens the picker, whose answer comes back through
 * CallbackImageFromGallery, and Load then decodes the file on a worker. Each way out of these
 * stages that is reached invokes bringImageWithPathCallback with one result. The texture is made
 * after the wait, in the routine and not in the worker's job.
 */
#include "studio/GalleryImageLoader.h"

#include "capture/PictureNotice.h"
#include "capture/PictureWorker.h"
#include "engine/core/Log.h"
#include "engine/render/PhotoFile.h"
#include "engine/render/Texture.h"
#include "platform/permission/PermissionRequest.h"
#include "platform/permission/RuntimePermissions.h"
#include "studio/GalleryPickerCanvas.h"

#include <future>

using namespace engine;

void GalleryImageLoader::OnClickedBringImagePath() {
    // Ignores further clicks while the permission is being asked. The flag is cleared before the
    // picker opens, so a later click can reach Open again and replace the earlier pick.
    if (isInGallery)
        return;
    isInGallery = true;
    StartCoroutine(PickFlow());
}

Routine GalleryImageLoader::PickFlow() {
    co_await EndOfFrame();
    std::shared_ptr<platform::PermissionRequest> ask =
        platform::PermissionRequest::Start(platform::RuntimePermissions::kReadStorage);
    // The reference to `ask` stays valid across the wait because the local lives in the
    // coroutine's frame.
    co_await Until([&ask] { return ask->Done(); });
    if (!ask->Granted()) {
        Log::Warning("[GalleryImageLoader.OnClickedBringImagePath] the player did not let the "
                     "game read the photos");
        OpenAppSetting();
        PictureNotice::Tell("popup_photo_permission");
        // Cleared before the callback, so a listener may start a new pick from inside it.
        isInGallery = false;
        bringImageWithPathCallback.Invoke(CallbackResult::PERMISSION, nullptr, std::string());
        co_return;
    }
    isInGallery = false;
    if (!pickerCanvas) {
        Log::Error("[GalleryImageLoader.OnClickedBringImagePath] there is no picker");
        bringImageWithPathCallback.Invoke(CallbackResult::FAIL, nullptr, std::string());
        co_return;
    }
    // The picker keeps this callback until it closes, so it holds a Ref and tests it instead of
    // relying on a bare `this`.
    Ref<GalleryImageLoader> self(this);
    pickerCanvas->Open([self](const std::string& path) {
        if (self)
            self->CallbackImageFromGallery(path);
    });
}

void GalleryImageLoader::CallbackImageFromGallery(const std::string& path) {
    if (path.empty()) {
        bringImageWithPathCallback.Invoke(CallbackResult::NONE, nullptr, std::string());
        return;
    }
    // Raised before the routine starts and lowered once the worker's result is taken, whether the
    // load worked or not.
    ++loading;
    StartCoroutine(Load(path));
}

// `path` is taken by value: a reference could outlive the caller's string once the routine is
// suspended.
Routine GalleryImageLoader::Load(std::string path) {
    const int boxW = static_cast<int>(photoBox.x), boxH = static_cast<int>(photoBox.y);
    // The job gets copies of the path and the box size, so the worker thread never touches this
    // component.
    std::future<engine::PhotoLoadResult> job = PictureWorker::Run<engine::PhotoLoadResult>(
        [path, boxW, boxH] { return engine::PhotoFile::Load(path, boxW, boxH); });
    co_await Until([&job] { return PictureWorker::Ready(job); });
    engine::PhotoLoadResult result =
        PictureWorker::Take(job, engine::PhotoLoadResult::OutOfMemory());
    --loading;
    if (!result || result.pixels.empty()) {
        Log::Warning("[GalleryImageLoader.CallbackImageFromGallery] {}", result.detail);
        PictureNotice::TellPhotoFailure(result.status, result.fileWidth, result.fileHeight);
        bringImageWithPathCallback.Invoke(CallbackResult::FAIL, nullptr, std::string());
        co_return;
    }
    std::shared_ptr<Texture> texture = Texture::FromPixels(result.pixels, "Photo");
    // Drops the decoded pixels now that the texture has been made, so they do not take up memory
    // while the listeners run.
    result.pixels = {};
    if (!texture || texture->width() <= 0 || texture->height() <= 0) {
        Log::Warning("[GalleryImageLoader.CallbackImageFromGallery] {} gave an empty picture",
                     path);
        PictureNotice::TellPhotoFailure(engine::PhotoLoadStatus::damaged);
        bringImageWithPathCallback.Invoke(CallbackResult::FAIL, nullptr, std::string());
        co_return;
    }
    bringImageWithPathCallback.Invoke(CallbackResult::SUCCESS, std::move(texture), path);
}

void GalleryImageLoader::OpenAppSetting() {
    if (!platform::RuntimePermissions::Instance().OpenAppSettings())
        Log::Warning("[GalleryImageLoader.OpenAppSetting] the settings page did not open");
}

void GalleryImageLoader::RemapReferences(const CloneMap& map) {
    pickerCanvas = map.Map(pickerCanvas);
}

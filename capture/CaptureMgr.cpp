/*
 * Turns a request for a picture into cropped pixels, a texture for the caller and a stored file.
 * OpenCaptureRoutine waits for the storage permission and then opens the canvas, whose Take calls
 * CaptureScreenShot. That starts Flash and ReadScreen side by side; ReadScreen places the
 * rectangle with ReadRect, crops it, answers the caller and passes the pixels to SaveTexture. The
 * flag onCapture admits one picture at a time and falls once the save has answered, while the
 * saving counter also covers direct calls to SaveTexture.
 */
#include "capture/CaptureMgr.h"

#include "capture/CaptureCanvas.h"
#include "capture/GallerySaver.h"
#include "capture/PictureNotice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture.h"
#include "platform/permission/PermissionRequest.h"
#include "platform/permission/RuntimePermissions.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace engine;

namespace {

// The rectangle's pixels, opaque (the gallery keeps screenshots without alpha).
PixelBuffer Crop(const PixelBuffer& screen, const Rect& r) {
    // The rectangle must lie inside the screen buffer, as ReadRect's clamping provides; nothing is
    // checked here.
    const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
    const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
    PixelBuffer out(w, h);
    for (int y = 0; y < h; ++y) {
        // Rows are copied one at a time because each buffer has its own pitch, which may be wider
        // than four bytes per pixel times the width.
        const uint8_t* from = screen.data() + static_cast<size_t>(y0 + y) * screen.pitch() + x0 * 4;
        uint8_t* to = out.data() + static_cast<size_t>(y) * out.pitch();
        std::memcpy(to, from, static_cast<size_t>(w) * 4);
        for (int x = 0; x < w; ++x)
            to[x * 4 + 3] = 255;
    }
    return out;
}

} // namespace

// Drops the instance and the kept-out list along with the world whose objects they refer to.
WENDLE_RESET_WITH_WORLD(CaptureMgr::ResetStatics);

void CaptureMgr::Awake() {
    instance = this; // the newest studio's camera
}

void CaptureMgr::Start() {
    // The canvas is set up from here, after the scene builder has filled in its buttons;
    // InitCanvas also leaves it inactive.
    if (captureCanvas)
        captureCanvas->InitCanvas();
    if (captureEffectPanel)
        captureEffectPanel->SetActive(false);
}

void CaptureMgr::OnDestroy() {
    // A newer manager may have taken over the instance in its Awake; the older one must not clear
    // it then.
    if (instance.Get() == this)
        instance.Reset();
}

void CaptureMgr::KeepOutOfPictures(GameObject* object) {
    // Entries whose object is gone are swept out on each call, so the list does not grow from
    // scene to scene; a null argument does only this sweep.
    std::erase_if(keptOut, [](const Ref<GameObject>& o) { return !o; });
    if (object != nullptr)
        keptOut.emplace_back(object);
}

const std::vector<Ref<GameObject>>& CaptureMgr::KeptOutOfPictures() {
    return keptOut;
}

Rect CaptureMgr::GameArea() {
    // A main camera that draws into a texture says nothing about the screen, so the whole device
    // size is used then, as it is for an empty viewport.
    if (Camera* cam = Camera::main(); cam && !cam->targetTexture()) {
        Rect px = cam->pixelRect();
        if (px.width > 0 && px.height > 0)
            return px;
    }
    return {0, 0, static_cast<float>(RenderDevice::width()),
            static_cast<float>(RenderDevice::height())};
}

Rect CaptureMgr::ReadRect(const Rect& area, int width, int height, float x, float y) {
    const float W = std::floor(area.width), H = std::floor(area.height);
    // A negative size means the whole side of the area, rounded down to whole pixels.
    const float w = width < 0 ? W : static_cast<float>(width);
    const float h = height < 0 ? H : static_cast<float>(height);
    // Bottom-left origin in the area to top-left picture pixels.
    float left = std::round(area.x + x);
    // Flips the origin: in an area 1104 high at y 0, a square of 621 at y 242 gets its top at 1104
    // - 863 = 241 and its bottom at 862.
    float top = std::round(area.y + (H - (y + h)));
    float right = left + w, bottom = top + h;
    // Both far edges are fixed before the near ones are clamped, so a rectangle hanging over the
    // edge shrinks and does not shift: x -10 with width 100 in an area at 0 becomes 0 to 90.
    left = std::max(left, std::round(area.x));
    top = std::max(top, std::round(area.y));
    right = std::min(right, std::round(area.x) + W);
    bottom = std::min(bottom, std::round(area.y) + H);
    right = std::min(right, static_cast<float>(RenderDevice::width()));
    bottom = std::min(bottom, static_cast<float>(RenderDevice::height()));
    left = std::max(left, 0.0f);
    top = std::max(top, 0.0f);
    if (right <= left || bottom <= top)
        return {};
    return {left, top, right - left, bottom - top};
}

void CaptureMgr::OpenCapture() {
    if (opening)
        return;
    // Further taps are ignored until the permission question is answered; the coroutine lowers the
    // flag again for either answer.
    opening = true;
    StartCoroutine(OpenCaptureRoutine());
}

Routine CaptureMgr::OpenCaptureRoutine() {
    co_await EndOfFrame();
    std::shared_ptr<platform::PermissionRequest> ask =
        platform::PermissionRequest::Start(platform::RuntimePermissions::kWriteStorage);
    co_await Until([&ask] { return ask->Done(); });
    opening = false;
    if (!ask->Granted()) {
        Log::Warning("[CaptureMgr.OpenCapture] the player did not let the game save pictures");
        platform::RuntimePermissions::Instance().OpenAppSettings();
        onCapture = false;
        // The player is not left on the bare stage.
        if (activeCoveredScreen)
            activeCoveredScreen(true);
        PictureNotice::Tell("popup_capture_permission");
        co_return;
    }
    if (captureCanvas)
        captureCanvas->OpenCapture();
}

void CaptureMgr::CaptureScreenShot(ShotCallback callback, int width, int height, float x, float y,
                                   CaptureType type) {
    if (onCapture) {
        Log::Warning("[CaptureMgr.CaptureScreenShot] a picture is being taken already");
        // The refusal comes before this call returns, so a caller must have its state ready
        // beforehand.
        if (callback)
            callback(CallbackResult::FAIL, nullptr);
        return;
    }
    onCapture = true;
    // Both coroutines wait one frame first, so the panel is switched on no earlier than the frame
    // in which the last drawn picture is read.
    StartCoroutine(Flash());
    StartCoroutine(ReadScreen(std::move(callback), width, height, x, y, type));
}

Routine CaptureMgr::Flash() {
    co_await NextFrame();
    if (captureEffectPanel)
        captureEffectPanel->SetActive(true);
    co_await Seconds(kFlashSeconds);
    if (captureEffectPanel)
        captureEffectPanel->SetActive(false);
}

Routine CaptureMgr::ReadScreen(ShotCallback callback, int width, int height, float x, float y,
                               CaptureType type) {
    co_await NextFrame();
    // The picture drawn last: the frame before the flash shows.
    const Rect r = ReadRect(GameArea(), width, height, x, y);
    std::optional<PixelBuffer> screen;
    // Tells the two failures apart: an empty rectangle skips the read altogether, while a failed
    // read of a valid one is logged as an error.
    const bool onScreen = r.width > 0 && r.height > 0;
    if (onScreen)
        screen = ReadScreenPixels();
    if (!screen || screen->empty()) {
        // Off the picture: the window changed shape since the tap (the
        // player is told); a picture that cannot be read is a fault.
        if (onScreen)
            Log::Error("[CaptureMgr.CaptureScreenShot] nothing could be read at {} x {} ({}, {})",
                       width, height, x, y);
        else
            Log::Warning("[CaptureMgr.CaptureScreenShot] {} x {} at ({}, {}) is off the picture "
                         "now; no picture is taken",
                         width, height, x, y);
        // Lowered before the callback runs, so the callback may ask for another picture at once.
        onCapture = false;
        if (callback)
            callback(CallbackResult::FAIL, nullptr);
        PictureNotice::Tell("popup_capture_failed");
        co_return;
    }
    PixelBuffer shot = Crop(*screen, r);
    // Releases the full-screen copy early; from here on the crop is enough.
    screen.reset();
    if (callback) {
        // The caller's picture lives as long as the caller keeps it.
        std::shared_ptr<Texture> texture = Texture::FromPixels(shot, "Screenshot");
        callback(CallbackResult::SUCCESS, std::move(texture));
    }
    // The next picture may be asked for once this one is stored.
    auto stored = std::make_shared<bool>(false);
    // The pixels are moved away here, so the texture above has to be made first. The flag is
    // shared because the save may answer after this coroutine is gone.
    SaveTexture(
        std::move(shot), [stored](CallbackResult, const std::filesystem::path&) { *stored = true; },
        type);
    // A failed save answers as well, so onCapture does not stay up after an error.
    co_await Until([&stored] { return *stored; });
    onCapture = false;
}

void CaptureMgr::SaveTexture(PixelBuffer pixels, SaveCallback callback, CaptureType type) {
    GallerySaver::Request request;
    request.game = gameName;
    request.memory = memoryForCapture ? memoryForCapture() : std::string();
    request.share = type == CaptureType::share;
    // Counted before the hand-over, so IsSaving is right even if the answer comes before Save
    // returns.
    ++*saving;
    GallerySaver::Save(std::move(pixels), std::move(request),
                       [callback = std::move(callback),
                        count = saving](bool ok, const std::filesystem::path& path) {
                           // Works on the shared counter and not on the manager, which may be
                           // destroyed by now.
                           --*count;
                           if (callback)
                               callback(ok ? CallbackResult::SUCCESS : CallbackResult::FAIL, path);
                       });
}

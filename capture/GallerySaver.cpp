/*
 * Stores a picture as a PNG, optionally shares it, and tells the player the outcome. Save builds
 * the file name and starts the Store routine on a kept-alive runner; Store has the pixels encoded
 * by PictureWorker, waits for the bytes, then writes, shares and notifies in that order. The
 * runner reference and the two counters are shared by every save until ResetStatics clears them.
 */
#include "capture/GallerySaver.h"

#include "capture/PictureNotice.h"
#include "capture/PicturePng.h"
#include "capture/PictureWorker.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/WallClock.h"
#include "platform/gallery/Gallery.h"
#include "platform/share/ShareSheet.h"

#include <fmt/core.h>
#include <future>
#include <memory>

using namespace engine;

namespace {

int busy = 0;
int saved = 0;

// The kept-alive owner of the saving routines.
class GallerySaverRunner : public Behaviour {
    WENDLE_COMPONENT(GallerySaverRunner)
public:
    Routine Store(PixelBuffer pixels, GallerySaver::Request request, std::string fileName,
                  GallerySaver::Done onDone);
};

Ref<GallerySaverRunner>& Runner() {
    static Ref<GallerySaverRunner> runner;
    return runner;
}

// Makes the holder on the first save, and again once ResetStatics has emptied the reference.
GallerySaverRunner& EnsureRunner() {
    Ref<GallerySaverRunner>& runner = Runner();
    if (!runner) {
        GameObject* holder = GameObject::Create("GallerySaver");
        SceneManager::DontDestroyOnLoad(holder);
        runner = holder->AddComponent<GallerySaverRunner>();
    }
    return *runner;
}

Routine GallerySaverRunner::Store(PixelBuffer pixels, GallerySaver::Request request,
                                  std::string fileName, GallerySaver::Done onDone) {
    ++busy;
    // Shared with the worker's closure: if this routine ends early, the detached thread still has
    // live pixels to read. A shared pointer also keeps the closure copyable, as std::function
    // requires.
    auto source = std::make_shared<PixelBuffer>(std::move(pixels));
    std::string memory = request.memory;
    std::future<std::vector<uint8_t>> job = PictureWorker::Run<std::vector<uint8_t>>(
        [source, memory] { return PicturePng::Encode(*source, memory); });
    co_await Until([&job] { return PictureWorker::Ready(job); });
    // A throw in the worker also comes back as an empty vector, so the one check below covers both
    // kinds of failed encoding.
    std::vector<uint8_t> png = PictureWorker::Take(job, std::vector<uint8_t>());
    // Drops the routine's hold on the raw pixels; from here on only the PNG bytes are needed.
    source.reset();
    --busy;
    if (png.empty()) {
        Log::Error("[GallerySaver.Save] the picture could not be encoded");
        PictureNotice::Tell("popup_capture_failed");
        if (onDone)
            onDone(false, {});
        co_return;
    }
    platform::GallerySaveResult stored =
        platform::Gallery::Instance().SaveImage(png, request.game, fileName);
    if (stored) {
        ++saved;
        Log::Info("[GallerySaver.Save] saved {}", stored.path.string());
    } else {
        Log::Warning("[GallerySaver.Save] {}", stored.detail);
        PictureNotice::TellGalleryFailure(stored);
    }
    // Sharing works from the bytes in memory, not the stored file, so it goes ahead even when the
    // gallery refused the picture. The player then gets the share's message instead of the saved
    // toast.
    if (request.share) {
        platform::ShareResult shared = platform::ShareSheet::Instance().SharePicture(
            png, GallerySaver::kShareFileName, GallerySaver::kShareSubject,
            GallerySaver::kShareText);
        if (!shared.detail.empty())
            Log::Warning("[GallerySaver.Share] {}", shared.detail);
        Log::Info("[GallerySaver.Share] {} written {} handed over {}", shared.file.string(),
                  shared.written, shared.handedOver);
        if (shared.written)
            PictureNotice::Toast("toast_capture_shared", shared.file.string());
        else
            PictureNotice::Tell("popup_share_failed");
    } else if (stored) {
        PictureNotice::Toast("toast_capture_saved", stored.path.string());
    }
    // `ok` reports the gallery alone; a failed share does not change it.
    if (onDone)
        onDone(static_cast<bool>(stored), stored ? stored.path : std::filesystem::path());
}

} // namespace

WENDLE_RESET_WITH_WORLD(GallerySaver::ResetStatics);

void GallerySaver::Save(PixelBuffer pixels, Request request, Done onDone) {
    // Named before `request` is moved away, and before the encoding, so the name carries the time
    // of the call.
    std::string fileName = FileName(request.game, WallClock::Now());
    GallerySaverRunner& runner = EnsureRunner();
    runner.StartCoroutine(runner.Store(std::move(pixels), std::move(request), std::move(fileName),
                                       std::move(onDone)));
}

std::string GallerySaver::FileName(const std::string& game, const DateTime& t) {
    // Zero padding gives each field a fixed width (month 3 becomes 03), so one game's names sort
    // by time.
    return fmt::format("{}_{:04}{:02}{:02}{:02}{:02}{:02}.png", game, t.year(), t.month(), t.day(),
                       t.hour(), t.minute(), t.second());
}

int GallerySaver::Busy() {
    return busy;
}

int GallerySaver::SavedCount() {
    return saved;
}

void GallerySaver::ResetStatics() {
    Runner().Reset();
    busy = 0;
    saved = 0;
}

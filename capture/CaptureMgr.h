#pragma once

#include "capture/CaptureEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/WallClock.h"
#include "engine/render/PixelBuffer.h"
#include "ui/CallbackResult.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CaptureCanvas;
namespace engine {
class GameObject;
class Texture;
} // namespace engine

// The studio's camera: opens the capture screen once the gallery may be
// written (asking for the permission where the platform has one), flashes
// the screen and reads a rectangle of it, and saves pictures to the gallery
// (encoded on a worker thread, so no frame waits) and shares them. One per
// studio scene; the newest is the instance.
class CaptureMgr : public engine::Behaviour {
    WENDLE_COMPONENT(CaptureMgr)
public:
    static constexpr float kFlashSeconds = 0.15f;

    using ShotCallback = std::function<void(CallbackResult, std::shared_ptr<engine::Texture>)>;
    using SaveCallback = std::function<void(CallbackResult, const std::filesystem::path&)>;

    static CaptureMgr* Instance() { return instance.Get(); }
    static void ResetStatics() {
        instance.Reset();
        keptOut.clear();
    }

    // True from the frame a read is scheduled until its picture is stored.
    bool onCapture = false;
    engine::Ref<CaptureCanvas> captureCanvas;
    // The full-screen flash, hidden except during the flash.
    engine::Ref<engine::GameObject> captureEffectPanel;
    // Shows (true) or hides (false) the screen the capture screen covers
    // (the studio screen); set by the scene.
    std::function<void(bool)> activeCoveredScreen;
    // The game's name: the gallery album and the start of every file name
    // (set by the scene from the build's game name).
    std::string gameName = "picture";
    // What a picture shows, in the game's words, kept in its file (asked
    // once per picture; none: nothing is kept).
    std::function<std::string()> memoryForCapture;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Opens the capture screen when the gallery may be written; when the
    // player refuses, the app's settings page opens and the covered screen
    // comes back.
    void OpenCapture();
    // Flashes the screen and, one frame later, reads the rectangle (screen
    // pixels of the game's area, origin bottom-left; -1: the whole width or
    // height), reports it and stores it (and shares it with `share`). A
    // request while one runs answers FAIL at once.
    void CaptureScreenShot(ShotCallback callback, int width, int height, float x, float y,
                           CaptureType type = CaptureType::normal);
    // Stores the picture in the gallery (and shares it) through
    // GallerySaver, which tells the player where it went or what failed.
    // `callback` hears SUCCESS with the stored path, or FAIL.
    void SaveTexture(engine::PixelBuffer pixels, SaveCallback callback = {},
                     CaptureType type = CaptureType::normal);
    // A picture handed to SaveTexture is not stored yet.
    bool IsSaving() const { return *saving > 0; }

    // Objects of any scene that never belong in a picture (the touch ring):
    // hidden with the capture screen's controls while one is taken.
    static void KeepOutOfPictures(engine::GameObject* object);
    static const std::vector<engine::Ref<engine::GameObject>>& KeptOutOfPictures();

    // The game's area of the picture (the main camera's viewport) in picture
    // pixels, top-left origin.
    static engine::Rect GameArea();
    // A rectangle in game-area pixels, origin bottom-left, turned into
    // picture pixels (top-left origin) and clamped to the game area; empty
    // when nothing of it is on the screen.
    static engine::Rect ReadRect(const engine::Rect& gameArea, int width, int height, float x,
                                 float y);

private:
    engine::Routine OpenCaptureRoutine();
    engine::Routine Flash();
    engine::Routine ReadScreen(ShotCallback callback, int width, int height, float x, float y,
                               CaptureType type);

    bool opening = false;
    // Shared with the saves' answers, which may come after this manager is gone.
    std::shared_ptr<int> saving = std::make_shared<int>(0);
    static inline engine::Ref<CaptureMgr> instance;
    static inline std::vector<engine::Ref<engine::GameObject>> keptOut;
};

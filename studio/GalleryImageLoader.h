#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/UiEvent.h"
#include "ui/CallbackResult.h"

#include <memory>
#include <string>

class GalleryPickerCanvas;
namespace engine {
class Texture;
}

// Brings a photo from the player's gallery: asks for the permission to read
// it where the platform has one, opens the picker (on the desktop the
// game's own GalleryPickerCanvas) and loads the chosen file, scaled to fit
// `photoBox`, into a texture. Every subscriber hears every answer, whoever
// started the pick. Loading runs on a worker thread.
class GalleryImageLoader : public engine::Behaviour {
    WENDLE_COMPONENT(GalleryImageLoader)
public:
    // (result, texture or none, file path or empty)
    using ImageEvent =
        engine::UiEvent<CallbackResult, std::shared_ptr<engine::Texture>, const std::string&>;

    // A pick is in its permission phase.
    bool isInGallery = false;
    ImageEvent bringImageWithPathCallback;
    engine::Ref<GalleryPickerCanvas> pickerCanvas;
    // The largest size a photo is kept at (it is shown one texture pixel per
    // canvas unit): the stage, never over 2,048 on a side.
    engine::Vector2 photoBox{1242, 2208};

    void OnClickedBringImagePath();
    // Loads the file and answers: SUCCESS with the texture, NONE for no path
    // (the player cancelled), FAIL for any file that cannot be shown (the
    // player is told why).
    void CallbackImageFromGallery(const std::string& path);
    void OpenAppSetting();

    // Loads still running (tests).
    int loadsRunning() const { return loading; }

    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Routine PickFlow();
    engine::Routine Load(std::string path);

    int loading = 0;
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/WriteResult.h"
#include "ui/CallbackResult.h"

#include <functional>
#include <memory>

namespace engine {
class Camera;
class Sprite;
} // namespace engine
class UserCharacterState;

// Writes a doll into the saved-doll list with a fresh 512-pixel thumbnail
// rendered by its camera, which sees only the edited doll on the editor
// screen (no second doll to dress) and is shown from the save until the
// editor is left. The camera draws once, explicitly, and the picture is read
// back the next frame through the same texture helpers as the title's
// captures (TextureFunction), with the same framing. A thumbnail that cannot be made is not a lost
// save: the doll is written with its old picture (or none), a toast says so, and the save still
// completes. A doll that cannot be written is a failed save: the callback
// answers FAIL and lastWrite() says why (the caller tells the player); a new
// doll is then not listed. While the run cannot write at all (read-only
// folder, paused saving) the doll holds in memory and the save answers
// SUCCESS with that result in lastWrite().
class CustomSaveMgr : public engine::Behaviour {
    WENDLE_COMPONENT(CustomSaveMgr)
public:
    engine::Ref<engine::Camera> captureCamera;
    ResultCallback endCallback;
    // How the thumbnail is taken from the camera (tests put a failing one).
    std::function<std::shared_ptr<engine::Sprite>(engine::Camera&)> capture;

    void SaveCharacter(std::shared_ptr<UserCharacterState> state, ResultCallback _endCallback);
    void ActiveCamera(bool _b);
    bool IsSaving() const { return saving; }
    // The last save had to keep the old picture (its toast is up).
    bool thumbnailFailed() const { return failedThumbnail; }
    // What became of the last save's write.
    engine::WriteResult lastWrite() const { return lastWriteResult; }

    // The camera's target read back into a new 512 x 512 sprite (drawn
    // first unless the caller just drew it); none when the picture cannot
    // be read back.
    static std::shared_ptr<engine::Sprite> CaptureSprite(engine::Camera& camera,
                                                         bool renderFirst = true);

    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Routine SaveRoutine(std::shared_ptr<UserCharacterState> state);
    bool saving = false;
    bool failedThumbnail = false;
    engine::WriteResult lastWriteResult;
};

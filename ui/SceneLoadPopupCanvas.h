#pragma once

#include "engine/core/Routine.h"
#include "ui/PopUpBaseCanvas.h"

#include <vector>

namespace engine {
class Image;
}

// Covers the screen with a random background for a given time while the
// caller changes scene, then answers SUCCESS and hides. The background is
// sized on the first show to fill the canvas's width; later shows keep that
// size. It ignores the back key.
class SceneLoadPopupCanvas : public PopUpBaseCanvas {
    WENDLE_COMPONENT(SceneLoadPopupCanvas)
public:
    std::vector<std::shared_ptr<engine::Sprite>> randomBg;
    engine::Ref<engine::Image> bgImg;
    bool initSize = false;

    using PopUpBaseCanvas::ShowUpPanel;
    void ShowUpPanel(float _f, ResultCallback _eCallback) override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Routine Wait(float seconds, ResultCallback callback);
    engine::RoutineHandle waitRoutine;
};

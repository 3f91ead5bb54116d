#pragma once

#include "engine/core/Routine.h"
#include "ui/PopUpBaseCanvas.h"

namespace engine {
class Image;
}

// A popup with a panel that pops in over a dimmed backdrop: the shared
// opening of the yes/no, text-input, notice and new-menu popups. Showing it
// again while it pops in restarts the pop from zero.
class PopUpPanelCanvas : public PopUpBaseCanvas {
public:
    // The panel that scales in, and the dimmed full-screen backdrop that
    // swallows taps meant for what lies under the popup.
    engine::Ref<engine::RectTransform> contentBgTr;
    engine::Ref<engine::Image> dimImg;
    // The backdrop's darkness once faded in.
    float dimAlpha = 0.45f;

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    // Shows the canvas with the panel at scale zero; one frame later the
    // panel scales to 1 in 0.2 s (ease out quartic) and the backdrop fades in.
    void ShowAndPopIn();

private:
    engine::Routine PopIn();
    engine::RoutineHandle popRoutine;
};

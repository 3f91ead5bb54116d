#pragma once

#include "engine/core/Routine.h"
#include "ui/PopUpBaseCanvas.h"

#include <vector>

namespace engine {
class ContentSizeFitter;
class LinearLayoutGroup;
class Text;
} // namespace engine

// A short message in a bubble: it pops in (0.2 s), stays 2 seconds and
// shrinks away (0.1 s). A new toast replaces the one on screen at once and
// gets its own full 2 seconds, so two messages never overlap. It has no
// button, does not block taps and leaves the back key to the screen.
class ToastCanvas : public PopUpBaseCanvas {
    WENDLE_COMPONENT(ToastCanvas)
public:
    static constexpr float kShowSeconds = 2.0f;

    engine::Ref<engine::RectTransform> bgTr;
    engine::Ref<engine::Text> toast_text;
    std::vector<engine::Ref<engine::LinearLayoutGroup>> layoutGroups;
    std::vector<engine::Ref<engine::ContentSizeFitter>> fitters;
    engine::RoutineHandle durCor;
    engine::RoutineHandle updateCor;

    using PopUpBaseCanvas::ShowUpPanel;
    void ShowUpPanel(const std::string& _str) override;
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    bool BlocksInput() const override { return false; }

private:
    engine::Routine Duration(float seconds);
    engine::Routine UpdateLayout(std::string text);
};

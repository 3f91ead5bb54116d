#pragma once

#include "catalog/StudioEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class RectTransform;
} // namespace engine
class StudioObjectTrashPanel;
class StudioScrollMainPanel;

// The studio screen over the stage: the sliding item panel with its hide
// and show buttons, the buttons that go away with the panel (settings,
// capture, trash/reset), and the trash band shown while an object is held.
// Reached as StudioMgr::Instance()->studioCanvas; its buttons are wired by
// the screen content to the studio's commands.
class StudioCanvas : public engine::Behaviour {
    WENDLE_COMPONENT(StudioCanvas)
public:
    engine::Ref<StudioScrollMainPanel> studioScrollMainPanel;
    // Placeholders whose positions are the panel's shown and hidden places.
    engine::Ref<engine::RectTransform> showScrollRectTr;
    engine::Ref<engine::RectTransform> hideScrollRectTr;
    engine::Ref<engine::Button> hideBtn;
    engine::Ref<engine::Button> showBtn;
    // Hidden while the panel is hidden; any of them may be absent.
    engine::Ref<engine::GameObject> settingBtn;
    engine::Ref<engine::GameObject> cameraBtn;
    engine::Ref<engine::GameObject> trashBtn;
    engine::Ref<StudioObjectTrashPanel> trashPanel;

    static constexpr float kSlideSeconds = 0.5f;

    void InitCanvas();
    void ActiveCanvas(bool _b);
    void UpdateCanvas();
    void ActiveMainCategory(StudioMenuCategory _category);
    // Slides the panel out (true) or back in (false).
    void OnClickedHideBtn(bool hide);

    // Whether the panel is away or on its way out.
    bool IsPanelHidden() const { return panelHidden; }

    void RemapReferences(const engine::CloneMap& map) override;

private:
    bool panelHidden = false;
};

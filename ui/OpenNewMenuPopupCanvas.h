#pragma once

#include "ui/PopUpPanelCanvas.h"

namespace engine {
class Button;
class Image;
} // namespace engine

// Tells the player a new menu has opened, showing its icon at the icon's
// own size. Close (or the back key) answers SUCCESS, then hides.
class OpenNewMenuPopupCanvas : public PopUpPanelCanvas {
    WENDLE_COMPONENT(OpenNewMenuPopupCanvas)
public:
    engine::Ref<engine::Image> IconImg;
    engine::Ref<engine::Button> closeBtn;
    ResultCallback endCallback;

    using PopUpBaseCanvas::ShowUpPanel;
    void ShowUpPanel(std::shared_ptr<engine::Sprite> _sprite, ResultCallback _eCallback) override;
    void OnClickedClose();

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    bool OnBack() override;
};

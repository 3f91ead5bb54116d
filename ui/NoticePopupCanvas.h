#pragma once

#include "ui/PopUpPanelCanvas.h"

namespace engine {
class Button;
class Text;
} // namespace engine

// A message with a close button. Close (or the back key) hides it, then
// answers SUCCESS to the callback of the latest show that gave one; a show
// with text only forgets any earlier callback, so it is never called again.
class NoticePopupCanvas : public PopUpPanelCanvas {
    WENDLE_COMPONENT(NoticePopupCanvas)
public:
    engine::Ref<engine::Text> infoText;
    engine::Ref<engine::Button> closeBtn;
    ResultCallback endCallback;

    using PopUpBaseCanvas::ShowUpPanel;
    void ShowUpPanel(const std::string& _str) override;
    void ShowUpPanel(const std::string& _str, ResultCallback _eCallback) override;
    void OnClickedClose();

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    bool OnBack() override;
};

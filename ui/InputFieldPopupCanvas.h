#pragma once

#include "ui/PopUpPanelCanvas.h"

namespace engine {
class Button;
class InputField;
class Text;
} // namespace engine

// Asks for a line of text (a doll's new name). The OK button answers
// SUCCESS with the entry as typed, before the popup hides. The text is
// taken as it is: any Unicode up to the entry's limit, never formatted or
// read as markup. The back key cancels: FAIL with the initial text, so a
// caller that looks only at the text keeps what it had.
class InputFieldPopupCanvas : public PopUpPanelCanvas {
    WENDLE_COMPONENT(InputFieldPopupCanvas)
public:
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::InputField> inputField;
    engine::Ref<engine::Button> okBtn;
    TextResultCallback endCallback;

    using PopUpBaseCanvas::ShowUpPanel;
    void ShowUpPanel(const std::string& _t1, const std::string& _t2,
                     TextResultCallback _eC) override;
    void OnClickedOk();

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    bool OnBack() override;

private:
    std::string initialText;
};

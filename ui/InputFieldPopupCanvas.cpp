/*
 * Asks one question at a time: ShowUpPanel stores the callback and fills the entry, then OK or the
 * back key takes the callback out again and calls it. A question is thus answered at most once.
 */
#include "ui/InputFieldPopupCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

void InputFieldPopupCanvas::Awake() {
    if (okBtn)
        okBtn->onClick.AddListener([this] { OnClickedOk(); });
}

void InputFieldPopupCanvas::RemapReferences(const engine::CloneMap& map) {
    PopUpPanelCanvas::RemapReferences(map);
    titleText = map.Map(titleText);
    inputField = map.Map(inputField);
    okBtn = map.Map(okBtn);
}

void InputFieldPopupCanvas::ShowUpPanel(const std::string& _t1, const std::string& _t2,
                                        TextResultCallback _eC) {
    endCallback = std::move(_eC);
    ShowAndPopIn();
    if (titleText)
        titleText->SetText(_t1);
    initialText = _t2;
    if (inputField)
        inputField->SetText(_t2);
}

void InputFieldPopupCanvas::OnClickedOk() {
    if (!IsShown())
        return;
    PlayClick();
    std::string text = inputField ? inputField->text() : initialText;
    // Emptied before the call, so that a callback found in endCallback afterwards can only belong
    // to a new question, and the popup then stays open.
    TextResultCallback callback = std::move(endCallback);
    endCallback = nullptr;
    if (callback)
        callback(CallbackResult::SUCCESS, text);
    // The callback may have asked for a new question on this popup.
    if (!endCallback)
        ActiveCanvas(false);
}

bool InputFieldPopupCanvas::OnBack() {
    if (inputField && inputField->isFocused())
        inputField->DeactivateInputField();
    TextResultCallback callback = std::move(endCallback);
    endCallback = nullptr;
    // Hidden before the callback runs, unlike in OnClickedOk, so a question asked from inside the
    // callback is not closed again.
    ActiveCanvas(false);
    if (callback)
        callback(CallbackResult::FAIL, initialText);
    return true;
}

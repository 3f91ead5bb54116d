/*
 * Shows a message and, on close or back, hides it and answers the waiting callback once.
 */
#include "ui/NoticePopupCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void NoticePopupCanvas::Awake() {
    if (closeBtn)
        closeBtn->onClick.AddListener([this] { OnClickedClose(); });
}

void NoticePopupCanvas::RemapReferences(const engine::CloneMap& map) {
    PopUpPanelCanvas::RemapReferences(map);
    infoText = map.Map(infoText);
    closeBtn = map.Map(closeBtn);
}

void NoticePopupCanvas::ShowUpPanel(const std::string& _str) {
    endCallback = nullptr;
    ShowAndPopIn();
    if (infoText)
        infoText->SetText(_str);
}

void NoticePopupCanvas::ShowUpPanel(const std::string& _str, ResultCallback _eCallback) {
    // The text-only form clears endCallback, so the new callback has to be stored after this call,
    // not before.
    ShowUpPanel(_str);
    endCallback = std::move(_eCallback);
}

void NoticePopupCanvas::OnClickedClose() {
    if (!IsShown())
        return;
    PlayClick();
    ActiveCanvas(false);
    // The popup is already hidden and the callback moved out before it runs, so a callback may
    // show this popup again and store a new one.
    ResultCallback callback = std::move(endCallback);
    endCallback = nullptr;
    if (callback)
        callback(CallbackResult::SUCCESS);
}

bool NoticePopupCanvas::OnBack() {
    OnClickedClose();
    return true;
}

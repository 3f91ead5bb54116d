#include "consent/AgreeAgeTermCanvas.h"

#include "engine/ui/Button.h"

void AgreeAgeTermCanvas::Awake() {
    if (yesBtn)
        yesBtn->onClick.AddListener([this] { OnClickedYes(); });
    if (noBtn)
        noBtn->onClick.AddListener([this] { OnClickedNo(); });
}

void AgreeAgeTermCanvas::RemapReferences(const engine::CloneMap& map) {
    PopUpPanelCanvas::RemapReferences(map);
    yesBtn = map.Map(yesBtn);
    noBtn = map.Map(noBtn);
}

void AgreeAgeTermCanvas::OpenAgreeAgeTerm(ResultCallback callback) {
    endCallback = std::move(callback);
    ShowAndPopIn();
}

void AgreeAgeTermCanvas::Answer(CallbackResult result) {
    if (!IsShown())
        return;
    PlayClick();
    ActiveCanvas(false);
    ResultCallback callback = std::move(endCallback);
    endCallback = nullptr;
    if (callback)
        callback(result);
}

void AgreeAgeTermCanvas::OnClickedYes() {
    Answer(CallbackResult::SUCCESS);
}

void AgreeAgeTermCanvas::OnClickedNo() {
    Answer(CallbackResult::FAIL);
}

bool AgreeAgeTermCanvas::OnBack() {
    OnClickedNo();
    return true;
}

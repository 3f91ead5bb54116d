/*
 * Shows a question and reports one answer through a stored callback. Both ShowUpPanel forms end in
 * the longer one, which stores the callback, shows the popup and arranges the texts; the two
 * buttons and the back key all end in Answer, which hides the popup before calling back.
 */
#include "ui/YesOrNoPopUpCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void YesOrNoPopUpCanvas::Awake() {
    if (yesBtn)
        yesBtn->onClick.AddListener([this] { OnClickedYes(); });
    if (noBtn)
        noBtn->onClick.AddListener([this] { OnClickedNo(); });
}

void YesOrNoPopUpCanvas::RemapReferences(const engine::CloneMap& map) {
    PopUpPanelCanvas::RemapReferences(map);
    titleText = map.Map(titleText);
    contentsText = map.Map(contentsText);
    yesBtn = map.Map(yesBtn);
    noBtn = map.Map(noBtn);
}

void YesOrNoPopUpCanvas::ShowUpPanel(const std::string& _title, ResultCallback _eCallback) {
    ShowUpPanel(_title, std::string(), std::move(_eCallback));
}

void YesOrNoPopUpCanvas::ShowUpPanel(const std::string& _title, const std::string& _content,
                                     ResultCallback _eCallback) {
    endCallback = std::move(_eCallback);
    ShowAndPopIn();
    if (titleText)
        titleText->SetText(_title);
    LayOutTexts(!_content.empty());
    if (contentsText) {
        contentsText->SetText(_content);
        contentsText->gameObject().SetActive(!_content.empty());
    }
}

void YesOrNoPopUpCanvas::LayOutTexts(bool withContents) {
    if (!titleText || !contentsText)
        return;
    engine::RectTransform& title = titleText->rectTransform();
    engine::RectTransform& contents = contentsText->rectTransform();
    // The designed place of the title is saved once, before the first change to it. Saving it on a
    // later call could take the enlarged title for the design.
    if (!designed) {
        designed = true;
        titlePos = title.anchoredPosition();
        titleSize = title.sizeDelta();
    }
    if (withContents) {
        title.SetAnchoredPosition(titlePos);
        title.SetSizeDelta(titleSize);
        return;
    }
    // A question alone takes the sub text's room too, centred between them.
    engine::Vector2 top = titlePos + engine::Vector2{0, titleSize.y / 2};
    engine::Vector2 bottom =
        contents.anchoredPosition() - engine::Vector2{0, contents.sizeDelta().y / 2};
    // For example, a title at y 100 with height 80 and a sub text at y -20 with height 60 give top
    // 140 and bottom -50, so the title moves to y 45 with height 190.
    title.SetAnchoredPosition({titlePos.x, (top.y + bottom.y) / 2});
    title.SetSizeDelta({titleSize.x, top.y - bottom.y});
}

void YesOrNoPopUpCanvas::OnClickedYes() {
    Answer(CallbackResult::SUCCESS);
}

void YesOrNoPopUpCanvas::OnClickedNo() {
    Answer(CallbackResult::FAIL);
}

bool YesOrNoPopUpCanvas::OnBack() {
    OnClickedNo();
    return true;
}

void YesOrNoPopUpCanvas::Answer(CallbackResult result) {
    // A hidden popup has been answered already: a second tap in the same
    // frame must not answer twice.
    if (!IsShown())
        return;
    PlayClick();
    ActiveCanvas(false);
    // The callback is moved out and the member cleared before the call, so a callback that asks a
    // new question on this popup does not lose the new callback.
    ResultCallback callback = std::move(endCallback);
    endCallback = nullptr;
    if (callback)
        callback(result);
}

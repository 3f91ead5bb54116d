#pragma once

#include "ui/PopUpPanelCanvas.h"

namespace engine {
class Button;
class Text;
} // namespace engine

// The yes-or-no question: a title, an optional sub text, yes and no
// buttons. Yes answers SUCCESS, no (and the back key) FAIL, each after the
// popup is hidden. A new question replaces the callback of an unanswered one.
class YesOrNoPopUpCanvas : public PopUpPanelCanvas {
    WENDLE_COMPONENT(YesOrNoPopUpCanvas)
public:
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> contentsText;
    engine::Ref<engine::Button> yesBtn;
    engine::Ref<engine::Button> noBtn;
    ResultCallback endCallback;

    using PopUpBaseCanvas::ShowUpPanel;
    void ShowUpPanel(const std::string& _title, ResultCallback _eCallback) override;
    void ShowUpPanel(const std::string& _title, const std::string& _content,
                     ResultCallback _eCallback) override;
    void OnClickedYes();
    void OnClickedNo();

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    bool OnBack() override;

private:
    void Answer(CallbackResult result);
    void LayOutTexts(bool withContents);
    bool designed = false;
    engine::Vector2 titlePos, titleSize;
};

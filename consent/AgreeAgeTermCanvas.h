#pragma once

#include "ui/PopUpPanelCanvas.h"

namespace engine {
class Button;
}

// The terms popup of the age check: agreeing answers SUCCESS, "no" (or the
// back key) answers FAIL; either hides it first.
class AgreeAgeTermCanvas : public PopUpPanelCanvas {
    WENDLE_COMPONENT(AgreeAgeTermCanvas)
public:
    ResultCallback endCallback;
    engine::Ref<engine::Button> yesBtn, noBtn;

    void OpenAgreeAgeTerm(ResultCallback callback);
    void OnClickedYes();
    void OnClickedNo();

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    bool OnBack() override;

private:
    void Answer(CallbackResult result);
};

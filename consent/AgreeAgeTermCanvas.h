#pragma once

#include "ui/YesOrNoPopUpCanvas.h"

// The terms popup of the age check: the yes-or-no question with the terms
// of use. Agreeing answers SUCCESS, "no" (or the back key) FAIL; either
// hides it first.
class AgreeAgeTermCanvas : public YesOrNoPopUpCanvas {
    WENDLE_COMPONENT(AgreeAgeTermCanvas)
public:
    // Shows the terms, translated, and answers `callback` once.
    void OpenAgreeAgeTerm(ResultCallback callback);
};

#pragma once

#include "engine/core/Component.h"

// The studio's camera button: hides the studio screen and opens the
// capture screen (CaptureMgr::OpenCapture).
class CaptureOpenBtn : public engine::Behaviour {
    WENDLE_COMPONENT(CaptureOpenBtn)
public:
    void Start() override;
    void OnClick();

private:
    bool bound = false;
};

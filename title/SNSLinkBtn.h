#pragma once

#include "engine/core/GameObject.h"

#include <string>

// A button that opens one of our pages outside the game. The scene names
// the page (`pageName`); its address (`url`) is the build's setting of that
// name, read when the button starts.
class SNSLinkBtn : public engine::Behaviour {
    WENDLE_COMPONENT(SNSLinkBtn)
public:
    std::string pageName;
    std::string url;

    void Start() override;
    void OnClickedLinkBtn();
};

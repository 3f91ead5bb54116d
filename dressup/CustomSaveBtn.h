#pragma once

#include "engine/core/Component.h"

#include <functional>

// The editor's save button, its only way out: a tap clicks and asks what
// the scene content wired it to (the editor's CustomMgr::AskToSave).
class CustomSaveBtn : public engine::Behaviour {
    WENDLE_COMPONENT(CustomSaveBtn)
public:
    std::function<void()> onTap;

    void Start() override;
    void OnClickedBtn();

private:
    bool bound = false;
};

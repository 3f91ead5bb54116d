#pragma once

#include "engine/core/Component.h"

#include <functional>

// The studio's reset button: its tap goes to onTap, which the screen content
// wires to the studio's reset question (after a yes every object goes and
// the background returns to the default, with the "delete_item" sound; the
// reset can be undone like any change).
class StudioResetBtn : public engine::Behaviour {
    WENDLE_COMPONENT(StudioResetBtn)
public:
    std::function<void()> onTap;
    void OnClickedBtn();
    void Start() override;

private:
    bool bound = false;
};

#pragma once

#include "engine/core/Component.h"
#include "ui/CallbackResult.h"

// The studio's reset button: after a yes it clears the whole composition
// (every object goes, the background returns to the default) with the
// "delete_item" sound. The reset can be undone like any change.
class StudioResetBtn : public engine::Behaviour {
    WENDLE_COMPONENT(StudioResetBtn)
public:
    void OnClickedBtn();
    void OnAnswered(CallbackResult result);
    void Start() override;

private:
    bool bound = false;
};

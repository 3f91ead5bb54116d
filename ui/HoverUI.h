#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

// On a tracked control: while it is pressed, HoverUIMgr's hovered is set.
// Releasing it, the pointer leaving it, or the control being hidden while
// pressed clears the shared flag.
class HoverUI : public engine::Behaviour,
                public engine::IPointerDownHandler,
                public engine::IPointerUpHandler {
    WENDLE_COMPONENT(HoverUI)
public:
    bool isHovering = false;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& eventData);
    void OnDisable() override;
};

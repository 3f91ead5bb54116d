#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"

// A click bounce for a button: each click starts again from the scale the
// object woke with, shrinks to onClickScale of it in 0.08 s and grows back
// in 0.2 s (ease out quartic), so quick clicks never shrink it further.
class ButtonTween : public engine::Behaviour, public engine::IPointerClickHandler {
    WENDLE_COMPONENT(ButtonTween)
public:
    engine::Vector3 defaultScale{1, 1, 1};
    float onClickScale = 0.9f;

    void Awake() override;
    void OnPointerClick(engine::PointerEventData& e) override;
    // The bounce without a pointer.
    void Bounce();
    void OnDestroy() override;
};

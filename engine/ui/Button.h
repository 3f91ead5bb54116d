#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A tappable widget: onClick fires on a click (press and release on it
// without a drag) while it is interactable. Press() does the same without a
// pointer (behaviour apart from drawing: testable on its own).
class Button : public Selectable, public IPointerClickHandler {
    WENDLE_COMPONENT(Button)
public:
    UiEvent<> onClick;
    void Press();
    void OnPointerClick(PointerEventData& e) override;
};

} // namespace engine

/*
 * Gives the click marker a click handler that does nothing.
 */
#include "audio/ClickSoundUI.h"

#include "engine/ui/EventHandlers.h"

void ClickSoundUI::OnPointerClick(engine::PointerEventData& /*eventData*/) {}

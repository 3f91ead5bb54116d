/*
 * Mirrors the press on one control into the flag shared through HoverUIMgr; without a manager only
 * isHovering changes.
 */
#include "ui/HoverUI.h"

#include "ui/HoverUIMgr.h"

namespace {
void SetHovered(bool value) {
    if (HoverUIMgr* mgr = HoverUIMgr::Instance())
        mgr->hovered = value;
}
} // namespace

void HoverUI::OnPointerDown(engine::PointerEventData&) {
    if (!IsEnabled())
        return;
    isHovering = true;
    SetHovered(true);
}

void HoverUI::OnPointerUp(engine::PointerEventData&) {
    if (!IsEnabled())
        return;
    isHovering = false;
    SetHovered(false);
}

void HoverUI::OnPointerExit(engine::PointerEventData&) {
    if (!IsEnabled())
        return;
    isHovering = false;
    SetHovered(false);
}

void HoverUI::OnDisable() {
    // Hiding a control that is not pressed must leave the shared flag alone, as another control
    // may hold it.
    if (!isHovering)
        return;
    isHovering = false;
    SetHovered(false);
}

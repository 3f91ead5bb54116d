/*
 * Turns pointer events and interactability into one of four states and shows it on the target
 * graphic. The state is never stored: state() derives it from the flags and the canvas groups, and
 * each handler changes its flag and then calls ShowState to repaint.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

void Selectable::SetInteractable(bool value) {
    canInteract = value;
    // Drops a press in progress so it does not reappear when interaction is turned back on; hover
    // is kept.
    if (!value)
        isPressed = false;
    ShowState();
}

bool Selectable::IsInteractable() const {
    return canInteract && IsAttached() && CanvasGroup::IsInteractable(gameObject());
}

SelectableState Selectable::state() const {
    // The order sets the priority: disabled hides a press, and a press hides hover.
    if (!IsInteractable())
        return SelectableState::Disabled;
    if (isPressed)
        return SelectableState::Pressed;
    if (isHovered)
        return SelectableState::Highlighted;
    return SelectableState::Normal;
}

void Selectable::SetTargetGraphic(Graphic* g) {
    target = g;
    ShowState();
}

void Selectable::RemapReferences(const CloneMap& map) {
    target = map.Map(target);
}

void Selectable::OnEnable() {
    if (!target && IsAttached())
        target = gameObject().GetComponent<Graphic>();
    // Forgets pointer flags left from before the object was disabled.
    isPressed = isHovered = false;
    ShowState();
}

void Selectable::ShowState() {
    Graphic* g = target.Get();
    if (g == nullptr)
        return;
    SelectableState s = state();
    if (transition == Transition::ColorTint) {
        Color c = s == SelectableState::Disabled      ? disabledColor
                  : s == SelectableState::Pressed     ? pressedColor
                  : s == SelectableState::Highlighted ? highlightedColor
                                                      : normalColor;
        g->SetStateTint(c);
    } else if (transition == Transition::SpriteSwap) {
        if (auto* image = dynamic_cast<Image*>(g)) {
            std::shared_ptr<Sprite> sprite = s == SelectableState::Disabled      ? disabledSprite
                                             : s == SelectableState::Pressed     ? pressedSprite
                                             : s == SelectableState::Highlighted ? highlightedSprite
                                                                                 : nullptr;
            // Remembers the image's own sprite before the first swap; done later, it would record
            // a swapped one. States without a sprite fall back to it.
            if (!normalSprite)
                normalSprite = image->sprite();
            image->SetSprite(sprite ? sprite : normalSprite);
        }
    }
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable())
        return;
    isPressed = true;
    ShowState();
}
void Selectable::OnPointerUp(PointerEventData&) {
    // Has no interactable check, so a release always clears the press.
    isPressed = false;
    ShowState();
}
void Selectable::OnPointerEnter(PointerEventData&) {
    // Tracked even while disabled, so the highlight can show as soon as interaction returns.
    isHovered = true;
    ShowState();
}
void Selectable::OnPointerExit(PointerEventData&) {
    isHovered = false;
    ShowState();
}

} // namespace engine

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

#include <memory>

namespace engine {

class Graphic;
class Sprite;

enum class SelectableState { Normal, Highlighted, Pressed, Disabled };
enum class Transition { None, ColorTint, SpriteSwap };

// The interactive part shared by buttons, toggles and sliders: interactable
// (and the canvas groups above it), the pressed / highlighted state, and how
// the target graphic shows it (colour tint or sprite swap).
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool interactable() const { return canInteract; }
    void SetInteractable(bool value);
    // Interactable here and in every canvas group above.
    bool IsInteractable() const;
    SelectableState state() const;

    Transition transition = Transition::ColorTint;
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::shared_ptr<Sprite> normalSprite, highlightedSprite, pressedSprite, disabledSprite;
    Graphic* targetGraphic() const { return target.Get(); }
    void SetTargetGraphic(Graphic* g);

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnEnable() override;
    void RemapReferences(const CloneMap& map) override;

protected:
    void ShowState();
    bool isPressed = false;
    bool isHovered = false;

private:
    bool canInteract = true;
    Ref<Graphic> target;
};

} // namespace engine

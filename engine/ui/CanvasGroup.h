#pragma once

#include "engine/core/Component.h"
#include "engine/ui/HitChanges.h"

namespace engine {

// Fades a UI subtree (alpha multiplies into everything below) and can make
// it ignore the pointer: interactable=false keeps it visible but its
// widgets do not react; blocksRaycasts=false lets the pointer pass through.
class CanvasGroup : public Component {
    WENDLE_COMPONENT(CanvasGroup)
public:
    CanvasGroup* AsCanvasGroup() override { return this; }
    float alpha() const { return groupAlpha; }
    void SetAlpha(float value);
    bool interactable() const { return canInteract; }
    void SetInteractable(bool value) { canInteract = value; }
    bool blocksRaycasts() const { return blocks; }
    void SetBlocksRaycasts(bool value) {
        if (blocks != value)
            HitChanges::Bump();
        blocks = value;
    }

    // Whether an object can be used / hit, from the groups above it.
    static bool IsInteractable(const GameObject& object);
    static bool BlocksRaycasts(const GameObject& object);

private:
    float groupAlpha = 1;
    bool canInteract = true;
    bool blocks = true;
};

} // namespace engine

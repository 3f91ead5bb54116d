/*
 * Stores a UI group's alpha and tells whether an object may be used or hit by climbing from it to
 * the top of the hierarchy.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderChanges.h"

namespace engine {

void CanvasGroup::SetAlpha(float value) {
    value = Clamp01(value);
    // Setting the same value again must not count as a change, or cached searches would run for
    // nothing.
    if (groupAlpha != value) {
        groupAlpha = value;
        RenderChanges::Bump();
    }
}

// The object's own groups count too; a single refusal decides.
bool CanvasGroup::IsInteractable(const GameObject& object) {
    for (const GameObject* g = &object; g != nullptr; g = g->parent())
        for (CanvasGroup* group : g->GetComponents<CanvasGroup>())
            if (!group->interactable())
                return false;
    return true;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
    for (const GameObject* g = &object; g != nullptr; g = g->parent())
        for (CanvasGroup* group : g->GetComponents<CanvasGroup>())
            if (!group->blocksRaycasts())
                return false;
    return true;
}

} // namespace engine

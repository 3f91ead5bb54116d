/*
 * Connects components to their owning object, and behaviours to the lifecycle and the routine
 * scheduler.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Routine.h"

namespace engine {

Transform& Component::transform() const {
    return gameObject().transform();
}

bool Component::IsDestroying() const {
    // An unattached component has no owner to ask, so only its own flag counts.
    return destroyPending || (owner != nullptr && owner->IsDestroying());
}

Behaviour::~Behaviour() {
    RoutineScheduler::StopAllOf(this);
    Lifecycle::Unregister(*this);
}

void Behaviour::SetEnabled(bool value) {
    if (enabledSelf == value)
        return;
    // Set first, so the lifecycle sees the new state.
    enabledSelf = value;
    Lifecycle::EnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    // IsAttached() must precede gameObject(), which asserts on a missing owner.
    return enabledSelf && IsAttached() && gameObject().activeInHierarchy();
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    return RoutineScheduler::Start(*this, std::move(routine));
}

void Behaviour::StopCoroutine(const RoutineHandle& handle) {
    RoutineScheduler::Stop(handle);
}

void Behaviour::StopAllCoroutines() {
    RoutineScheduler::StopAllOf(this);
}

} // namespace engine

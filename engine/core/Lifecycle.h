#pragma once

#include <vector>

// The engine's bookkeeping of behaviour lifecycles. Not for game code: game
// objects call it when they are activated, deactivated or destroyed, and the
// frame loop calls its Update passes.
//
// Order: things that begin (Awake, OnEnable) run parents before children;
// things that end (OnDisable, OnDestroy) run children before parents.
// Start runs for every newly enabled behaviour just before the first Update
// pass it takes part in. Destroy is deferred to the end of the frame.
namespace engine {

class Behaviour;
class Component;
class GameObject;

class Lifecycle {
public:
    static void ComponentAdded(Component& component);
    // The subtree under `object` became active in the hierarchy.
    static void Activated(GameObject& object);
    // The subtree under `object` stopped being active in the hierarchy.
    static void Deactivated(GameObject& object);
    static void EnabledChanged(Behaviour& behaviour);
    // Awake and OnEnable for a subtree built while lifecycle calls were held
    // (a scene builder, a clone).
    static void Awaken(GameObject& root) { Activated(root); }

    static void QueueDestroy(GameObject& object);
    static void QueueDestroy(Component& component);
    // Runs OnDisable/OnDestroy on the subtree and frees it now. Only at a
    // point of the frame where nothing iterates objects.
    static void DestroyNow(GameObject& object);
    static void ProcessDestroyQueue();

    static void StartAndUpdate();
    static void LateUpdate();
    static void BroadcastPause(bool paused);
    static void BroadcastFocus(bool focused);
    static void Unregister(Behaviour& behaviour);
    static int RegisteredCount();
    static void Reset();

private:
    static void Register(Behaviour& behaviour);
    static void EnableOne(Behaviour& behaviour);
    static void DisableOne(Behaviour& behaviour);
    static void Compact();
    static std::vector<Behaviour*>& Registry();
};

} // namespace engine

/*
 * Takes behaviours from Awake to OnDestroy. Enabling puts a behaviour in the registry, which the
 * frame passes walk by index; disabling only blanks its slot, so a pass under way keeps its place.
 * Destruction is queued, and ProcessDestroyQueue later makes the closing calls, frees the objects
 * and closes up the blank slots. The flags awoken, onEnableCalled, started and destroyPending are
 * changed before the behaviour's own code runs, so a call from there back into this class does not
 * repeat a step.
 */
#include "engine/core/Lifecycle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {
namespace {

// The bookkeeping lists are never destroyed: scenes that are still loaded at
// program exit end after every static, and their behaviours unregister here.
std::vector<Ref<Object>>& DestroyQueue() {
    static auto* queue = new std::vector<Ref<Object>>();
    return *queue;
}

// True while the registry may hold blank slots; lets Compact skip its walk otherwise.
bool tombstones = false;

bool CanRun(const Behaviour& b) {
    return b.IsAttached() && !b.gameObject().IsDestroying();
}

// Pre-order walk over the subtree, with a fresh look at the children after
// each object's calls (a call may add, remove or deactivate children).
template <class F>
void PreOrder(GameObject& object, F&& f) {
    f(object);
    for (int i = 0; i < object.childCount(); ++i)
        PreOrder(*object.GetChild(i), f);
}

template <class F>
void PostOrder(GameObject& object, F&& f) {
    // Goes from the last child to the first. The second check covers calls that remove children:
    // if three shrink to one while index 2 is handled, index 1 is skipped and index 0 is still
    // visited.
    for (int i = object.childCount() - 1; i >= 0; --i)
        if (i < object.childCount())
            PostOrder(*object.GetChild(i), f);
    f(object);
}

// Returns a snapshot, since the calls made on these behaviours may add components and disturb a
// direct loop over Components().
std::vector<Behaviour*> BehavioursOf(GameObject& object) {
    std::vector<Behaviour*> out;
    for (auto& c : object.Components())
        if (c->IsBehaviour())
            out.push_back(static_cast<Behaviour*>(c.get()));
    return out;
}

} // namespace

std::vector<Behaviour*>& Lifecycle::Registry() {
    static auto* registry = new std::vector<Behaviour*>();
    return *registry;
}

void Lifecycle::Register(Behaviour& b) {
    if (b.registryIndex >= 0)
        return;
    b.registryIndex = static_cast<int>(Registry().size());
    Registry().push_back(&b);
}

void Lifecycle::Unregister(Behaviour& b) {
    if (b.registryIndex < 0)
        return;
    // Blanked rather than erased: erasing would shift the later entries under a running pass and
    // make their registryIndex wrong.
    Registry()[b.registryIndex] = nullptr;
    b.registryIndex = -1;
    tombstones = true;
}

void Lifecycle::Compact() {
    if (!tombstones)
        return;
    auto& reg = Registry();
    size_t out = 0;
    // Keeps the order. Slots A, null, B become A, B, and B's registryIndex goes from 2 to 1.
    for (size_t i = 0; i < reg.size(); ++i) {
        if (reg[i] == nullptr)
            continue;
        reg[i]->registryIndex = static_cast<int>(out);
        reg[out++] = reg[i];
    }
    reg.resize(out);
    tombstones = false;
}

int Lifecycle::RegisteredCount() {
    int n = 0;
    for (Behaviour* b : Registry())
        if (b)
            ++n;
    return n;
}

void Lifecycle::EnableOne(Behaviour& b) {
    if (!b.IsAttached() || !b.gameObject().activeInHierarchy() || b.gameObject().IsDestroying())
        return;
    // Awake needs only an active object, so it runs for a disabled behaviour too; OnEnable below
    // also needs enabledSelf.
    if (!b.awoken) {
        b.awoken = true;
        b.Awake();
    }
    // Asked again because Awake may have disabled or detached the behaviour, or deactivated its
    // object.
    if (b.enabledSelf && !b.onEnableCalled && b.IsAttached() &&
        b.gameObject().activeInHierarchy()) {
        b.onEnableCalled = true;
        Register(b);
        b.OnEnable();
    }
}

void Lifecycle::DisableOne(Behaviour& b) {
    if (!b.onEnableCalled)
        return;
    b.onEnableCalled = false;
    Unregister(b);
    b.OnDisable();
}

void Lifecycle::ComponentAdded(Component& component) {
    if (!component.IsBehaviour() || SceneManager::IsBuilding())
        return;
    EnableOne(static_cast<Behaviour&>(component));
}

void Lifecycle::Activated(GameObject& object) {
    if (SceneManager::IsBuilding())
        return;
    PreOrder(object, [](GameObject& g) {
        if (!g.activeInHierarchy())
            return;
        for (Behaviour* b : BehavioursOf(g))
            EnableOne(*b);
    });
}

void Lifecycle::Deactivated(GameObject& object) {
    PostOrder(object, [](GameObject& g) {
        if (g.activeInHierarchy())
            return;
        auto list = BehavioursOf(g);
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            DisableOne(**it);
            // Stops routines even of behaviours that were already disabled. EnabledChanged, by
            // contrast, makes no such call.
            RoutineScheduler::StopAllOf(*it);
        }
    });
}

void Lifecycle::EnabledChanged(Behaviour& b) {
    if (b.enabledSelf)
        EnableOne(b);
    else
        DisableOne(b);
}

void Lifecycle::QueueDestroy(GameObject& object) {
    if (object.destroyPending)
        return;
    // Marks the whole subtree, so a later QueueDestroy for an object inside it returns early.
    PreOrder(object, [](GameObject& g) { g.destroyPending = true; });
    DestroyQueue().push_back(Ref<Object>(&object));
}

void Lifecycle::QueueDestroy(Component& component) {
    if (component.destroyPending)
        return;
    component.destroyPending = true;
    DestroyQueue().push_back(Ref<Object>(&component));
}

void Lifecycle::DestroyNow(GameObject& object) {
    PreOrder(object, [](GameObject& g) { g.destroyPending = true; });
    PostOrder(object, [](GameObject& g) {
        auto list = BehavioursOf(g);
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            Behaviour& b = **it;
            DisableOne(b);
            RoutineScheduler::StopAllOf(&b);
            // Only a behaviour that had its Awake gets OnDestroy.
            if (b.awoken) {
                b.awoken = false;
                b.OnDestroy();
            }
        }
    });
    // Ownership is taken only after the closing calls, so OnDisable and OnDestroy run before the
    // object is detached and freed.
    std::unique_ptr<GameObject> owned = object.DetachFromOwner();
    owned.reset();
    Transform::MarkChanged();
}

void Lifecycle::ProcessDestroyQueue() {
    // Destroying may queue more (OnDestroy calling Destroy): loop until empty.
    while (!DestroyQueue().empty()) {
        std::vector<Ref<Object>> batch;
        // Whatever the calls below queue lands in the emptied queue and waits for the next round,
        // so the batch does not change while it is walked.
        batch.swap(DestroyQueue());
        for (auto& ref : batch) {
            Object* o = ref.Get();
            if (o == nullptr)
                continue; // already gone with its parent
            if (auto* g = dynamic_cast<GameObject*>(o)) {
                DestroyNow(*g);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                GameObject& owner = c->gameObject();
                if (c->IsBehaviour()) {
                    auto& b = static_cast<Behaviour&>(*c);
                    DisableOne(b);
                    RoutineScheduler::StopAllOf(&b);
                    if (b.awoken) {
                        b.awoken = false;
                        b.OnDestroy();
                    }
                }
                auto& comps = owner.components;
                // Looked up only now, because OnDestroy may have changed the component list.
                auto it =
                    std::find_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; });
                if (it != comps.end())
                    comps.erase(it);
                Transform::MarkChanged();
            }
        }
    }
    // Moves entries to other slots, so no pass over the registry may be under way here.
    Compact();
}

void Lifecycle::StartAndUpdate() {
    auto& reg = Registry();
    // The count is fixed first, so behaviours registered during this pass wait for the next one.
    // Access is by index because registering may reallocate the vector, and the check against
    // reg.size() covers a registry that shrank meanwhile.
    size_t n = reg.size();
    for (size_t i = 0; i < n && i < reg.size(); ++i) {
        Behaviour* b = reg[i];
        if (b && !b->started && CanRun(*b)) {
            b->started = true;
            b->Start();
        }
    }
    for (size_t i = 0; i < n && i < reg.size(); ++i) {
        Behaviour* b = reg[i];
        if (b && b->started && CanRun(*b))
            b->Update();
    }
}

void Lifecycle::LateUpdate() {
    auto& reg = Registry();
    size_t n = reg.size();
    for (size_t i = 0; i < n && i < reg.size(); ++i) {
        Behaviour* b = reg[i];
        if (b && b->started && CanRun(*b))
            b->LateUpdate();
    }
}

void Lifecycle::BroadcastPause(bool paused) {
    auto& reg = Registry();
    size_t n = reg.size();
    // Does not ask for started, unlike the update passes, so a behaviour can hear of a pause
    // before its Start.
    for (size_t i = 0; i < n && i < reg.size(); ++i)
        if (Behaviour* b = reg[i]; b && CanRun(*b))
            b->OnApplicationPause(paused);
}

void Lifecycle::BroadcastFocus(bool focused) {
    auto& reg = Registry();
    size_t n = reg.size();
    for (size_t i = 0; i < n && i < reg.size(); ++i)
        if (Behaviour* b = reg[i]; b && CanRun(*b))
            b->OnApplicationFocus(focused);
}

void Lifecycle::Reset() {
    DestroyQueue().clear();
    // With the index back at -1, a later Unregister returns early instead of writing into a slot
    // that no longer exists.
    for (Behaviour* b : Registry())
        if (b)
            b->registryIndex = -1;
    Registry().clear();
    tombstones = false;
}

} // namespace engine

#pragma once

#include "engine/core/Object.h"

#include <memory>
#include <unordered_map>

namespace engine {

class GameObject;
class Transform;
struct RoutineState;
class Routine;
using RoutineHandle = std::shared_ptr<RoutineState>;

// Maps objects of a cloned template to their copies, so components that point
// into their own subtree can point into the copy instead.
class CloneMap {
public:
    void Add(const Object* source, Object* copy) { map[source] = copy; }
    Object* Find(const Object* source) const {
        auto it = map.find(source);
        return it == map.end() ? nullptr : it->second;
    }
    // A handle into the template becomes a handle into the copy; handles to
    // objects outside the template stay as they are.
    template <class T>
    Ref<T> Map(const Ref<T>& ref) const {
        if (Object* copy = Find(ref.Raw()))
            return Ref<T>(static_cast<T*>(copy));
        return ref;
    }
    template <class T>
    T* Map(T* p) const {
        if (Object* copy = Find(p))
            return static_cast<T*>(copy);
        return p;
    }

private:
    std::unordered_map<const Object*, Object*> map;
};

// Something attached to a game object. Every concrete type declares itself
// with WENDLE_COMPONENT(Type), which gives it a copy (for cloning templates)
// and a name (for the object tree dump).
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other) : Object(other) {}
    ~Component() override = default;

    GameObject& gameObject() const {
        WENDLE_ASSERT(owner != nullptr, "a component was used before it was attached");
        return *owner;
    }
    Transform& transform() const;
    bool IsAttached() const { return owner != nullptr; }
    // Queued for destruction at the end of this frame (itself or its object).
    bool IsDestroying() const;

    virtual std::unique_ptr<Component> Clone() const = 0;
    virtual const char* TypeName() const = 0;
    // Called on a fresh copy after its whole subtree was cloned.
    virtual void RemapReferences(const CloneMap&) {}
    // Whether this component takes part in the lifecycle (behaviours do).
    virtual bool IsBehaviour() const { return false; }

private:
    friend class GameObject;
    friend class Lifecycle;
    GameObject* owner = nullptr;
    bool destroyPending = false;
};

// A component with a lifecycle: Awake and OnEnable when it becomes active,
// Start just before its first Update, Update and LateUpdate every frame while
// it is enabled and active, OnDisable and OnDestroy at the end. Routines it
// starts belong to it: they stop when its object is deactivated or it is
// destroyed (disabling only the behaviour leaves them running).
class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), enabledSelf(other.enabledSelf) {}
    ~Behaviour() override;

    bool IsEnabled() const { return enabledSelf; }
    void SetEnabled(bool value);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool IsBehaviour() const override { return true; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

    // Runs the routine at once up to its first wait; none when this object is
    // inactive (logged).
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

private:
    friend class Lifecycle;
    bool enabledSelf = true;
    bool awoken = false;
    bool started = false;
    bool onEnableCalled = false;
    int registryIndex = -1;
};

} // namespace engine

#define WENDLE_COMPONENT(Type)                                                                     \
public:                                                                                            \
    std::unique_ptr<::engine::Component> Clone() const override {                                  \
        return std::make_unique<Type>(*this);                                                      \
    }                                                                                              \
    const char* TypeName() const override {                                                        \
        return #Type;                                                                              \
    }                                                                                              \
                                                                                                   \
private:

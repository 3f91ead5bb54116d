#pragma once

#include "engine/core/Object.h"

#include <memory>
#include <type_traits>
#include <unordered_map>

namespace engine {

class GameObject;
class Transform;
class Renderer;
class SubtreeDrawer;
class Camera;
class SortingGroup;
class RenderCache;
class Graphic;
class CanvasGroup;
class UiCache;
class RectMask;
class Canvas;
class RectTransform;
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

    // The roles the renderer and the UI look up on every object of every
    // drawn frame: each class answers for itself, so those walks (and
    // GetComponent of these types, see ComponentAs) need no dynamic_cast.
    virtual Renderer* AsRenderer() { return nullptr; }
    virtual SubtreeDrawer* AsSubtreeDrawer() { return nullptr; }
    virtual Camera* AsCamera() { return nullptr; }
    virtual SortingGroup* AsSortingGroup() { return nullptr; }
    virtual RenderCache* AsRenderCache() { return nullptr; }
    virtual Graphic* AsGraphic() { return nullptr; }
    virtual CanvasGroup* AsCanvasGroup() { return nullptr; }
    virtual UiCache* AsUiCache() { return nullptr; }
    virtual RectMask* AsRectMask() { return nullptr; }
    virtual Canvas* AsCanvas() { return nullptr; }
    virtual RectTransform* AsRectTransform() { return nullptr; }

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

// The component as a T, or none: the role answer for the types above, a
// dynamic_cast for any other.
template <class T>
T* ComponentAs(Component* c) {
    if constexpr (std::is_same_v<T, Renderer>)
        return c->AsRenderer();
    else if constexpr (std::is_same_v<T, SubtreeDrawer>)
        return c->AsSubtreeDrawer();
    else if constexpr (std::is_same_v<T, Camera>)
        return c->AsCamera();
    else if constexpr (std::is_same_v<T, SortingGroup>)
        return c->AsSortingGroup();
    else if constexpr (std::is_same_v<T, RenderCache>)
        return c->AsRenderCache();
    else if constexpr (std::is_same_v<T, Graphic>)
        return c->AsGraphic();
    else if constexpr (std::is_same_v<T, CanvasGroup>)
        return c->AsCanvasGroup();
    else if constexpr (std::is_same_v<T, UiCache>)
        return c->AsUiCache();
    else if constexpr (std::is_same_v<T, RectMask>)
        return c->AsRectMask();
    else if constexpr (std::is_same_v<T, Canvas>)
        return c->AsCanvas();
    else if constexpr (std::is_same_v<T, RectTransform>)
        return c->AsRectTransform();
    else
        return dynamic_cast<T*>(c);
}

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

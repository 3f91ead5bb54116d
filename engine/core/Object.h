#pragma once

#include "engine/core/Assert.h"

#include <cstddef>
#include <memory>
#include <type_traits>

// Base of everything that lives in a scene (game objects and components),
// and the weak handle that tells a live object from a destroyed one.
namespace engine {

class Object;

// Shared between an object and every Ref to it; cleared when the object dies.
struct ObjectLife {
    Object* object = nullptr;
};

class Object {
public:
    Object();
    virtual ~Object();
    // A copy is a new object with its own identity.
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }

    int GetInstanceID() const { return instanceId; }
    const std::shared_ptr<ObjectLife>& Life() const { return life; }

private:
    std::shared_ptr<ObjectLife> life;
    int instanceId;
};

// A weak handle: compares equal to nullptr once its object is destroyed, so
// "is there a live instance" checks never touch freed memory.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : life(object ? object->Life() : nullptr), ptr(object) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : life(other.LifeBlock()), ptr(other.Get()) {}

    T* Get() const { return life && life->object ? ptr : nullptr; }
    T* operator->() const {
        T* p = Get();
        WENDLE_ASSERT(p != nullptr, "a destroyed or empty Ref was dereferenced");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Get() == other.Get();
    }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() {
        life.reset();
        ptr = nullptr;
    }
    // The object this handle was made for, alive or not; only for identity
    // maps (cloning), never dereferenced.
    T* Raw() const { return ptr; }
    const std::shared_ptr<ObjectLife>& LifeBlock() const { return life; }

private:
    std::shared_ptr<ObjectLife> life;
    T* ptr = nullptr;
};

} // namespace engine

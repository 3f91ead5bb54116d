#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

// A named node of a scene: an active flag, a transform, ordered children and
// components. Root objects belong to their scene; children to their parent.
// Objects are freed only at the end of a frame (Destroy), so raw pointers
// taken during a frame stay valid until then; keep a Ref across frames.
class GameObject : public Object {
public:
    // Makes a new active object under `parent`, or as a root of the active
    // scene when there is none.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // Makes an object as a root of the given scene.
    static GameObject* CreateIn(Scene& scene, std::string name);

    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    // Object layer (0..31), matched by camera culling masks.
    int layer = 0;

    Transform& transform() { return xform; }
    const Transform& transform() const { return xform; }
    Scene* scene() const;

    bool activeSelf() const { return activeFlag; }
    bool activeInHierarchy() const;
    void SetActive(bool value);

    GameObject* parent() const { return parentObject; }
    int childCount() const { return static_cast<int>(children.size()); }
    GameObject* GetChild(int index) const;
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // A child by slash-separated path of names ("Menu/SaveBtn"), or none.
    GameObject* Find(std::string_view path) const;
    // The slash-separated path from the scene root ("Canvas/Menu/SaveBtn").
    std::string Path() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components)
            if (!c->destroyPending)
                if (auto* t = ComponentAs<T>(c.get()))
                    return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components)
            if (!c->destroyPending)
                if (auto* t = ComponentAs<T>(c.get()))
                    out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy())
            return nullptr;
        if (T* t = GetComponent<T>())
            return t;
        for (auto& child : children)
            if (T* t = child->GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g != nullptr; g = g->parentObject)
            if (T* t = g->GetComponent<T>())
                return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Copies this object with its components and children. The copy is made
    // inactive-safe: its lifecycle starts only once the whole copy exists.
    GameObject* Clone(GameObject* newParent = nullptr, bool worldPositionStays = false) const;

    bool IsDestroying() const { return destroyPending; }

private:
    friend class Scene;
    friend class SceneManager;
    friend class Lifecycle;
    GameObject(std::string name);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy())
            return;
        for (T* t : GetComponents<T>())
            out.push_back(t);
        for (auto& child : children)
            child->CollectInChildren<T>(out, includeInactive);
    }
    std::unique_ptr<GameObject> DetachFromOwner();
    void AttachTo(GameObject* newParent, Scene* newScene, std::unique_ptr<GameObject> self,
                  int index = -1);
    GameObject* CloneInto(GameObject* newParent, Scene* targetScene, CloneMap& map) const;

    Transform xform;
    bool activeFlag = true;
    bool destroyPending = false;
    GameObject* parentObject = nullptr;
    Scene* rootScene = nullptr; // set only on roots
    std::vector<std::unique_ptr<GameObject>> children;
    std::vector<std::unique_ptr<Component>> components;
};

// Queues an object or component for destruction at the end of the frame.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Finds an active object by path from any loaded scene's roots ("Canvas/Menu").
GameObject* FindObject(std::string_view path);
// The first live component of type T in any loaded scene.
template <class T>
T* FindObjectOfType(bool includeInactive = false);

} // namespace engine

#include "engine/core/Scene.h"

namespace engine {
template <class T>
T* FindObjectOfType(bool includeInactive) {
    for (Scene* s : SceneManager::LoadedScenes())
        for (GameObject* root : s->GetRootGameObjects())
            if (T* t = root->GetComponentInChildren<T>(includeInactive))
                return t;
    return nullptr;
}
} // namespace engine

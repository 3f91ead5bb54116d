/*
 * Builds and edits the tree of scene objects. Each attached object is owned by one list, its
 * parent's children or its scene's roots, and moving it means taking its unique_ptr out of one
 * list and putting it into another. Only a root stores its scene; the rest find it by climbing.
 * Changes that alter whether an object is effectively active are passed to Lifecycle, and
 * destruction is queued there too. Cloning builds the full copy first, then redirects its
 * references, and only then wakes it.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(std::string n) : name(std::move(n)), xform(*this) {}

GameObject::~GameObject() {
    // Children first, then components, each without lifecycle calls (those
    // ran before the object was freed).
    children.clear();
    components.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    // Taken before the move, which leaves the unique_ptr empty.
    GameObject* raw = object.get();
    if (parent != nullptr)
        raw->AttachTo(parent, nullptr, std::move(object));
    else
        raw->AttachTo(nullptr, &SceneManager::EnsureActiveScene(), std::move(object));
    Transform::MarkChanged();
    return raw;
}

GameObject* GameObject::CreateIn(Scene& scene, std::string name) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    raw->AttachTo(nullptr, &scene, std::move(object));
    Transform::MarkChanged();
    return raw;
}

// Climbs to the root, the only object whose rootScene is set, so the answer stays right when a
// whole subtree moves. The result is null while the root is detached.
Scene* GameObject::scene() const {
    const GameObject* g = this;
    while (g->parentObject != nullptr)
        g = g->parentObject;
    return g->rootScene;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g != nullptr; g = g->parentObject)
        if (!g->activeFlag)
            return false;
    return true;
}

// Lifecycle hears of it only when the effective state changes. Under an inactive parent the flag
// is stored silently and takes effect once the parent becomes active.
void GameObject::SetActive(bool value) {
    if (activeFlag == value)
        return;
    bool wasActive = activeInHierarchy();
    activeFlag = value;
    bool nowActive = activeInHierarchy();
    Transform::MarkChanged();
    if (wasActive && !nowActive)
        Lifecycle::Deactivated(*this);
    else if (!wasActive && nowActive)
        Lifecycle::Activated(*this);
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    return children[index].get();
}

// Hands ownership to the caller and clears both links. An object with no owner yet gives back
// null.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (parentObject != nullptr)
        list = &parentObject->children;
    else if (rootScene != nullptr)
        list = &rootScene->roots;
    std::unique_ptr<GameObject> self;
    if (list != nullptr) {
        auto it =
            std::find_if(list->begin(), list->end(), [this](auto& p) { return p.get() == this; });
        WENDLE_ASSERT(it != list->end(), "an object was missing from its owner's list");
        // Moved out before the erase, which would otherwise delete the object.
        self = std::move(*it);
        list->erase(it);
    }
    parentObject = nullptr;
    rootScene = nullptr;
    return self;
}

// With a parent the scene is ignored; without one the scene must not be null. An index that is
// negative or past the end appends.
void GameObject::AttachTo(GameObject* newParent, Scene* newScene, std::unique_ptr<GameObject> self,
                          int index) {
    WENDLE_ASSERT(self.get() == this, "an object can only attach itself");
    auto& list = newParent ? newParent->children : newScene->roots;
    parentObject = newParent;
    rootScene = newParent ? nullptr : newScene;
    if (index < 0 || index > static_cast<int>(list.size()))
        list.push_back(std::move(self));
    else
        list.insert(list.begin() + index, std::move(self));
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parentObject && newParent != nullptr)
        return;
    // Walks up from the new parent; meeting this object there would close a loop that no root owns
    // and that every climb would follow forever.
    for (GameObject* g = newParent; g != nullptr; g = g->parentObject)
        WENDLE_ASSERT(g != this, "an object cannot become its own descendant");
    // Read before detaching, which clears the links that scene() climbs. A child made a root thus
    // stays in its own scene.
    Scene* targetScene = newParent ? nullptr : scene();
    if (newParent == nullptr && parentObject == nullptr)
        return; // already a root
    // The world placement and the active state both depend on the old parents, so they are
    // captured before the move.
    Matrix2D world = xform.localToWorldMatrix();
    float worldZ = xform.position().z;
    bool wasActive = activeInHierarchy();
    std::unique_ptr<GameObject> self = DetachFromOwner();
    AttachTo(newParent, targetScene ? targetScene : &SceneManager::EnsureActiveScene(),
             std::move(self));
    if (worldPositionStays)
        xform.SetWorldMatrix(world, worldZ);
    else
        xform.Touch();
    // The object's own flag is unchanged, but an active object moved under an inactive parent
    // becomes inactive, and the other way round.
    bool nowActive = activeInHierarchy();
    if (wasActive && !nowActive)
        Lifecycle::Deactivated(*this);
    else if (!wasActive && nowActive)
        Lifecycle::Activated(*this);
}

int GameObject::GetSiblingIndex() const {
    const auto& list = parentObject ? parentObject->children : rootScene->roots;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this)
            return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parentObject ? parentObject->children : rootScene->roots;
    int from = GetSiblingIndex();
    // The index is the final position, after removal. In A, B, C, D, moving A to 2 first leaves B,
    // C, D and then gives B, C, A, D; an index of 9 is clamped to 3.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == index || from < 0)
        return;
    std::unique_ptr<GameObject> self = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(self));
    xform.Touch();
}

void GameObject::SetAsLastSibling() {
    auto& list = parentObject ? parentObject->children : rootScene->roots;
    SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

void GameObject::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// Follows the path one name at a time. Inactive objects are found too, an empty path gives this
// object itself, and empty parts are skipped, so "Menu//SaveBtn" equals "Menu/SaveBtn".
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty())
            continue;
        const GameObject* next = nullptr;
        // The first live child of that name is taken for good: if the rest of the path is missing
        // below it, a later sibling with the same name is not tried.
        for (auto& child : current->children)
            if (child->name == part && !child->destroyPending) {
                next = child.get();
                break;
            }
        if (next == nullptr)
            return nullptr;
        current = next;
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const {
    std::string path = name;
    for (const GameObject* g = parentObject; g != nullptr; g = g->parentObject)
        path = g->name + "/" + path;
    return path;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    WENDLE_ASSERT(component != nullptr, "AddComponent needs a component");
    WENDLE_ASSERT(component->owner == nullptr, "a component can belong to one object only");
    Component* raw = component.get();
    // Owner and list entry are set before ComponentAdded, so Lifecycle sees a component that is
    // already attached.
    raw->owner = this;
    components.push_back(std::move(component));
    Transform::MarkChanged();
    Lifecycle::ComponentAdded(*raw);
    return raw;
}

// Copies one object and recurses into its children, noting every original and its copy in the map
// so references can be redirected later. Anything waiting for destruction is left out.
GameObject* GameObject::CloneInto(GameObject* newParent, Scene* targetScene, CloneMap& map) const {
    std::unique_ptr<GameObject> copy(new GameObject(name));
    GameObject* raw = copy.get();
    raw->layer = layer;
    raw->activeFlag = activeFlag;
    raw->xform.SetLocalPosition(xform.localPosition());
    raw->xform.SetLocalEulerAngles(xform.localEulerAngles());
    raw->xform.SetLocalScale(xform.localScale());
    raw->AttachTo(newParent, targetScene, std::move(copy));
    map.Add(this, raw);
    for (auto& c : components) {
        if (c->destroyPending)
            continue;
        std::unique_ptr<Component> cc = c->Clone();
        cc->owner = raw;
        map.Add(c.get(), cc.get());
        // Added directly, not through AddComponent, so Lifecycle is not told while the copy is
        // still incomplete.
        raw->components.push_back(std::move(cc));
    }
    for (auto& child : children)
        if (!child->destroyPending)
            child->CloneInto(raw, nullptr, map);
    return raw;
}

// Unless a parent is given and worldPositionStays is set, the copy keeps the local position,
// angles and scale, so it lands relative to its new parent.
GameObject* GameObject::Clone(GameObject* newParent, bool worldPositionStays) const {
    CloneMap map;
    Scene* target = newParent ? nullptr : &SceneManager::EnsureActiveScene();
    GameObject* copy = CloneInto(newParent, target, map);
    if (newParent != nullptr && worldPositionStays)
        copy->xform.SetWorldMatrix(xform.localToWorldMatrix(), xform.position().z);
    // References inside the copy point at the copy, then the copy wakes up.
    std::vector<GameObject*> stack{copy};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        // Needs the finished map, since a component may refer to an object that is copied after
        // it.
        for (auto& c : g->components)
            c->RemapReferences(map);
        for (auto& child : g->children)
            stack.push_back(child.get());
    }
    Transform::MarkChanged();
    // A copy placed under an inactive parent is not woken here.
    if (copy->activeInHierarchy())
        Lifecycle::Awaken(*copy);
    return copy;
}

void Destroy(GameObject* object) {
    if (object != nullptr)
        Lifecycle::QueueDestroy(*object);
}

void Destroy(Component* component) {
    if (component != nullptr)
        Lifecycle::QueueDestroy(*component);
}

// Splits off the root's name and leaves the rest to Find: "/Canvas/Menu" looks for a root "Canvas"
// and then "Menu" below it. With no slash left the rest is empty and Find returns the root itself.
GameObject* FindObject(std::string_view path) {
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (Scene* s : SceneManager::LoadedScenes())
        for (GameObject* root : s->GetRootGameObjects()) {
            if (root->name != rootName || !root->activeInHierarchy() || root->IsDestroying())
                continue;
            // A miss or an inactive match does not end the search; further roots of the same name,
            // in this scene or the next, are still tried.
            GameObject* found = root->Find(rest);
            if (found != nullptr && found->activeInHierarchy())
                return found;
        }
    return nullptr;
}

} // namespace engine

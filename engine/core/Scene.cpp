/*
 * Holds the registered scenes, the loaded ones and the queues of requested changes in one shared
 * state, and applies those changes when the frame loop asks. A load or unload call only queues a
 * request; ApplyPendingChanges later works through the direct queue, then moves the first
 * background load one step on. A load ends in Activate, which unloads the old scenes in single
 * mode, runs the builder, wakes the objects and tells the loaded callbacks. Objects marked to
 * survive live in a separate keep-alive scene outside the loaded list, so unloading passes them
 * by.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>
#include <deque>

namespace engine {

// Lets the scene manager's helpers make scenes and mark them loaded.
struct SceneInternals {
    static std::unique_ptr<Scene> Make(std::string name, int buildIndex, int handle) {
        return std::unique_ptr<Scene>(new Scene(std::move(name), buildIndex, handle));
    }
    static void SetLoaded(Scene& scene, bool loaded) { scene.loaded = loaded; }
};

namespace {

struct Registration {
    std::string name;
    int buildIndex;
    SceneBuilder builder;
};

enum class RequestKind { Load, Unload };

struct Request {
    RequestKind kind;
    const Registration* scene = nullptr; // for loads
    int unloadHandle = -1;               // for unloads
    LoadSceneMode mode = LoadSceneMode::Single;
    std::shared_ptr<AsyncOperation> op; // none for a direct load
    int framesWaited = 0;
};

struct ManagerState {
    // A deque, as push_back leaves the addresses of its entries alone; queued requests hold
    // pointers to them.
    std::deque<Registration> registry;
    std::vector<std::unique_ptr<Scene>> loaded;
    std::unique_ptr<Scene> keepAlive;
    Scene* active = nullptr;
    std::deque<Request> direct;     // direct loads and unloads, applied next scene-change point
    std::deque<Request> background; // background loads, in order
    std::vector<std::function<void(Scene&)>> loadedCallbacks;
    // Handed out once each and not set back by Reset, so an old handle does not match a newer
    // scene.
    int nextHandle = 1;
    int loadFrames = 3;
    int building = 0;
    bool madeThisFrame = false;
};

ManagerState& M() {
    static ManagerState state;
    return state;
}

bool SameName(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads b for the length of a.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

const Registration* FindRegistration(std::string_view name) {
    for (auto& r : M().registry)
        if (SameName(r.name, name))
            return &r;
    return nullptr;
}

const Registration* FindRegistration(int buildIndex) {
    for (auto& r : M().registry)
        if (r.buildIndex == buildIndex)
            return &r;
    return nullptr;
}

void DestroyScene(Scene& scene) {
    // Roots in reverse order, so later objects end before earlier ones.
    while (!scene.GetRootGameObjects().empty()) {
        // Read anew on each pass, as destroying a root changes the list; the loop relies on
        // DestroyNow taking the root out of the scene.
        auto roots = scene.GetRootGameObjects();
        Lifecycle::DestroyNow(*roots.back());
    }
}

// Ends the scene's objects while the scene is still in the loaded list, then takes it out. A
// handle that is no longer loaded is ignored, so the second of two queued unloads of one scene
// does nothing.
void UnloadHandle(int handle) {
    ManagerState& m = M();
    auto it = std::find_if(m.loaded.begin(), m.loaded.end(),
                           [handle](auto& s) { return s->handle() == handle; });
    if (it == m.loaded.end())
        return;
    Scene* scene = it->get();
    DestroyScene(*scene);
    // The scene stays alive in owned until the function returns, as the lines below still use it.
    // The move leaves a null slot, which the next line finds and erases.
    std::unique_ptr<Scene> owned = std::move(*it);
    m.loaded.erase(std::find(m.loaded.begin(), m.loaded.end(), nullptr));
    SceneInternals::SetLoaded(*owned, false);
    if (m.active == scene)
        m.active = m.loaded.empty() ? nullptr : m.loaded.front().get();
}

// Works in a fixed order: unload, make, build, awaken, notify. Awaken waits until the builder has
// returned, so an object wakes with the whole scene around it.
void Activate(const Registration& reg, LoadSceneMode mode) {
    ManagerState& m = M();
    m.madeThisFrame = true;
    if (mode == LoadSceneMode::Single) {
        while (!m.loaded.empty())
            UnloadHandle(m.loaded.back()->handle());
    }
    std::unique_ptr<Scene> scene = SceneInternals::Make(reg.name, reg.buildIndex, m.nextHandle++);
    Scene* raw = scene.get();
    m.loaded.push_back(std::move(scene));
    SceneInternals::SetLoaded(*raw, true);
    Scene* previousActive = m.active;
    // Objects made by the builder without a parent go into the new scene.
    m.active = raw;
    ++m.building;
    if (reg.builder)
        reg.builder(*raw);
    --m.building;
    // An additive load gives the active place back, even if the builder called SetActiveScene.
    // With no scene active before, the new one keeps it.
    if (mode == LoadSceneMode::Additive && previousActive != nullptr)
        m.active = previousActive;
    for (GameObject* root : raw->GetRootGameObjects())
        Lifecycle::Awaken(*root);
    // The builder may have moved objects out of the new scene with DontDestroyOnLoad; this pass
    // reaches them.
    if (m.keepAlive)
        for (GameObject* root : m.keepAlive->GetRootGameObjects())
            Lifecycle::Awaken(*root);
    Transform::MarkChanged();
    // Copied, since a callback may call OnSceneLoaded and so grow the vector being walked. One
    // added this way first runs for the next scene.
    auto callbacks = m.loadedCallbacks;
    for (auto& cb : callbacks)
        cb(*raw);
}

std::shared_ptr<AsyncOperation> QueueBackground(const Registration* reg, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    M().background.push_back({RequestKind::Load, reg, -1, mode, op, 0});
    return op;
}

} // namespace

Scene::Scene(std::string name, int buildIndex, int handle)
    : sceneName(std::move(name)), index(buildIndex), sceneHandle(handle) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots.size());
    for (auto& r : roots)
        out.push_back(r.get());
    return out;
}

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (done) {
        callback(*this);
        return;
    }
    completed.push_back(std::move(callback));
}

// The state is final before the callbacks run, so OnCompleted called from inside one runs its
// argument at once instead of storing it. The loop walks a moved-out list, and each callback runs
// once.
void AsyncOperation::Complete() {
    progressValue = 1;
    done = true;
    auto list = std::move(completed);
    completed.clear();
    for (auto& cb : list)
        cb(*this);
}

// Replaces the first entry with the same name or the same build index, else adds one. A negative
// index matches by name only, so several scenes may share -1. With Menu at 0, registering Title at
// 0 replaces Menu.
void SceneManager::RegisterScene(std::string name, int buildIndex, SceneBuilder builder) {
    ManagerState& m = M();
    for (auto& r : m.registry)
        if (SameName(r.name, name) || (buildIndex >= 0 && r.buildIndex == buildIndex)) {
            // Assigned in place, so requests already queued for this entry use the new builder.
            r = {std::move(name), buildIndex, std::move(builder)};
            return;
        }
    m.registry.push_back({std::move(name), buildIndex, std::move(builder)});
}

bool SceneManager::IsRegistered(std::string_view name) {
    return FindRegistration(name) != nullptr;
}

void SceneManager::UnregisterAll() {
    // The queues go first because their requests point into the registry.
    M().direct.clear();
    M().background.clear();
    M().registry.clear();
}

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    const Registration* reg = FindRegistration(name);
    if (reg == nullptr) {
        Log::Error("[SceneManager.LoadScene] scene '{}' is not in the build", name);
        return false;
    }
    M().direct.push_back({RequestKind::Load, reg, -1, mode, nullptr, 0});
    return true;
}

bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    const Registration* reg = FindRegistration(buildIndex);
    if (reg == nullptr) {
        Log::Error("[SceneManager.LoadScene] no scene has build index {}", buildIndex);
        return false;
    }
    M().direct.push_back({RequestKind::Load, reg, -1, mode, nullptr, 0});
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name,
                                                             LoadSceneMode mode) {
    const Registration* reg = FindRegistration(name);
    if (reg == nullptr) {
        Log::Error("[SceneManager.LoadSceneAsync] scene '{}' is not in the build", name);
        return nullptr;
    }
    return QueueBackground(reg, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    const Registration* reg = FindRegistration(buildIndex);
    if (reg == nullptr) {
        Log::Error("[SceneManager.LoadSceneAsync] no scene has build index {}", buildIndex);
        return nullptr;
    }
    return QueueBackground(reg, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    Scene* scene = GetSceneByName(name);
    if (scene == nullptr) {
        Log::Error("[SceneManager.UnloadSceneAsync] scene '{}' is not loaded", name);
        return nullptr;
    }
    return UnloadSceneAsync(scene);
}

// Queued with the direct requests, so it is applied at the next scene-change point without the
// wait of a background load. The handle is stored, not the pointer: an earlier request may unload
// the scene first, and the operation then still completes.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    if (scene == nullptr || GetSceneByHandle(scene->handle()) == nullptr) {
        Log::Error("[SceneManager.UnloadSceneAsync] the scene is not loaded");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    M().direct.push_back(
        {RequestKind::Unload, nullptr, scene->handle(), LoadSceneMode::Single, op, 0});
    return op;
}

Scene* SceneManager::GetActiveScene() {
    return M().active;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    if (scene == nullptr || GetSceneByHandle(scene->handle()) == nullptr)
        return false;
    M().active = scene;
    return true;
}

// With the same scene loaded twice, the one loaded first is found. The keep-alive scene is not
// searched, unlike in the lookup by handle.
Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (auto& s : M().loaded)
        if (SameName(s->name(), name))
            return s.get();
    return nullptr;
}

Scene* SceneManager::GetSceneByHandle(int handle) {
    for (auto& s : M().loaded)
        if (s->handle() == handle)
            return s.get();
    if (M().keepAlive && M().keepAlive->handle() == handle)
        return M().keepAlive.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> out;
    for (auto& s : M().loaded)
        out.push_back(s.get());
    if (M().keepAlive && M().keepAlive->rootCount() > 0)
        out.push_back(M().keepAlive.get());
    return out;
}

int SceneManager::sceneCount() {
    return static_cast<int>(M().loaded.size());
}

Scene* SceneManager::DontDestroyScene() {
    ManagerState& m = M();
    if (!m.keepAlive) {
        m.keepAlive.reset(new Scene("DontDestroyOnLoad", -1, m.nextHandle++));
        m.keepAlive->loaded = true;
    }
    return m.keepAlive.get();
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr)
        return;
    GameObject* root = object;
    while (root->parent() != nullptr)
        root = root->parent();
    if (root != object)
        Log::Warning("[SceneManager.DontDestroyOnLoad] '{}' is not a root; its root '{}' is kept",
                     object->name, root->name);
    Scene* keep = DontDestroyScene();
    if (root->scene() == keep)
        return;
    std::unique_ptr<GameObject> self = root->DetachFromOwner();
    root->AttachTo(nullptr, keep, std::move(self));
}

void SceneManager::CancelDontDestroyOnLoad() {
    ManagerState& m = M();
    if (!m.keepAlive)
        return;
    Scene& target = EnsureActiveScene();
    for (GameObject* root : m.keepAlive->GetRootGameObjects()) {
        std::unique_ptr<GameObject> self = root->DetachFromOwner();
        root->AttachTo(nullptr, &target, std::move(self));
    }
}

void SceneManager::SetLoadFrames(int frames) {
    // At least 1, as ApplyPendingChanges divides by it.
    M().loadFrames = std::max(1, frames);
}

bool SceneManager::IsBuilding() {
    return M().building > 0;
}

void SceneManager::OnSceneLoaded(std::function<void(Scene&)> callback) {
    M().loadedCallbacks.push_back(std::move(callback));
}

bool SceneManager::SceneMadeThisFrame() {
    return M().madeThisFrame;
}

void SceneManager::ApplyPendingChanges() {
    ManagerState& m = M();
    m.madeThisFrame = false;
    // Direct requests made before this point, in order.
    std::deque<Request> direct;
    // Swapped out, so loads asked for by a builder or callback wait for the next call and the
    // deque being walked does not change.
    direct.swap(m.direct);
    for (auto& r : direct) {
        if (r.kind == RequestKind::Load) {
            Activate(*r.scene, r.mode);
        } else {
            UnloadHandle(r.unloadHandle);
            if (r.op)
                r.op->Complete();
        }
    }
    // Background loads progress one at a time; a held activation holds the queue.
    if (!m.background.empty()) {
        Request& head = m.background.front();
        // Only the head counts frames, so a second load starts from 0 when the first is gone. With
        // 3 load frames progress reads 0.3, 0.6, 0.9 and the scene is activated in the third call
        // if allowed. Later calls stay at 0.9, since the ratio is capped at 1.
        head.framesWaited++;
        float p = 0.9f * std::min(1.0f, static_cast<float>(head.framesWaited) / m.loadFrames);
        head.op->progressValue = p;
        if (p >= 0.9f && head.op->allowSceneActivation) {
            // Taken off the queue before activation, because the new scene's code may queue loads
            // or clear the queue while head would still refer into it.
            Request r = std::move(head);
            m.background.pop_front();
            Activate(*r.scene, r.mode);
            r.op->Complete();
        }
    }
}

// Registrations and the handle counter are kept, so scenes can be loaded again without registering
// them anew.
void SceneManager::Reset() {
    ManagerState& m = M();
    m.madeThisFrame = false;
    m.direct.clear();
    m.background.clear();
    while (!m.loaded.empty())
        UnloadHandle(m.loaded.back()->handle());
    if (m.keepAlive) {
        DestroyScene(*m.keepAlive);
        m.keepAlive.reset();
    }
    m.active = nullptr;
    m.loadedCallbacks.clear();
    m.loadFrames = 3;
    m.building = 0;
}

// Falls back to the oldest loaded scene, then to an empty one made on the spot. That one has no
// builder and does not run the loaded callbacks.
Scene& SceneManager::EnsureActiveScene() {
    ManagerState& m = M();
    if (m.active == nullptr) {
        if (!m.loaded.empty()) {
            m.active = m.loaded.front().get();
        } else {
            std::unique_ptr<Scene> scene(new Scene("Untitled", -1, m.nextHandle++));
            scene->loaded = true;
            m.active = scene.get();
            m.loaded.push_back(std::move(scene));
        }
    }
    return *m.active;
}

} // namespace engine

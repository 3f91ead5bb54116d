#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Scene;

enum class LoadSceneMode { Single, Additive };

// A scene's builder makes its objects; it runs when the scene is activated.
using SceneBuilder = std::function<void(Scene&)>;

// A loaded scene: its name, build index and root objects.
class Scene {
public:
    ~Scene();
    const std::string& name() const { return sceneName; }
    int buildIndex() const { return index; }
    int handle() const { return sceneHandle; }
    bool isLoaded() const { return loaded; }
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const { return static_cast<int>(roots.size()); }

private:
    friend class SceneManager;
    friend class GameObject;
    friend struct SceneInternals;
    Scene(std::string name, int buildIndex, int handle);
    std::string sceneName;
    int index;
    int sceneHandle;
    bool loaded = false;
    std::vector<std::unique_ptr<GameObject>> roots;
};

// A background load or unload. Progress runs 0..0.9 while loading; with
// allowSceneActivation false it holds at 0.9 until allowed, then the scene is
// activated at the frame's scene-change point and progress becomes 1.
class AsyncOperation {
public:
    float progress() const { return progressValue; }
    bool isDone() const { return done; }
    bool allowSceneActivation = true;
    // Called once when done (at once if already done).
    void OnCompleted(std::function<void(AsyncOperation&)> callback);

private:
    friend class SceneManager;
    float progressValue = 0;
    bool done = false;
    std::vector<std::function<void(AsyncOperation&)>> completed;
    void Complete();
};

// Scenes registered by name and build index, loaded by request; requests are
// applied at one point of the frame (ApplyPendingChanges), never in the
// middle of an update. Names match without regard to case.
class SceneManager {
public:
    static void RegisterScene(std::string name, int buildIndex, SceneBuilder builder);
    static bool IsRegistered(std::string_view name);
    static void UnregisterAll();

    // Unknown names or indices are logged and change nothing (false).
    static bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // None for an unknown scene (logged).
    static std::shared_ptr<AsyncOperation>
    LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation>
    LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(std::string_view name);
    static Scene* GetSceneByHandle(int handle);
    // Loaded scenes in load order; the keep-alive scene comes last when it has objects.
    static std::vector<Scene*> LoadedScenes();
    static int sceneCount();

    // Moves a root object (or the root of its tree) into the keep-alive scene
    // that no single load unloads.
    static void DontDestroyOnLoad(GameObject* object);
    // Moves every kept-alive object back into the active scene.
    static void CancelDontDestroyOnLoad();
    static Scene* DontDestroyScene();

    // Frames a background load takes to reach 0.9 (default 3).
    static void SetLoadFrames(int frames);
    // Called once per frame by the frame loop.
    static void ApplyPendingChanges();
    // Whether this frame's scene-change point made a scene. Its behaviours
    // start only at the next frame, so the renderer leaves this frame
    // undrawn: the first picture of a scene is its finished layout.
    static bool SceneMadeThisFrame();
    // Whether a scene's builder is running (lifecycle calls wait until it ends).
    static bool IsBuilding();

    static void OnSceneLoaded(std::function<void(Scene&)> callback);
    // Destroys every scene and object; for tests and shutdown.
    static void Reset();

    static Scene& EnsureActiveScene();
};

} // namespace engine

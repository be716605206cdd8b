#pragma once
// Scenes and the scene manager. A scene is registered by name with a builder that creates its
// objects. Loads happen at the end of the frame; LoadSceneAsync reports progress 0..0.9 while the
// scene's declared resources load (one per frame) and holds at 0.9 until activation is allowed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace hx {

class Scene {
public:
    explicit Scene(std::string n) : name(std::move(n)) {}
    std::string name;
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    GameObject* FindRoot(std::string_view n) const;

private:
    friend class GameObject;
    friend class SceneManager;
    friend class World;
    friend GameObject* Instantiate(std::string, GameObject*);
    friend void DontDestroyOnLoad(GameObject*);
    std::vector<std::unique_ptr<GameObject>> roots_;
};

struct AsyncOperation {
    float progress = 0;               ///< 0..0.9 while loading, 1 once the scene is active
    bool allowSceneActivation = true;
    bool isDone = false;
    std::string sceneName;
};

class SceneManager {
public:
    using Builder = std::function<void()>;
    /// Registers a scene. `preload` lists resource paths the async load brings in before activation.
    static void Register(const std::string& name, Builder build, std::vector<std::string> preload = {});
    static bool IsRegistered(const std::string& name);
    /// Switches to the scene at the end of this frame. Objects marked DontDestroyOnLoad survive.
    static void LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static Scene* GetActiveScene();
    static std::string ActiveSceneName();
    static Scene* DontDestroyScene();
    /// The function the async load uses to bring in one resource (set by the resource layer).
    static inline std::function<void(const std::string&)> preloadHook;
    /// Called after a scene has been built.
    static inline std::function<void(const std::string&)> onSceneLoaded;

    // ---- driven by the application loop ----
    static void UpdateAsync();
    static void ApplyPendingLoad();
    static bool HasPendingLoad();
    /// Destroys every object of every scene (tests and shutdown).
    static void Reset();
};

}  // namespace hx

/*
 * Keeps the registered scene builders, the active scene and the persistent one, and carries out
 * scene switches in two steps. LoadScene only notes a name, and UpdateAsync notes one when its
 * preloading is done and activation is allowed; ApplyPendingLoad then does the switch. Deferring
 * it lets game code ask for a new scene while objects of the old one are still running. Both
 * functions must be called regularly by the loop for a load to finish.
 */
#include "engine/Scene.h"

#include <map>

#include "engine/Log.h"
#include "engine/World.h"

namespace hx {
namespace {
struct SceneDef {
    SceneManager::Builder build;
    std::vector<std::string> preload;
};
struct SceneState {
    std::map<std::string, SceneDef> defs;
    // An unnamed empty scene stands in until the first load, so GetActiveScene does not return
    // null.
    std::unique_ptr<Scene> active = std::make_unique<Scene>("");
    std::unique_ptr<Scene> ddol = std::make_unique<Scene>("DontDestroyOnLoad");
    std::string pending;
    std::shared_ptr<AsyncOperation> async;
    size_t asyncLoaded = 0;
    bool asyncStarted = false;
};
SceneState& Scenes() {
    static SceneState s;
    return s;
}
}  // namespace

GameObject* Scene::FindRoot(std::string_view n) const {
    for (auto& r : roots_)
        if (r->name == n) return r.get();
    return nullptr;
}

void SceneManager::Register(const std::string& name, Builder build, std::vector<std::string> preload) {
    Scenes().defs[name] = SceneDef{std::move(build), std::move(preload)};
}

bool SceneManager::IsRegistered(const std::string& name) { return Scenes().defs.count(name) != 0; }

void SceneManager::LoadScene(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Error("LoadScene: no scene named '" + name + "'");
        return;
    }
    // A later request before the switch replaces this one.
    Scenes().pending = name;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    if (!IsRegistered(name)) {
        Log::Error("LoadSceneAsync: no scene named '" + name + "'");
        return op;
    }
    auto& s = Scenes();
    // Takes the place of an earlier unfinished operation, which then stops advancing.
    s.async = op;
    s.asyncLoaded = 0;
    s.asyncStarted = false;
    return op;
}

Scene* SceneManager::GetActiveScene() { return Scenes().active.get(); }
std::string SceneManager::ActiveSceneName() { return Scenes().active->name; }
Scene* SceneManager::DontDestroyScene() { return Scenes().ddol.get(); }
bool SceneManager::HasPendingLoad() { return !Scenes().pending.empty(); }

void SceneManager::UpdateAsync() {
    auto& s = Scenes();
    if (!s.async || s.async->isDone) return;
    auto& op = *s.async;
    const auto& preload = s.defs[op.sceneName].preload;
    // The first frame only starts the load, so progress is seen rising from 0.
    if (!s.asyncStarted) {
        s.asyncStarted = true;
        op.progress = 0;
        return;
    }
    if (s.asyncLoaded < preload.size()) {
        if (preloadHook) preloadHook(preload[s.asyncLoaded]);
        ++s.asyncLoaded;
    }
    // With three resources, successive calls report 0, 0.3, 0.6 and 0.9, and the call that reaches
    // 0.9 may already request the switch. A scene already pending is not overridden; this load
    // waits for its turn.
    op.progress = preload.empty() ? 0.9f : 0.9f * static_cast<float>(s.asyncLoaded) / preload.size();
    if (s.asyncLoaded >= preload.size() && op.allowSceneActivation && s.pending.empty())
        s.pending = op.sceneName;
}

void SceneManager::ApplyPendingLoad() {
    auto& s = Scenes();
    if (s.pending.empty()) return;
    const std::string name = std::move(s.pending);
    // A moved-from string has no guaranteed content, so it is cleared explicitly. Doing so before
    // the builder runs also lets the builder request another scene.
    s.pending.clear();
    // Everything of the old scene goes; DontDestroyOnLoad objects stay.
    auto& roots = s.active->roots_;
    while (!roots.empty()) Destroy(roots.back().get());
    World::FlushDestroyed();
    // Installed before the builder runs, so GetActiveScene already returns the new scene during
    // building.
    s.active = std::make_unique<Scene>(name);
    auto it = s.defs.find(name);
    if (it != s.defs.end() && it->second.build) it->second.build();
    // Matched by name, so a plain LoadScene of the same scene also completes the async operation.
    if (s.async && s.async->sceneName == name) {
        s.async->progress = 1;
        s.async->isDone = true;
        s.async.reset();
    }
    if (onSceneLoaded) onSceneLoaded(name);
}

void SceneManager::Reset() {
    auto& s = Scenes();
    for (Scene* sc : {s.active.get(), s.ddol.get()}) {
        // The loop ends only because Destroy takes the root out of this list at once;
        // ApplyPendingLoad relies on the same thing.
        auto& roots = sc->roots_;
        while (!roots.empty()) Destroy(roots.back().get());
    }
    World::FlushDestroyed();
    // Registered scenes and the two hooks are kept, so scenes can be loaded again after a reset.
    s.active = std::make_unique<Scene>("");
    s.pending.clear();
    s.async.reset();
}

}  // namespace hx

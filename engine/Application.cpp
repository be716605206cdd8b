/*
 * Drives the engine by running its subsystems in a fixed order once per frame, on top of a backend
 * that supplies the frame time, the events and the drawing. The configuration, backend, running
 * flag and frame counter are file-level state shared by the static methods. Init must succeed
 * before Frame does anything, and Shutdown resets the subsystems before it lets the backend go.
 * The headless backend at the end reports a constant frame time and draws nothing.
 */
#include "engine/Application.h"

#include <vector>

#include "engine/Audio.h"
#include "engine/Font.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Render.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/World.h"

namespace hx {
namespace {
std::unique_ptr<Backend> g_backend;
AppConfig g_cfg;
bool g_running = false;
int64_t g_frames = 0;

template <class F>
void ForEachComponent(F&& f) {
    // Components are gathered before the first callback, so a callback that adds or removes
    // objects cannot disturb the walk over the scene trees. The destroyed() test then skips those
    // that an earlier callback destroyed.
    std::vector<Component*> all;
    for (Scene* s : {SceneManager::DontDestroyScene(), SceneManager::GetActiveScene()}) {
        std::vector<GameObject*> stack;
        for (auto& r : s->roots()) stack.push_back(r.get());
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            for (auto& c : g->components()) all.push_back(c.get());
            for (auto& ch : g->children()) stack.push_back(ch.get());
        }
    }
    for (Component* c : all)
        if (!c->destroyed()) f(c);
}
}  // namespace

bool Application::Init(const AppConfig& cfg) {
    g_cfg = cfg;
    g_backend = cfg.headless ? MakeHeadlessBackend() : MakeSdlBackend();
    if (!g_backend->Init(cfg)) {
        Log::Error("Application: the backend failed to start");
        // Without a backend, Frame returns at once and IsHeadless answers true.
        g_backend.reset();
        return false;
    }
    g_running = true;
    g_frames = 0;
    return true;
}

void Application::Frame() {
    if (!g_backend) return;
    const int steps = Time::BeginFrame(g_backend->FrameMicros());
    g_backend->PollEvents();
    Input::BeginFrame();
    EventSystem::Process();

    // Simulation time advances by whole fixed steps, so a frame may run none or several; the flag
    // is set just while the fixed update and physics run.
    for (int i = 0; i < steps; ++i) {
        Time::inFixedStep = true;
        Time::fixedTime += Time::fixedDeltaTime;
        World::RunFixedUpdate();
        Physics2D::Step();
        Time::inFixedStep = false;
    }

    World::RunStartAndUpdate();
    Routines::TickUpdate();
    TweenSystem::Update(Time::deltaTime, Time::unscaledDeltaTime);
    Audio::Update();
    World::RunDelayedDestroys();
    SceneManager::UpdateAsync();
    World::RunLateUpdate();

    g_backend->Render();
    Routines::TickEndOfFrame();

    // Freeing waits until drawing and the end-of-frame routines are over, so nothing earlier in
    // the frame meets a freed object.
    World::FlushDestroyed();
    SceneManager::ApplyPendingLoad();
    ++g_frames;
}

bool Application::Running() { return g_running; }

void Application::Quit() {
    // A second Quit returns here, so components are not told twice.
    if (!g_running) return;
    ForEachComponent([](Component* c) { c->OnApplicationQuit(); });
    g_running = false;
}

void Application::SetPaused(bool paused) {
    ForEachComponent([&](Component* c) { c->OnApplicationPause(paused); });
}

void Application::Shutdown() {
    // The subsystems are emptied while the backend still exists; its own Shutdown comes
    // afterwards.
    Routines::Reset();
    TweenSystem::Reset();
    SceneManager::Reset();
    World::Reset();
    Physics2D::Reset();
    if (g_backend) g_backend->Shutdown();
    g_backend.reset();
    g_running = false;
}

Backend* Application::backend() { return g_backend.get(); }
const AppConfig& Application::config() { return g_cfg; }
bool Application::IsHeadless() { return !g_backend || g_backend->IsHeadless(); }
int64_t Application::framesRun() { return g_frames; }

void Application::RunFor(double seconds) {
    const double end = Time::unscaledTime + seconds;
    while (g_running && Time::unscaledTime + 1e-9 < end) Frame();
}

// ---------------------------------------------------------------------------------------------
// Headless backend: no window, no audio device, a fixed frame time.

namespace {
class HeadlessBackend final : public Backend {
public:
    bool Init(const AppConfig& cfg) override {
        // A zero or negative setting falls back to 16667 microseconds, so time still moves
        // forward.
        frame_ = cfg.frameMicros > 0 ? cfg.frameMicros : 16667;
        Audio::Init(false);
        return true;
    }
    void Shutdown() override { Audio::Shutdown(); }
    int64_t FrameMicros() override { return frame_; }
    void PollEvents() override {}
    void Render() override {}
    bool IsHeadless() const override { return true; }

private:
    int64_t frame_ = 16667;
};
}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace hx

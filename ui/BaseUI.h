#pragma once
// BaseUI: the component on every managed window. It carries the window's state (made, loading,
// ready, closing), raises StateChanged when the state changes, plays the open animation on the
// window's first frame and runs the window's own close: the close clip, then the close chain.
#include <any>
#include <functional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "ui/EnumObjectState.h"
#include "ui/EnumUIType.h"

class BaseUI : public hx::Component {
  public:
    using StateChangedHandler =
        std::function<void(BaseUI* sender, EnumObjectState newState, EnumObjectState oldState)>;

    // ---- the window's own operations, in slot order ----
    virtual EnumUIType GetUIType() = 0;
    virtual void SetDepthToTop() {}
    virtual void OnAwake();
    virtual void OnStart() {}
    virtual void OnUpdate(float deltaTime) { (void)deltaTime; }
    virtual void OnRelease();
    virtual void OnPlayOpenUIAudio() {}
    virtual void OnPlayCloseUIAudio() {}
    virtual void SetUI(const std::vector<std::any>& params);
    virtual void SetUIparam(const std::vector<std::any>& params) { (void)params; }
    virtual void OnLoadData() {}

    EnumObjectState State() const { return state; }
    /// Stores a different state and raises StateChanged; the same state changes nothing.
    void SetState(EnumObjectState s);
    int SubscribeStateChanged(StateChangedHandler h);
    void UnsubscribeStateChanged(int id);

    hx::GameObject* CachedGameObject() { return gameObject; }
    hx::Transform* CachedTransform() { return transform; }

    void SetUIWhenOpening(const std::vector<std::any>& params) { SetUI(params); }
    /// A routine a window may start: one frame later, if still loading, loads its data and is ready.
    hx::Routine AsyncOnLoadData();
    /// Closing: the manager forgets the window, the object goes, then OnRelease.
    void Release();
    /// The window's own close: its close sound, the close clip on "Panel", then the close chain.
    void CloseUI(bool bDouble = false, bool bOpenOther = false, bool bChangeScenes = false);

    void Awake() override;
    void Start() override;
    void Update() override;

  protected:
    EnumObjectState state = EnumObjectState::None;

  private:
    std::vector<std::pair<int, StateChangedHandler>> stateChanged_;
    int nextHandler_ = 1;
};

/// Read a window parameter of type T, or `fallback` when it is missing or of another type.
template <class T>
T UIParam(const std::vector<std::any>& params, size_t i, T fallback = {}) {
    if (i >= params.size()) return fallback;
    if (auto* v = std::any_cast<T>(&params[i])) return *v;
    return fallback;
}

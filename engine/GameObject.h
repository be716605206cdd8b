#pragma once
// GameObject and Component: the object model everything else hangs on.
//
// Ownership: a root object belongs to its scene, every other object to its parent. Destroy detaches
// at once (ChildCount drops immediately, handles read empty) and frees at the end of the frame, so
// pointers taken during the frame stay valid until then. Components are created with AddComponent
// and die with their object.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Handle.h"
#include "engine/Transform.h"

namespace hx {

class Component;
class Scene;
class Collider2D;
struct Collision2D;
class Routine;
struct RoutineId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
};

GameObject* Instantiate(std::string name, GameObject* parent);
void Destroy(GameObject* go);
void Destroy(Component* c);
void DontDestroyOnLoad(GameObject* go);

class GameObject {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag;
    int layer = 0;  ///< 0..31, used by the physics collision matrix
    Transform transform{this};

    // ---- activity ----
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool destroyed() const { return destroyed_; }

    // ---- hierarchy ----
    GameObject* parent() const { return parent_; }
    /// Reparents; with worldPositionStays the world position is kept (rotation and scale are not).
    void SetParent(GameObject* newParent, bool worldPositionStays = false);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    /// Child by name, or a path of names separated by "/" ("Panel/CloseBtn"). Inactive ones too.
    GameObject* Find(std::string_view path) const;
    /// Depth-first search of all descendants by name.
    GameObject* FindDeep(std::string_view name) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    Scene* scene() const;
    GameObject* root();

    /// First active object with this name in any loaded scene (roots and descendants).
    static GameObject* FindAny(std::string_view name);

    // ---- components ----
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        // Only components that override a per-frame call are visited by the frame loop.
        unsigned flags = 0;
        if constexpr (!std::is_same_v<decltype(&T::Start), void (Component::*)()>) flags |= 1u;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) flags |= 2u;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) flags |= 4u;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) flags |= 8u;
        Attach(std::move(owned), flags);
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!ComponentDestroyed(c.get()))
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetOrAddComponent() {
        if (auto* t = GetComponent<T>()) return t;
        return AddComponent<T>();
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (!ComponentDestroyed(c.get()))
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

    uint64_t handle() const { return handle_; }
    uint64_t serial() const { return serial_; }  ///< creation order, for draw order ties

private:
    friend class Component;
    friend class Scene;
    friend class World;
    friend class SceneManager;
    friend GameObject* Instantiate(std::string, GameObject*);
    friend void Destroy(GameObject*);
    friend void Destroy(Component*);
    friend void DontDestroyOnLoad(GameObject*);
    void Attach(std::unique_ptr<Component> comp, unsigned flags);
    static bool ComponentDestroyed(const Component* c);
    void PropagateActivation(bool nowActive);
    std::unique_ptr<GameObject> DetachSelf();
    void MarkDestroyed();

    bool activeSelf_ = true;
    bool destroyed_ = false;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots only
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    uint64_t handle_ = 0;
    uint64_t serial_ = 0;
};

class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    bool isActiveAndEnabled() const;
    bool destroyed() const { return destroyed_; }
    uint64_t handle() const { return handle_; }

    // ---- lifecycle, called by the engine ----
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // ---- physics callbacks (both objects of a contact get them) ----
    virtual void OnCollisionEnter2D(const Collision2D& /*c*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*c*/) {}
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}

    // ---- routines: stop when this object is destroyed or deactivated ----
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    template <class T>
    T* GetComponent() const { return gameObject->GetComponent<T>(); }
    template <class T>
    T* AddComponent() { return gameObject->AddComponent<T>(); }

private:
    friend class GameObject;
    friend class World;
    friend void Destroy(Component*);
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    uint64_t handle_ = 0;
};

/// Ref<T>: a non-owning handle to a GameObject or a Component that reads as empty once the object
/// (or component) is destroyed. Keep these, not raw pointers, across frames.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : handle_(p ? HandleOf(p) : 0) {}  // NOLINT: implicit on purpose
    T* get() const {
        if (handle_ == 0) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(Handles::GetComponent(handle_));
        else
            return static_cast<T*>(Handles::GetObject(handle_));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return handle_ == o.handle_; }
    bool operator==(const T* p) const { return get() == p; }
    void Reset() { handle_ = 0; }
    uint64_t handle() const { return handle_; }

private:
    static uint64_t HandleOf(T* p) {
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<const Component*>(p)->handle();
        else
            return p->handle();
    }
    uint64_t handle_ = 0;
};

// ---- creation and destruction ----
/// Creates an empty object. With no parent it becomes a root of the active scene.
GameObject* Instantiate(std::string name, GameObject* parent);
inline GameObject* Instantiate(std::string name) { return Instantiate(std::move(name), nullptr); }
/// Detaches at once, frees at the end of the frame. Harmless on null or already destroyed objects.
void Destroy(GameObject* go);
/// Destroys after `delaySeconds` of scaled time.
void Destroy(GameObject* go, float delaySeconds);
void Destroy(Component* c);
/// Keeps a root object (and its children) alive across scene loads.
void DontDestroyOnLoad(GameObject* go);

}  // namespace hx

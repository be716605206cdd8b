#pragma once
// The two singleton holders every manager uses. `Singleton<T>` makes a plain T on first use;
// `DDOLSingleton<T>` adds a T component to the scene-surviving object "InitGame".
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/GameObject.h"

class SingletonException : public std::runtime_error {
public:
    explicit SingletonException(const std::string& message) : std::runtime_error(message) {}
};

/// Readable type name for the exception message ("LevelManager").
std::string SingletonTypeName(const std::type_info& type);

template <class T>
class Singleton {
public:
    static T* Instance() {
        if (!_Instance) {
            _Instance = std::make_unique<T>();
            // Init runs once T is fully built (a call from the base constructor would not reach T).
            _Instance->Init();
        }
        return _Instance.get();
    }
    static bool HasInstance() { return static_cast<bool>(_Instance); }
    /// Drops the instance so the next Instance() makes a fresh one (tests reset state with it).
    static void ResetInstance() { _Instance.reset(); }

    virtual ~Singleton() = default;
    virtual void Init() {}

protected:
    Singleton() {
        if (_Instance)
            throw SingletonException("This " + SingletonTypeName(typeid(T)) + " Singleton Instance is not null !!!");
    }

private:
    static inline std::unique_ptr<T> _Instance;
};

template <class T>
class DDOLSingleton {
public:
    static T* Instance() {
        if (T* t = _Instance.get()) return t;
        hx::GameObject* holder = hx::GameObject::FindAny("InitGame");
        if (!holder) {
            holder = hx::Instantiate("InitGame");
            hx::DontDestroyOnLoad(holder);
        }
        T* t = holder->GetComponent<T>();
        if (!t) t = holder->AddComponent<T>();
        _Instance = t;
        return t;
    }
    /// Clears the reference (the application is quitting, or a test resets state).
    static void ClearInstance() { _Instance.Reset(); }

private:
    static inline hx::Ref<T> _Instance;
};

#pragma once
// The platform components the start-up waits for. On the desktop each is the least a real one
// does: it keeps itself across scenes and reports ready once it has started.
#include "engine/GameObject.h"
#include "frame/SceneSurvivor.h"

template <class Self>
class PlatformComponent : public hx::Component {
public:
    static inline Self* action = nullptr;
    bool InitOver = false;
    void Awake() override { KeepFirstInstance(static_cast<Self*>(this), action); }
    void Start() override { InitOver = true; }
    void OnDestroy() override { ForgetInstance(static_cast<Self*>(this), action); }
};

/// Store payments.
class PaymentService : public PlatformComponent<PaymentService> {};
/// The cloud log the error lines may be sent to.
class CloudLog : public PlatformComponent<CloudLog> {};
/// The bridge to the host operating system (splash screen, banner, hints).
class HostBridge : public PlatformComponent<HostBridge> {};
/// Local notifications.
class Notifications : public PlatformComponent<Notifications> {};
/// Social login and friends' scores (only consulted outside the China build).
class SocialService : public PlatformComponent<SocialService> {};

#pragma once

#include "Code/Game/GameSettings.h"
#include "Engine/Base/Event.h"
#include "Engine/Base/WorldLocal.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Routine.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Axle {

/// The game's bookkeeping for remote push: keeps the device's push token once a platform registration reports one,
/// tells its listeners about each step, and registers or unregisters that token with the game server through the
/// backend. The options drive it through IPushRegistration, which it hands to GameSettings at its creation. This
/// platform has no device-registration plug-in, so no token is ever stored and nothing reaches the backend unless a
/// plug-in calls the Platform entry points. Tokens are never logged. Main thread only.
class PushNotificationManager : public Component, public IPushRegistration {
public:
    /// Where a platform registration plug-in reports its results; they go to the manager in ms_mgr.
    class Platform {
    public:
        enum class Action : std::int32_t { None = 0, Register = 1, Unregister = 2 };

        /// The manager that hears the plug-in; empty when none lives.
        inline static WorldLocal<Ref<PushNotificationManager>> ms_mgr{};

        static void Init(PushNotificationManager* manager);
        /// Do nothing on this platform.
        static void Register() {}
        static void Unregister() {}
        static void OnRegistered(const std::string& registrationId);
        static void OnRegisterFailed(const std::string& error);
        static void OnUnregistered();
        static void OnUnregisterFailed(const std::string& error);
    };

    /// Ask the platform to (un)register the device; nothing happens on this platform.
    void RegisterDevice() override { Platform::Register(); }
    void UnregisterDevice() override { Platform::Unregister(); }
    void RegisterForSupportNotifications() {}
    /// False, starting nothing, while the backend is not logged in or no token is stored.
    bool RegisterWithBackend() override;
    bool UnregisterWithBackend();

    void OnDeviceRegistered(const std::string& deviceToken);
    void OnDeviceRegistrationFail();
    /// The token stays stored.
    void OnDeviceUnregistered();
    void OnDeviceUnregistrationFail();

    /// None until a device registration succeeds.
    const std::optional<std::string>& DeviceToken() const { return m_deviceToken; }

    Event<const std::string&>& DeviceRegistrationSucceeded() override { return m_deviceRegistrationSucceeded; }
    Event<>& DeviceRegistrationFailed() override { return m_deviceRegistrationFailed; }
    Event<>& DeviceUnregistrationSucceeded() { return m_deviceUnregistrationSucceeded; }
    Event<>& DeviceUnregistrationFailed() { return m_deviceUnregistrationFailed; }
    Event<>& BackendRegistrationSucceeded() override { return m_backendRegistrationSucceeded; }
    Event<>& BackendRegistrationFailed() override { return m_backendRegistrationFailed; }
    Event<>& BackendUnregistrationSucceeded() { return m_backendUnregistrationSucceeded; }
    Event<>& BackendUnregistrationFailed() { return m_backendUnregistrationFailed; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static bool CanReachBackend(bool hasToken);
    Routine RegisterWithBackendRoutine();
    Routine UnregisterWithBackendRoutine();

    std::optional<std::string> m_deviceToken;
    Event<const std::string&> m_deviceRegistrationSucceeded;
    Event<> m_deviceRegistrationFailed;
    Event<> m_deviceUnregistrationSucceeded;
    Event<> m_deviceUnregistrationFailed;
    Event<> m_backendRegistrationSucceeded;
    Event<> m_backendRegistrationFailed;
    Event<> m_backendUnregistrationSucceeded;
    Event<> m_backendUnregistrationFailed;
};

} // namespace Axle

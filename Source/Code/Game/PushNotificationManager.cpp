/*
 * Keeps the device's push token, turns platform results into events, and registers or unregisters
 * the device with the backend. Results come in through the Platform functions, which log them and
 * pass them to the manager in ms_mgr, or drop them when there is none. A backend request needs a
 * token stored earlier by OnDeviceRegistered and a logged-in backend; it then runs as a routine
 * that waits frame by frame for the answer and raises the success or failure event.
 */
#include "Code/Game/PushNotificationManager.h"

#include "Engine/Scene/Register.h"
#include "Plugins/WexelBackend/WexelBackend.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <memory>

namespace Axle {

AXLE_REGISTER(PushNotificationManager, Component);

namespace {

/// A backend request's state, shared with its callback, which may come after the routine has ended.
struct Submission {
    // Stays true until the callback has run; the routine looks at it once a frame.
    bool submitting = true;
    // Means something only once submitting is false.
    bool success = false;
};

/// Raises the event only when someone listens.
void RaiseIfHeard(const Event<>& event) {
    if (event.HasListeners()) {
        event();
    }
}

} // namespace

void PushNotificationManager::OnCreate() {
    *Platform::ms_mgr = Ref<PushNotificationManager>(this);
    GameSettings::SetPushRegistration(this);
}

void PushNotificationManager::OnDestroy() {
    // A newer manager may have taken the slot since this one was created, and its entry must
    // survive; the GameSettings test below follows the same rule.
    if (Platform::ms_mgr->Get() == this) {
        *Platform::ms_mgr = {};
    }
    if (GameSettings::PushRegistration() == this) {
        GameSettings::SetPushRegistration(nullptr);
    }
}

bool PushNotificationManager::CanReachBackend(bool hasToken) {
    const Ref<WexelBackend> backend = WexelBackend::Get();
    return hasToken && backend && backend->IsLoggedIn();
}

bool PushNotificationManager::RegisterWithBackend() {
    if (!CanReachBackend(m_deviceToken.has_value())) {
        return false;
    }
    WexelCore::Log("Push: Register with backend");
    // The true returned below only says that the routine was started; the outcome arrives through
    // the events.
    StartRoutine(RegisterWithBackendRoutine());
    return true;
}

bool PushNotificationManager::UnregisterWithBackend() {
    // A stored token is required here too, although the unregister call does not send it.
    if (!CanReachBackend(m_deviceToken.has_value())) {
        return false;
    }
    WexelCore::Log("Push: Unregister with backend");
    StartRoutine(UnregisterWithBackendRoutine());
    return true;
}

Routine PushNotificationManager::RegisterWithBackendRoutine() {
    const auto state = std::make_shared<Submission>();
    // Token and backend are dereferenced without a test, so this routine may start only after
    // CanReachBackend has returned true. The callback captures the shared state and not the
    // manager.
    WexelBackend::Get()->RegisterForPushNotifications(*m_deviceToken, [state](bool success) {
        state->submitting = false;
        state->success = success;
    });
    // If the callback already ran inside the call above, the loop ends without waiting a frame.
    while (state->submitting) {
        co_await NextFrame();
    }
    RaiseIfHeard(state->success ? m_backendRegistrationSucceeded : m_backendRegistrationFailed);
}

Routine PushNotificationManager::UnregisterWithBackendRoutine() {
    const auto state = std::make_shared<Submission>();
    WexelBackend::Get()->UnregisterForPushNotifications([state](bool success) {
        state->submitting = false;
        state->success = success;
    });
    while (state->submitting) {
        co_await NextFrame();
    }
    RaiseIfHeard(state->success ? m_backendUnregistrationSucceeded : m_backendUnregistrationFailed);
}

void PushNotificationManager::OnDeviceRegistered(const std::string& deviceToken) {
    WexelCore::Log("Push: Device registered");
    // Stored before the event is raised, so a listener can call RegisterWithBackend from its
    // handler.
    m_deviceToken = deviceToken;
    m_deviceRegistrationSucceeded(deviceToken);
}

void PushNotificationManager::OnDeviceRegistrationFail() {
    WexelCore::Log("Push: Device registration fail");
    // Dropped before the event, so listeners already find no token, and RegisterWithBackend
    // returns false until a later registration succeeds.
    m_deviceToken.reset();
    m_deviceRegistrationFailed();
}

void PushNotificationManager::OnDeviceUnregistered() {
    WexelCore::Log("Push: Device unregistered");
    // Since the token is kept, UnregisterWithBackend can still pass its check after this.
    m_deviceUnregistrationSucceeded();
}

void PushNotificationManager::OnDeviceUnregistrationFail() {
    m_deviceUnregistrationFailed();
}

void PushNotificationManager::Platform::Init(PushNotificationManager* manager) {
    *ms_mgr = Ref<PushNotificationManager>(manager);
}

void PushNotificationManager::Platform::OnRegistered(const std::string& registrationId) {
    WexelCore::Log("Push[Android]: Registered");
    if (PushNotificationManager* manager = ms_mgr->Get()) {
        manager->OnDeviceRegistered(registrationId);
    }
}

void PushNotificationManager::Platform::OnRegisterFailed(const std::string& error) {
    WexelCore::Log("Push[Android]: Register failed, error=" + error);
    if (PushNotificationManager* manager = ms_mgr->Get()) {
        manager->OnDeviceRegistrationFail();
    }
}

void PushNotificationManager::Platform::OnUnregistered() {
    WexelCore::Log("Push[Android]: Unregistered");
    if (PushNotificationManager* manager = ms_mgr->Get()) {
        manager->OnDeviceUnregistered();
    }
}

void PushNotificationManager::Platform::OnUnregisterFailed(const std::string& error) {
    WexelCore::Log("Push[Android]: Unregister failed, error=" + error);
    if (PushNotificationManager* manager = ms_mgr->Get()) {
        // Platform can raise this private event because a nested class has the access rights of a
        // member.
        manager->m_deviceUnregistrationFailed();
    }
}

} // namespace Axle

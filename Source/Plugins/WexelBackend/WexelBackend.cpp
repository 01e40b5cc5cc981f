/*
 * Passes log-ins, player data requests, push registration and named server functions on to the one
 * installed backend, and gives the answer itself while there is none: state queries read as empty
 * or false, and requests call back before they return. Log-in outcomes travel the other way:
 * Install hooks two handlers into the backend, and these raise the facade's own events for its
 * listeners. The facade keeps no log-in state of its own; its calls depend on the installed
 * backend and the default timeout.
 */
#include "Plugins/WexelBackend/WexelBackend.h"

#include "Engine/Scene/Register.h"

namespace Axle {

AXLE_REGISTER(WexelBackend, Component);

// The assignment destroys a backend installed earlier, so a pointer taken from Backend() before
// this call must not be used after it. A null argument leaves the facade without a backend.
// Nothing connects or logs in here.
void WexelBackend::Install(std::unique_ptr<IBackend> backend) {
    m_backend = std::move(backend);
    if (m_backend) {
        m_backend->AddLogInSuccess(LogInSuccessHandler(this, &WexelBackend::OnLogInSuccess));
        m_backend->AddLogInFailure(LogInFailureHandler(this, &WexelBackend::OnLogInFailure));
    }
}

// Listeners subscribe to the facade's event instead of the backend's, so their subscriptions do
// not depend on which backend is installed.
void WexelBackend::OnLogInSuccess(bool newUser) {
    ServerLogInSuccess(newUser);
}

void WexelBackend::OnLogInFailure(AuthenticationError error, const PublicPlayerData& player, const ValueMap& answer) {
    // The player and the answer go out by reference, so a listener that needs them later has to
    // copy them.
    ServerLogInFail(error, player, answer);
}

std::string WexelBackend::UserId() const {
    return m_backend ? m_backend->UserId() : std::string();
}

bool WexelBackend::IsConnected() const {
    // The null test short-circuits, so a missing backend reads as false and is not dereferenced.
    return m_backend && m_backend->IsConnected();
}

bool WexelBackend::IsLoggedIn() const {
    return m_backend && m_backend->IsLoggedIn();
}

void WexelBackend::Execute(const std::string& function, const ValueMap& data, SuccessCallback successCallback,
                           FailureCallback failureCallback, float timeout) {
    if (!m_backend) {
        if (failureCallback) {
            // Runs before Execute returns, so the caller's own state must be ready beforehand. The
            // text constant is a string view, which does not convert to a string by itself.
            failureCallback(k_noBackendCode, std::string(k_noBackendText));
        }
        return;
    }
    // With the initial default of 30000, a timeout of 0 or -1 goes out as 30000 and one of 5000
    // stays 5000. The default itself is not checked.
    m_backend->Execute(function, data, std::move(successCallback), std::move(failureCallback),
                       timeout > 0.0f ? timeout : m_defaultTimeout);
}

void WexelBackend::Execute(const std::string& function, SuccessCallback successCallback,
                           FailureCallback failureCallback, float timeout) {
    // NullArg selects the overload with data, which also settles the timeout and the case of no
    // backend.
    Execute(function, NullArg, std::move(successCallback), std::move(failureCallback), timeout);
}

// Log-in and log-out do nothing without a backend: their outcome only ever arrives through the log-in events.

void WexelBackend::LogOut() {
    if (m_backend) {
        m_backend->LogOut();
    }
}

void WexelBackend::LogInWithDeviceId(const std::string& deviceId) {
    if (m_backend) {
        m_backend->LogInWithDeviceId(deviceId);
    }
}

void WexelBackend::LogInWithFacebook(const std::string& accessToken, bool allowSwitch, bool allowConnect) {
    if (m_backend) {
        m_backend->LogInWithFacebook(accessToken, allowSwitch, allowConnect);
    }
}

void WexelBackend::LogInWithGameCenter(const std::string& playerId, const std::string& playerName,
                                       const std::string& publicKeyUrl, const std::string& signature,
                                       std::int64_t timestamp, const std::string& salt, bool allowSwitch,
                                       bool allowConnect) {
    if (m_backend) {
        m_backend->LogInWithGameCenter(playerId, playerName, publicKeyUrl, signature, timestamp, salt, allowSwitch,
                                       allowConnect);
    }
}

void WexelBackend::LogInWithPlayGameServices(const std::string& accessToken, bool allowSwitch, bool allowConnect) {
    if (m_backend) {
        m_backend->LogInWithPlayGameServices(accessToken, allowSwitch, allowConnect);
    }
}

void WexelBackend::LogInWithAppleSignIn(const std::string& authorizationCode, const std::string& clientId,
                                        bool doNotCreateNewPlayer) {
    if (m_backend) {
        m_backend->LogInWithAppleSignIn(authorizationCode, clientId, doNotCreateNewPlayer);
    }
}

void WexelBackend::LogInWithCredentials(const std::string& username, const std::string& password) {
    if (m_backend) {
        m_backend->LogInWithCredentials(username, password);
    }
}

// The data requests answer their callback at once, with nothing or false, while no backend is installed.

void WexelBackend::GetSecurePlayerData(SecurePlayerDataCallback callback) {
    if (m_backend) {
        // The callback is moved only in this branch, so the test in the other one still sees it
        // intact. An empty callback reaches the backend as it is.
        m_backend->GetSecurePlayerData(std::move(callback));
    } else if (callback) {
        callback(std::nullopt);
    }
}

void WexelBackend::GetPlayerData(PlayerDataCallback callback) {
    if (m_backend) {
        m_backend->GetPlayerData(std::move(callback));
    } else if (callback) {
        callback(std::nullopt);
    }
}

void WexelBackend::SetPlayerData(const ValueMap& data, BoolCallback callback) {
    if (m_backend) {
        m_backend->SetPlayerData(data, std::move(callback));
    } else if (callback) {
        callback(false);
    }
}

void WexelBackend::UpdatePlayerData(const ValueMap& upsert, const std::vector<std::string>& remove,
                                    BoolCallback callback) {
    if (m_backend) {
        m_backend->UpdatePlayerData(upsert, remove, std::move(callback));
    } else if (callback) {
        callback(false);
    }
}

void WexelBackend::RegisterForPushNotifications(const std::string& deviceToken, BoolCallback callback) {
    if (m_backend) {
        m_backend->RegisterForPushNotifications(deviceToken, std::move(callback));
    } else if (callback) {
        callback(false);
    }
}

void WexelBackend::UnregisterForPushNotifications(BoolCallback callback) {
    if (m_backend) {
        m_backend->UnregisterForPushNotifications(std::move(callback));
    } else if (callback) {
        callback(false);
    }
}

} // namespace Axle

/*
 * Stands in for a live backend in tests: the state queries give fixed answers and the other
 * overrides here do nothing. No handler is kept and no callback is run, so code under test hears
 * back only through what a derived double adds.
 */
#pragma once

#include "Plugins/WexelBackend/WexelBackend.h"

#include <string>
#include <vector>

namespace Axle {

/// A backend that is logged in and connected and does nothing but answer remote functions, which each test's double
/// answers in its own way.
class LoggedInBackend : public WexelBackend::IBackend {
public:
    // Constant, so LogOut and Disconnect do not change it; a test of a lost session has to
    // override these.
    bool IsLoggedIn() const override { return true; }
    bool IsConnected() const override { return true; }
    std::string UserId() const override { return "tester"; }

    // Handlers are dropped on arrival, which is why the matching removals have nothing to undo.
    void AddLogInSuccess(WexelBackend::LogInSuccessHandler) override {}
    void RemoveLogInSuccess(const WexelBackend::LogInSuccessHandler&) override {}
    void AddLogInFailure(WexelBackend::LogInFailureHandler) override {}
    void RemoveLogInFailure(const WexelBackend::LogInFailureHandler&) override {}
    void AddConnectionStateChanged(Delegate<bool>) override {}
    void RemoveConnectionStateChanged(const Delegate<bool>&) override {}
    void AddUserChanged(Delegate<const std::string&>) override {}
    void RemoveUserChanged(const Delegate<const std::string&>&) override {}
    // Connecting and logging in report neither success nor failure; callers find the session
    // already there by asking IsLoggedIn and IsConnected.
    void Connect() override {}
    void LogInWithDeviceId(const std::string&) override {}
    void LogInWithFacebook(const std::string&, bool, bool) override {}
    void LogInWithGameCenter(const std::string&, const std::string&, const std::string&, const std::string&,
                             std::int64_t, const std::string&, bool, bool) override {}
    void LogInWithAppleSignIn(const std::string&, const std::string&, bool) override {}
    void LogInWithPlayGameServices(const std::string&, bool, bool) override {}
    void LogInWithCredentials(const std::string&, const std::string&) override {}
    void RegisterAccount(const std::string&, const std::string&, const std::string&,
                         WexelBackend::BoolCallback) override {}
    void RegisterForPushNotifications(const std::string&, WexelBackend::BoolCallback) override {}
    void UnregisterForPushNotifications(WexelBackend::BoolCallback) override {}
    // The callback is discarded unanswered, so a caller that waits for player data keeps waiting
    // unless the double overrides this.
    void GetSecurePlayerData(WexelBackend::SecurePlayerDataCallback) override {}
    void GetPlayerData(WexelBackend::PlayerDataCallback) override {}
    void SetPlayerData(const ValueMap&, WexelBackend::BoolCallback) override {}
    void UpdatePlayerData(const ValueMap&, const std::vector<std::string>&, WexelBackend::BoolCallback) override {}
    void LogOut() override {}
    void Disconnect() override {}
    void Reconnect() override {}
};

} // namespace Axle

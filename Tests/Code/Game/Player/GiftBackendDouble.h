#pragma once

#include "Plugins/WexelBackend/WexelBackend.h"

#include <functional>
#include <string>
#include <vector>

namespace Axle {

/// A logged-in backend that writes down each remote function with its payload and answers as the test says:
/// success, failure, or nothing until the test calls the kept callbacks.
class GiftBackendDouble : public WexelBackend::IBackend {
public:
    enum class Answer { Success, Failure, Later };

    struct Call {
        std::string name;
        ValueMap data;
    };
    std::vector<Call> calls;
    Answer answer = Answer::Success;
    /// What a successful call answers.
    ValueMap reply;
    WexelBackend::SuccessCallback pendingSuccess;
    WexelBackend::FailureCallback pendingFailure;

    void Execute(const std::string& name, const ValueMap& data, WexelBackend::SuccessCallback success,
                 WexelBackend::FailureCallback failure, float /*timeout*/) override {
        calls.push_back({name, data});
        if (answer == Answer::Success) {
            success(reply);
        } else if (answer == Answer::Failure) {
            failure(500, "refused");
        } else {
            pendingSuccess = std::move(success);
            pendingFailure = std::move(failure);
        }
    }
    bool IsLoggedIn() const override { return true; }
    bool IsConnected() const override { return true; }
    std::string UserId() const override { return "gift-user"; }

    void AddLogInSuccess(WexelBackend::LogInSuccessHandler) override {}
    void RemoveLogInSuccess(const WexelBackend::LogInSuccessHandler&) override {}
    void AddLogInFailure(WexelBackend::LogInFailureHandler) override {}
    void RemoveLogInFailure(const WexelBackend::LogInFailureHandler&) override {}
    void AddConnectionStateChanged(Delegate<bool>) override {}
    void RemoveConnectionStateChanged(const Delegate<bool>&) override {}
    void AddUserChanged(Delegate<const std::string&>) override {}
    void RemoveUserChanged(const Delegate<const std::string&>&) override {}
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
    void GetSecurePlayerData(WexelBackend::SecurePlayerDataCallback) override {}
    void GetPlayerData(WexelBackend::PlayerDataCallback) override {}
    void SetPlayerData(const ValueMap&, WexelBackend::BoolCallback) override {}
    void UpdatePlayerData(const ValueMap&, const std::vector<std::string>&, WexelBackend::BoolCallback) override {}
    void LogOut() override {}
    void Disconnect() override {}
    void Reconnect() override {}
};

} // namespace Axle

#pragma once

#include "Engine/Base/Event.h"
#include "Engine/Base/Value.h"
#include "Plugins/WexelCore/WexelSingleton.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Axle {

/// The front door to a game server backend: log-in state, player data, push registration and remote functions called
/// by name. It forwards everything to one installed backend. Without one, which is how the game ships, the player is
/// never logged in or connected and every request fails at once through its callback. Main thread only; a backend
/// delivers its callbacks on the main thread.
class WexelBackend : public WexelSingleton<WexelBackend> {
public:
    enum class AuthenticationError : std::int32_t { Unknown = 0, NoResponse = 1, SwitchDisallowed = 2 };

    struct PublicPlayerData {
        std::string UserId;
        std::string DisplayName;
        std::optional<bool> Online;
        std::vector<std::string> Achievements;
    };

    struct SecurePlayerData {
        std::string UserId;
        std::int64_t Currency1 = 0;
        std::int64_t Currency2 = 0;
        std::int64_t Currency3 = 0;
        std::int64_t Currency4 = 0;
        ValueMap Inventory;
        std::vector<std::string> Achievements;
        std::string City;
        std::string Country;
        float Latitude = 0.0f;
        float Longitude = 0.0f;
    };

    using LogInSuccessHandler = Delegate<bool>;
    using LogInFailureHandler = Delegate<AuthenticationError, const PublicPlayerData&, const ValueMap&>;
    using BoolCallback = std::function<void(bool)>;
    /// The answer table of a remote function; none when the server answered nothing.
    using SuccessCallback = std::function<void(const std::optional<ValueMap>&)>;
    /// An error code and its text.
    using FailureCallback = std::function<void(std::int32_t, const std::string&)>;
    using PlayerDataCallback = std::function<void(const std::optional<ValueMap>&)>;
    using SecurePlayerDataCallback = std::function<void(const std::optional<SecurePlayerData>&)>;

    /// A server backend. Answer tables hold texts, bools, numbers as doubles, lists and nested tables, as decoded JSON.
    class IBackend {
    public:
        virtual ~IBackend() = default;
        virtual void AddLogInSuccess(LogInSuccessHandler handler) = 0;
        virtual void RemoveLogInSuccess(const LogInSuccessHandler& handler) = 0;
        virtual void AddLogInFailure(LogInFailureHandler handler) = 0;
        virtual void RemoveLogInFailure(const LogInFailureHandler& handler) = 0;
        virtual void AddConnectionStateChanged(Delegate<bool> handler) = 0;
        virtual void RemoveConnectionStateChanged(const Delegate<bool>& handler) = 0;
        virtual void AddUserChanged(Delegate<const std::string&> handler) = 0;
        virtual void RemoveUserChanged(const Delegate<const std::string&>& handler) = 0;
        virtual void Connect() = 0;
        virtual void LogInWithDeviceId(const std::string& deviceId) = 0;
        virtual void LogInWithFacebook(const std::string& accessToken, bool allowSwitch, bool allowConnect) = 0;
        virtual void LogInWithGameCenter(const std::string& playerId, const std::string& playerName,
                                         const std::string& publicKeyUrl, const std::string& signature,
                                         std::int64_t timestamp, const std::string& salt, bool allowSwitch,
                                         bool allowConnect) = 0;
        virtual void LogInWithAppleSignIn(const std::string& authorizationCode, const std::string& clientId,
                                          bool doNotCreateNewPlayer) = 0;
        virtual void LogInWithPlayGameServices(const std::string& accessToken, bool allowSwitch, bool allowConnect) = 0;
        virtual void LogInWithCredentials(const std::string& username, const std::string& password) = 0;
        virtual void RegisterAccount(const std::string& username, const std::string& password,
                                     const std::string& displayName, BoolCallback callback) = 0;
        virtual void RegisterForPushNotifications(const std::string& deviceToken, BoolCallback callback) = 0;
        virtual void UnregisterForPushNotifications(BoolCallback callback) = 0;
        virtual void GetSecurePlayerData(SecurePlayerDataCallback callback) = 0;
        virtual void GetPlayerData(PlayerDataCallback callback) = 0;
        virtual void SetPlayerData(const ValueMap& data, BoolCallback callback) = 0;
        /// Writes the values of `upsert` and removes the keys of `remove`.
        virtual void UpdatePlayerData(const ValueMap& upsert, const std::vector<std::string>& remove,
                                      BoolCallback callback) = 0;
        /// `timeout` in the backend's own unit.
        virtual void Execute(const std::string& name, const ValueMap& data, SuccessCallback successCallback,
                             FailureCallback failureCallback, float timeout) = 0;
        virtual void LogOut() = 0;
        virtual void Disconnect() = 0;
        virtual void Reconnect() = 0;
        virtual std::string UserId() const = 0;
        virtual bool IsConnected() const = 0;
        virtual bool IsLoggedIn() const = 0;
    };

    /// The error code and text that a request gets while no backend is installed.
    static constexpr std::int32_t k_noBackendCode = -1;
    static constexpr std::string_view k_noBackendText = "No backend is installed";

    /// The payload of the Execute form without data.
    const ValueMap NullArg{};

    /// Raised with whether the user is new.
    Event<bool> ServerLogInSuccess;
    Event<AuthenticationError, const PublicPlayerData&, const ValueMap&> ServerLogInFail;

    /// Installs the backend, which the facade then owns, and hears its log-in outcomes.
    template <std::derived_from<IBackend> T>
    void Init(std::unique_ptr<T> backendImp) {
        Install(std::move(backendImp));
    }

    /// Empty without a backend.
    std::string UserId() const;
    bool IsConnected() const;
    bool IsLoggedIn() const;

    float DefaultTimeout() const { return m_defaultTimeout; }
    void SetDefaultTimeout(float timeout) { m_defaultTimeout = timeout; }

    /// A timeout of 0 or less takes DefaultTimeout. Either callback may be empty.
    void Execute(const std::string& function, const ValueMap& data, SuccessCallback successCallback,
                 FailureCallback failureCallback, float timeout = 0.0f);
    void Execute(const std::string& function, SuccessCallback successCallback, FailureCallback failureCallback,
                 float timeout = 0.0f);

    void LogOut();
    void LogInWithDeviceId(const std::string& deviceId);
    void LogInWithFacebook(const std::string& accessToken, bool allowSwitch, bool allowConnect);
    void LogInWithGameCenter(const std::string& playerId, const std::string& playerName,
                             const std::string& publicKeyUrl, const std::string& signature, std::int64_t timestamp,
                             const std::string& salt, bool allowSwitch, bool allowConnect);
    void LogInWithPlayGameServices(const std::string& accessToken, bool allowSwitch, bool allowConnect);
    void LogInWithAppleSignIn(const std::string& authorizationCode, const std::string& clientId,
                              bool doNotCreateNewPlayer);
    void LogInWithCredentials(const std::string& username, const std::string& password);
    void GetSecurePlayerData(SecurePlayerDataCallback callback);
    void GetPlayerData(PlayerDataCallback callback);
    void SetPlayerData(const ValueMap& data, BoolCallback callback);
    void UpdatePlayerData(const ValueMap& upsert, const std::vector<std::string>& remove, BoolCallback callback);
    void RegisterForPushNotifications(const std::string& deviceToken, BoolCallback callback);
    void UnregisterForPushNotifications(BoolCallback callback);

    IBackend* Backend() const { return m_backend.get(); }

private:
    void Install(std::unique_ptr<IBackend> backend);
    void OnLogInSuccess(bool newUser);
    void OnLogInFailure(AuthenticationError error, const PublicPlayerData& player, const ValueMap& answer);

    std::unique_ptr<IBackend> m_backend;
    /// In the backend's unit; callers that pass nothing get this.
    float m_defaultTimeout = 30000.0f;
};

} // namespace Axle

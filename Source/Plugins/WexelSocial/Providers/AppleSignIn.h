#pragma once

#include "Plugins/WexelSocial/SocialTypes.h"

#include <functional>
#include <string>

namespace Axle {

class AppleSignInSocialConfiguration : public SocialProviderConfiguration {
public:
    AXLE_FIELDS(MiniOSVersionAppleSignIn, AppStoreID, LoadLargeProfilePictures)

    AppleSignInSocialConfiguration() { ProviderName = "AppleSignIn"; }

    /// The lowest iOS version that offers Sign in with Apple.
    float MiniOSVersionAppleSignIn = 15.0f;
    std::string AppStoreID;
    bool LoadLargeProfilePictures = false;
};

class AppleSignInSocialProvider : public SocialProvider {
public:
    static constexpr std::string_view Name = "AppleSignIn";
    AppleSignInSocialProvider();
    std::string GetProviderName() const override { return std::string(Name); }
};

/// What the Sign in with Apple service hands back: a credential check's state, or a login's user.
struct AppleSignInCompletion {
    enum class CredentialState { Revoked = 0, Authorized = 1, NotFound = 2 };

    /// Empty when it succeeded.
    std::string error;
    CredentialState credentialState = CredentialState::NotFound;
    std::string userId;
    std::string identityToken;
    std::string authorizationCode;
};

/// The Sign in with Apple service, as a component on the social facade's object would offer it. No component of
/// this platform offers it, so a re-authentication finds none and answers false.
class IAppleSignInPlugin {
public:
    virtual ~IAppleSignInPlugin() = default;
    virtual void Login(std::function<void(const AppleSignInCompletion&)> completion) = 0;
};

/// Sign in with Apple has no login of its own on this platform: it is reduced to what its completions do, which
/// may arrive on any thread and act on the main thread.
class AppleSignInSocialStrategy : public ISocialStrategy {
public:
    std::string ProviderName() const override { return std::string(AppleSignInSocialProvider::Name); }
    void Initialize() override {}
    void Login() override {}
    bool IsLoggedIn() override { return false; }
    void Logout() override {}

    /// An authorised credential records the user; a revoked or missing one clears the stored id, token and code.
    static void OnCredentialCheckComplete(const AppleSignInCompletion& completion);
    /// Moves values from the older preference keys: the user id to "AppleId", the token into protected storage.
    static void MigrateLegacyPrefs();
};

/// The stored Sign in with Apple values: the id in the engine's preferences, token and code in the device's
/// protected credential storage.
namespace AppleSignInSocialHelper {

inline constexpr std::string_view k_sAppleIdPrefsKey = "AppleId";
inline constexpr std::string_view k_sAppleTokenPrefsKey = "AppleAuthToken";
inline constexpr std::string_view k_sAppleAuthCodePrefsKey = "AppleAuthCode";
inline constexpr std::string_view k_sAppleUserIdPrefsKey = "AppleUserId";
inline constexpr std::string_view k_sAppleIdentityTokenPrefsKey = "AppleIdentityToken";

/// Logs in again when the player's account is associated with Sign in with Apple; false at once otherwise, and
/// when no Sign in with Apple service is on the facade's object.
void TryReauthenticate(bool isAssociated, std::function<void(bool)> callback);
/// Stores and records a login's user, token and code; an error is logged and reported as a failed login. The
/// token and code are never logged.
void OnLoginComplete(const AppleSignInCompletion& completion);

} // namespace AppleSignInSocialHelper

} // namespace Axle

/*
 * Turns the results of Sign in with Apple into stored credentials and a logged-in user on the
 * social facade. A re-authentication looks for a sign-in component on the facade's object, starts
 * its login and passes a success to OnLoginComplete; credential checks come in separately through
 * OnCredentialCheckComplete. Both hand their work to the main thread with a copy of the completion
 * and look up the facade there. The id is kept in the preferences, the token and code in the
 * credential store.
 */
#include "Plugins/WexelSocial/Providers/AppleSignIn.h"

#include "Engine/Base/Names.h"
#include "Engine/Scene/Preferences.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/SceneObject.h"
#include "Platform/GameServices/CredentialStore.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelSocial/SocialHelper.h"
#include "Plugins/WexelSocial/WexelSocial.h"

namespace Axle {

AXLE_REGISTER(AppleSignInSocialConfiguration, SocialProviderConfiguration);

namespace {

const std::string k_name(AppleSignInSocialProvider::Name);
using State = AppleSignInCompletion::CredentialState;
namespace Helper = AppleSignInSocialHelper;

// Null when no facade exists; callers have to test for it.
WexelSocial* Facade() {
    return WexelSingleton<WexelSocial>::Exists() ? WexelSingleton<WexelSocial>::Get().Get() : nullptr;
}

// NotFound leaves the switch for the shared return, so a number outside the enum is also named
// "NotFound". Having no default label lets the compiler warn when a new state is not handled.
std::string_view StateName(State state) {
    switch (state) {
    case State::Revoked: return "Revoked";
    case State::Authorized: return "Authorized";
    case State::NotFound: break;
    }
    return "NotFound";
}

// Searches the components on the facade's object and returns the first that also implements the
// interface. The cast has to be dynamic because the interface does not derive from Component. The
// component stays owned by its object.
IAppleSignInPlugin* Plugin() {
    WexelSocial* social = Facade();
    if (!social) {
        return nullptr;
    }
    for (Component* component : social->Owner().Components()) {
        if (auto* plugin = dynamic_cast<IAppleSignInPlugin*>(component)) {
            return plugin;
        }
    }
    return nullptr;
}

} // namespace

AppleSignInSocialProvider::AppleSignInSocialProvider() {
    Provider = [] { return std::make_unique<AppleSignInSocialStrategy>(); };
    Configuration = SocialHelper::TryLoadSettingsForConfiguration<AppleSignInSocialConfiguration>(k_name);
}

void AppleSignInSocialStrategy::OnCredentialCheckComplete(const AppleSignInCompletion& completion) {
    WexelCore::Log("WexelSocial[Apple] Credential Check Completed, state = " +
                   std::string(StateName(completion.credentialState)));
    // The completion is copied into the task, as the caller's reference may be gone by the time it
    // runs.
    WexelCore::ExecuteOnMainThread([completion] {
        // Only Authorized logs the user in, and it leaves the stored values as they are. Revoked
        // and NotFound both go on to the clearing below.
        if (completion.credentialState == State::Authorized) {
            if (WexelSocial* social = Facade()) {
                social->SetLoggedInUser(k_name, {completion.userId, {}, {}, k_name});
                social->NetworkLoginSuccess(k_name);
            }
            return;
        }
        WexelCore::Log("WexelSocial[Apple] Credentials revoked or non existent");
        // The values are overwritten with empty text, not deleted as in MigrateLegacyPrefs, so
        // code reading them should take an empty value as no stored login.
        Preferences::SetString(Helper::k_sAppleIdPrefsKey, "");
        CredentialStore::Set(Helper::k_sAppleTokenPrefsKey, "");
        CredentialStore::Set(Helper::k_sAppleAuthCodePrefsKey, "");
    });
}

// Each old key is handled on its own, and its value replaces whatever the new key held. An
// "AppleUserId" of "u1" becomes an "AppleId" of "u1" and the old key goes. Once the old keys are
// gone, another call changes nothing.
void AppleSignInSocialStrategy::MigrateLegacyPrefs() {
    if (Preferences::HasKey(Helper::k_sAppleUserIdPrefsKey)) {
        Preferences::SetString(Helper::k_sAppleIdPrefsKey, Preferences::GetString(Helper::k_sAppleUserIdPrefsKey));
        // Deleting comes after copying, so a stop between the two leaves the old value to be moved
        // next time.
        Preferences::DeleteKey(Helper::k_sAppleUserIdPrefsKey);
    }
    if (Preferences::HasKey(Helper::k_sAppleIdentityTokenPrefsKey)) {
        CredentialStore::Set(Helper::k_sAppleTokenPrefsKey,
                             Preferences::GetString(Helper::k_sAppleIdentityTokenPrefsKey));
        Preferences::DeleteKey(Helper::k_sAppleIdentityTokenPrefsKey);
    }
}

void AppleSignInSocialHelper::TryReauthenticate(bool isAssociated, std::function<void(bool)> callback) {
    WexelCore::Log("WexelSocial[Apple] - TryAppleReauthenticate");
    // Serves only the refusals made before this function returns, hence the reference; the login's
    // completion captures a copy.
    const auto answer = [&callback](bool value) {
        if (callback) {
            callback(value);
        }
    };
    if (!isAssociated) {
        WexelCore::LogWarning("WexelSocial[Apple] Could not reauthenticate as user is not logged in with Apple");
        answer(false);
        return;
    }
    IAppleSignInPlugin* plugin = Plugin();
    if (!plugin) {
        WexelCore::LogWarning("WexelSocial[Apple] Could not reauthenticate: Sign in with Apple is not offered here");
        answer(false);
        return;
    }
    WexelCore::Log("AppleUserId is " + Preferences::GetString(k_sAppleUserIdPrefsKey));
    // A failure here is only logged and answered with false; OnLoginComplete is not called, so the
    // facade hears of no failed login. On success nothing makes the callback wait for the
    // main-thread task, so it should not count on the token being stored yet.
    plugin->Login([callback](const AppleSignInCompletion& completion) {
        if (completion.error.empty()) {
            OnLoginComplete(completion);
            if (callback) {
                callback(true);
            }
            return;
        }
        WexelCore::Log("WexelSocial[Apple] Reauthentication failed with error: " + completion.error);
        if (callback) {
            callback(false);
        }
    });
}

void AppleSignInSocialHelper::OnLoginComplete(const AppleSignInCompletion& completion) {
    const std::string bracket = "[" + k_name;
    if (!completion.error.empty()) {
        WexelCore::Log(bracket + "] - WexelSocial[Apple] Login Failed for user. Message = " + completion.error);
    }
    WexelCore::ExecuteOnMainThread([completion, bracket] {
        WexelSocial* social = Facade();
        if (!completion.error.empty()) {
            if (social) {
                social->NetworkLoginFailure(k_name);
            }
            return;
        }
        WexelCore::Log(bracket + "] - Login complete for user " + completion.userId);
        // Storing comes before the facade test, so the credentials are kept even when there is no
        // facade to tell.
        Preferences::SetString(k_sAppleIdPrefsKey, completion.userId);
        CredentialStore::Set(k_sAppleTokenPrefsKey, completion.identityToken);
        CredentialStore::Set(k_sAppleAuthCodePrefsKey, completion.authorizationCode);
        if (!social) {
            return;
        }
        // Token, code and user are all set before the success is announced, so that code reacting
        // to it can read them.
        social->SetAccessToken(k_name, completion.identityToken);
        social->SetAuthCode(k_name, completion.authorizationCode);
        social->SetLoggedInUser(k_name, {completion.userId, {}, {}, k_name});
        social->NetworkLoginSuccess(k_name);
    });
}

} // namespace Axle

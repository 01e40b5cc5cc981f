/*
 * Connects the WexelSocial facade to the platform's game services for sign-in, achievements and
 * leaderboards. Every sign-in attempt ends in OnAuthenticate, which stores the user in the facade
 * and reports success only once a server code has arrived. The achievement and leaderboard
 * strategies copy their settings rows into the facade, and later calls use those records to turn a
 * game's name into the service's id. They register nothing unless the facade already knows the
 * sign-in strategy and the settings. Answers may come later, so the callbacks look up the facade
 * and its records afresh instead of keeping pointers.
 */
#include "Plugins/WexelSocial/Providers/GooglePlayGames.h"

#include "Engine/Scene/Preferences.h"
#include "Engine/Scene/Register.h"
#include "Platform/GameServices/GameServices.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelSocial/SocialHelper.h"
#include "Plugins/WexelSocial/WexelSocial.h"

#include <fmt/format.h>

namespace Axle {

// SocialProviderConfiguration is also the base of DefaultSocialConfiguration, so this registration
// serves more than the game services and must survive if this provider is removed.
AXLE_REGISTER(SocialProviderConfiguration, Asset);
AXLE_REGISTER(SocialSettingsModel, Asset);
AXLE_REGISTER(GooglePlayGamesSocialConfiguration, SocialProviderConfiguration);

namespace {

const std::string k_name(GooglePlayGamesSocialProvider::Name);

// Null stands for a missing facade. Callbacks call this again because the facade may have gone
// between a request and its answer.
WexelSocial* Facade() {
    return WexelSingleton<WexelSocial>::Exists() ? WexelSingleton<WexelSocial>::Get().Get() : nullptr;
}

/// "[GooglePlayGames" and the text, which begins "] - ".
void Bracketed(const std::string& text, bool warning = false) {
    // The caller supplies the closing bracket: "] - Done" becomes "[GooglePlayGames] - Done".
    const std::string line = "[" + k_name + text;
    warning ? WexelCore::LogWarning(line) : WexelCore::Log(line);
}

// The value is 1 once the user is stored, even if no server code follows, and -1 after a failed
// sign-in or a logout.
void SetAuthenticated(int value) {
    // The engine's own preferences, not the SDK's user file: nothing reads it back, and it is no player's data.
    Preferences::SetInt(GooglePlayGamesSocialStrategy::k_authenticatedKey, value);
}

// Null covers both a missing facade and missing settings, so callers need a single test.
const GooglePlayGamesSocialConfiguration* ServiceSettings() {
    WexelSocial* social = Facade();
    return social ? social->GetProviderConfiguration<GooglePlayGamesSocialConfiguration>(k_name) : nullptr;
}

/// Whether the strategies of this service have what they need: its sign-in strategy and its settings.
const GooglePlayGamesSocialConfiguration* UsableSettings() {
    // A non-null result also proves that the facade exists, which is why the Initialize methods
    // below use Facade() without testing it again.
    WexelSocial* social = Facade();
    return social && social->GetStrategy(k_name) ? ServiceSettings() : nullptr;
}

} // namespace

std::vector<GameServices::Scope>
SocialHelper::GetGPGSAuthScope(const std::vector<GooglePlayGamesSocialConfiguration::GPGSAuthScope>& scopes) {
    using Configured = GooglePlayGamesSocialConfiguration::GPGSAuthScope;
    std::vector<GameServices::Scope> converted;
    for (const Configured scope : scopes) {
        // Scopes {1, 1, 0} give Profile, Profile, Email; a stored number outside the enum, such as
        // 7, reaches the default branch and adds nothing.
        switch (scope) {
        case Configured::EMAIL: converted.push_back(GameServices::Scope::Email); break;
        case Configured::PROFILE: converted.push_back(GameServices::Scope::Profile); break;
        case Configured::OPEN_ID: converted.push_back(GameServices::Scope::OpenId); break;
        default:
            WexelCore::LogWarning(fmt::format("GPGS: Unsupported GPGS auth scope: {0}", static_cast<int>(scope)));
            break;
        }
    }
    return converted;
}

GooglePlayGamesSocialProvider::GooglePlayGamesSocialProvider() {
    // Provider is a factory, so each call makes a new strategy. The settings are picked once,
    // here, and stay null when no asset fits.
    Provider = [] { return std::make_unique<GooglePlayGamesSocialStrategy>(); };
    Configuration = SocialHelper::TryLoadSettingsForConfiguration<GooglePlayGamesSocialConfiguration>(k_name);
}

void GooglePlayGamesSocialStrategy::Initialize() {
    // The callback captures this, so the strategy must live until the answer arrives. The name is
    // registered below whatever the answer is: initialized does not mean signed in.
    GameServices::SignInSilently(
        [this](GameServices::SignInStatus status) { OnAuthenticate(status == GameServices::SignInStatus::Success); });
    if (WexelSocial* social = Facade()) {
        social->SetInitializedSocialStrategies({k_name});
    }
}

void GooglePlayGamesSocialStrategy::Login() {
    // A player who is already signed in goes through the silent path again, so OnAuthenticate
    // refreshes the user and asks for a new server code. A failure here is final, with no
    // interactive attempt.
    if (GameServices::IsSignedIn()) {
        GameServices::SignInSilently([this](GameServices::SignInStatus status) {
            OnAuthenticate(status == GameServices::SignInStatus::Success);
        });
        return;
    }
    // A silent failure is not reported, because the interactive answer decides instead. One Login
    // therefore leads to one OnAuthenticate for each answer that settles it, not to a failure
    // followed by a success.
    GameServices::SignInSilently([this](GameServices::SignInStatus status) {
        if (status == GameServices::SignInStatus::Success) {
            OnAuthenticate(true);
            return;
        }
        GameServices::SignInInteractively([this](GameServices::SignInStatus answer) {
            OnAuthenticate(answer == GameServices::SignInStatus::Success);
        });
    });
}

bool GooglePlayGamesSocialStrategy::IsLoggedIn() {
    // This reflects the service's own session, not the user held by the facade; Logout drops only
    // the latter.
    return GameServices::IsSignedIn();
}

void GooglePlayGamesSocialStrategy::Logout() {
    if (WexelSocial* social = Facade()) {
        social->RemoveLoggedInUser(k_name);
    }
    SetAuthenticated(-1);
}

void GooglePlayGamesSocialStrategy::OnAuthenticate(bool success) {
    WexelSocial* social = Facade();
    if (!social) {
        return;
    }
    if (!success) {
        WexelCore::LogWarning("GooglePlayGames: Authentication failed");
        SetAuthenticated(-1);
        social->NetworkLoginFailure(k_name);
        return;
    }
    // The user is stored before the server code is requested, so the facade can already name the
    // player while that request is pending.
    const GameServices::Player player = GameServices::CurrentPlayer();
    social->SetLoggedInUser(k_name, {player.id, player.displayName, player.imageUrl, k_name});
    SetAuthenticated(1);
    const GooglePlayGamesSocialConfiguration* settings = ServiceSettings();
    if (!settings) {
        Bracketed("] - Provider configuration is null, cannot request server side access", true);
        return;
    }
    // The scopes are converted before the call, so the request does not depend on the settings
    // afterwards. The callback writes GrantedScopes and so needs this strategy to be alive when it
    // runs.
    GameServices::RequestServerSideAccess(
        SocialHelper::GetGPGSAuthScope(settings->AuthScopes), [this](std::optional<GameServices::ServerAccess> access) {
            WexelSocial* facade = Facade();
            if (!facade) {
                return;
            }
            if (!access) {
                Bracketed("] - RequestServerSideAccess response is null", true);
                return;
            }
            // Clearing first keeps only the latest answer's scopes. The list is refilled before
            // the code is checked, so it is up to date even when the code is empty.
            GrantedScopes.clear();
            std::string names;
            for (const GameServices::Scope scope : access->grantedScopes) {
                // The cast carries the bare number over, so GPGSAuthScope and the service's enum
                // must number their scopes alike.
                GrantedScopes.push_back(static_cast<GooglePlayGamesSocialConfiguration::GPGSAuthScope>(scope));
                names += (names.empty() ? "" : ", ") + std::string(EnumName(GrantedScopes.back()));
            }
            if (access->authCode.empty()) {
                WexelCore::LogWarning("GooglePlayGames: Authentication succeeded but failed to get auth code");
                facade->NetworkLoginFailure(k_name);
                return;
            }
            // The code is stored before success is announced, so whoever reacts to the success can
            // already read it.
            facade->SetAuthCode(k_name, access->authCode);
            Bracketed("] - Authenticated with scopes: " + names);
            facade->NetworkLoginSuccess(k_name);
        });
}

void GooglePlayGamesAchievementStrategy::Initialize() {
    const GooglePlayGamesSocialConfiguration* settings = UsableSettings();
    if (!settings) {
        return;
    }
    for (const GooglePlayGamesSocialConfiguration::GPGSAchievementConfigStructure& row : settings->Achievements) {
        // Only the id and name come from the row; isIncremental and totalSteps are not copied into
        // the record.
        Facade()->SetAchievement(k_name, {k_name, row.id, row.name, 0.0f, false, {}});
    }
    Facade()->SetInitializedAchievementStrategies({k_name});
}

// The name must be registered first: for an unknown one nothing is sent and the callback is not
// called.
void GooglePlayGamesAchievementStrategy::ReportProgress(const std::string& achievementName, float progress,
                                                        SocialCallback callback) {
    WexelSocial* social = Facade();
    const WexelAchievement* record = social ? social->GetAchievementByName(k_name, achievementName) : nullptr;
    if (!record) {
        return;
    }
    // The service unlocks at 100; lower progress is kept here only.
    const std::string id = record->id;
    // Both paths share this answer. It captures the id by value and finds the record again, since
    // the service may reply after the record has changed. Progress 40 is stored at once and
    // answered with true; progress 100 goes to the service and is stored only if accepted.
    const auto answer = [id, progress, callback](bool accepted) {
        if (WexelSocial* facade = Facade(); facade && accepted) {
            if (WexelAchievement* held = facade->GetAchievementByID(k_name, id)) {
                held->progress = progress;
            }
        }
        if (callback) {
            callback(accepted);
        }
    };
    if (progress >= 100.0f) {
        GameServices::UnlockAchievement(id, answer);
    } else {
        answer(true);
    }
}

void GooglePlayGamesAchievementStrategy::ShowNativeAchievementUI(SocialCallback callback) {
    GameServices::ShowAchievements();
    // True means that the screen was requested; it says nothing about what the player did there.
    if (callback) {
        callback(true);
    }
}

void GooglePlayGamesLeaderboardStrategy::Initialize() {
    const GooglePlayGamesSocialConfiguration* settings = UsableSettings();
    if (!settings) {
        return;
    }
    for (const GooglePlayGamesSocialConfiguration::GPGSLeaderboardConfigStructure& row : settings->Leaderboards) {
        // The scores stay empty until LoadScores fills them; the format is kept because each
        // loaded score takes it from its board.
        WexelLeaderboard board;
        board.provider = k_name;
        board.id = row.id;
        board.name = row.name;
        board.scoreFormat = row.format;
        Facade()->SetLeaderboard(k_name, board);
    }
    Facade()->SetInitializedLeaderboardStrategies({k_name});
}

void GooglePlayGamesLeaderboardStrategy::ReportScore(const std::string& leaderboardName, std::int64_t value,
                                                     SocialCallback callback) {
    WexelSocial* social = Facade();
    const WexelLeaderboard* board = social ? social->GetLeaderboardByName(k_name, leaderboardName) : nullptr;
    // A board without an id is refused like an unknown one, since the id is all that tells the
    // service which board is meant. The callback still gets its answer, false.
    if (leaderboardName.empty() || !board || board->id.empty()) {
        WexelCore::LogError(leaderboardName.empty() ? "Score is null"
                                                    : "No leaderboard found with name " + leaderboardName);
        if (callback) {
            callback(false);
        }
        return;
    }
    // A copy of the id outlives the board pointer, which the callback must not rely on.
    const std::string id = board->id;
    GameServices::SubmitScore(id, value, [id, value, callback](bool accepted) {
        if (!accepted) {
            WexelCore::LogError(fmt::format("Failed to report score {0} to leaderboard {1}", value, id));
        }
        if (callback) {
            callback(accepted);
        }
    });
}

// The start, row count, collection and time scope are ignored: the service receives only the id,
// and all the scores it returns are kept.
void GooglePlayGamesLeaderboardStrategy::LoadScores(const std::string& leaderboardName, WexelLeaderboardStart, int,
                                                    WexelLeaderboardCollection, WexelLeaderboardTimeScope,
                                                    ScoresCallback callback) {
    WexelSocial* social = Facade();
    const WexelLeaderboard* board = social ? social->GetLeaderboardByName(k_name, leaderboardName) : nullptr;
    if (!board) {
        WexelCore::LogError("No leaderboard found with name " + leaderboardName);
        if (callback) {
            callback({});
        }
        return;
    }
    const std::string id = board->id;
    GameServices::LoadScores(id, [id, leaderboardName, callback](bool ok, std::vector<GameServices::Score> scores) {
        // A board that has vanished since the request counts as a failed load. On failure the
        // scores held from an earlier load stay, although the callback gets an empty list.
        WexelLeaderboard* held = Facade() ? Facade()->GetLeaderboardByID(k_name, id) : nullptr;
        if (!ok || !held) {
            WexelCore::LogError("Failed to load scores for leaderboard " + leaderboardName);
            if (callback) {
                callback({});
            }
            return;
        }
        // The new scores replace the old ones, so loading twice makes no duplicates.
        held->scores.clear();
        for (const GameServices::Score& score : scores) {
            WexelScore record;
            record.provider = k_name;
            record.value = score.value;
            record.leaderboardID = id;
            record.rank = score.rank;
            record.userID = score.playerId;
            record.format = held->scoreFormat;
            held->scores.push_back(record);
        }
        if (callback) {
            callback(held->scores);
        }
    });
}

void GooglePlayGamesLeaderboardStrategy::ShowNativeLeaderboardUI(const std::string& leaderboardName,
                                                                 WexelLeaderboardTimeScope, SocialCallback callback) {
    // The name is passed on as the id, without the lookup used by ReportScore and LoadScores. An
    // empty name opens the screen without calling the callback.
    GameServices::ShowLeaderboard(leaderboardName);
    if (!leaderboardName.empty() && callback) {
        callback(true);
    }
}

} // namespace Axle

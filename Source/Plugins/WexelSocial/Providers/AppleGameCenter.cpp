/*
 * Connects the game's social facade to the device's game service for sign-in, achievements and
 * scores. The sign-in strategy puts the settings and, after a successful login, the user on the
 * facade; the achievement strategy then turns the settings' rows into facade records. Reports
 * translate the game's own name into the service's id through those records, send the id, and
 * update the record only after the service has accepted. Service answers arrive in callbacks, so
 * these copy what they need and look up the facade and its records again instead of keeping
 * pointers.
 */
#include "Plugins/WexelSocial/Providers/AppleGameCenter.h"

#include "Engine/Scene/Register.h"
#include "Platform/GameServices/GameServices.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelSocial/SocialHelper.h"
#include "Plugins/WexelSocial/WexelSocial.h"

#include <fmt/format.h>

namespace Axle {

AXLE_REGISTER(AppleGameCenterSocialConfiguration, SocialProviderConfiguration);

namespace {

// It has static storage, so the service callbacks below can use it without capturing it.
const std::string k_name(AppleGameCenterSocialProvider::Name);

// Null when there is no facade, which callers have to test for. The callbacks ask again when they
// run, because a facade that was there when the request started may be gone when the answer comes.
WexelSocial* Facade() {
    return WexelSingleton<WexelSocial>::Exists() ? WexelSingleton<WexelSocial>::Get().Get() : nullptr;
}

/// "[AppleGameCenter" and the text, which begins "] - ".
void Bracketed(const std::string& text, bool warning = false) {
    const std::string line = "[" + k_name + text;
    warning ? WexelCore::LogWarning(line) : WexelCore::Log(line);
}

// A caller that wants no answer may pass an empty callback, so the yes-or-no answers in this file
// go through this test.
void Answer(const SocialCallback& callback, bool value) {
    if (callback) {
        callback(value);
    }
}

} // namespace

// Provider holds a factory, so no strategy exists until it is called, and each call makes a new
// one. The settings, in contrast, are loaded right here.
AppleGameCenterSocialProvider::AppleGameCenterSocialProvider() {
    Provider = [] { return std::make_unique<AppleGameCenterSocialStrategy>(); };
    Configuration = SocialHelper::TryLoadSettingsForConfiguration<AppleGameCenterSocialConfiguration>(k_name);
}

void AppleGameCenterSocialStrategy::Initialize() {
    Bracketed("] - Initialize called");
    if (WexelSocial* social = Facade()) {
        // The settings go onto the facade before the strategy is marked as initialized, so
        // anything that reacts to the mark can already read them.
        social->SetProviderConfiguration(
            k_name, SocialHelper::TryLoadSettingsForConfiguration<AppleGameCenterSocialConfiguration>(k_name));
        social->SetInitializedSocialStrategies({k_name});
    }
}

void AppleGameCenterSocialStrategy::Login() {
    Bracketed("] - Login called");
    // The outcome comes through the callback, not from Login itself. Every status other than
    // Success becomes the same failure text, so the log does not tell the reasons apart.
    GameServices::SignInSilently([this](GameServices::SignInStatus status) {
        OnAuthenticate(status == GameServices::SignInStatus::Success,
                       status == GameServices::SignInStatus::Success ? "" : "the local player is not signed in");
    });
}

bool AppleGameCenterSocialStrategy::IsLoggedIn() {
    Bracketed("] - IsLoggedIn called");
    return false;
}

// Ends a login, whichever way it went, by telling the facade. Without a facade the result is
// dropped, as there is nowhere to record it.
void AppleGameCenterSocialStrategy::OnAuthenticate(bool success, const std::string& error) {
    Bracketed("] - OnAuthenticate called");
    WexelSocial* social = Facade();
    if (!social) {
        return;
    }
    if (success) {
        const GameServices::Player player = GameServices::CurrentPlayer();
        // The user is recorded before the success is announced, so that code reacting to
        // NetworkLoginSuccess finds the user in place.
        social->SetLoggedInUser(k_name, {player.id, player.displayName, {}, k_name});
        social->NetworkLoginSuccess(k_name);
        return;
    }
    WexelCore::LogWarning("AppleGameCenter: " + error);
    social->NetworkLoginFailure(k_name);
}

// Registers one record for each achievement in the settings, starting at progress 0. It needs the
// sign-in strategy and the settings on the facade under this provider's name; without either it
// returns and the achievements are not marked as initialized.
void AppleGameCenterAchievementStrategy::Initialize() {
    Bracketed("] - Initialize called");
    WexelSocial* social = Facade();
    const auto* settings =
        social ? social->GetProviderConfiguration<AppleGameCenterSocialConfiguration>(k_name) : nullptr;
    if (!social || !social->GetStrategy(k_name) || !settings) {
        return;
    }
    // An exception on one row ends the loop and skips the initialized mark; it is logged here and
    // does not reach the caller. Rows handled before it have already been passed to the facade.
    try {
        for (const auto& row : settings->Achievements) {
            social->SetAchievement(k_name, {k_name, row.id, row.name, 0.0f, false, {}});
        }
        social->SetInitializedAchievementStrategies({k_name});
    } catch (const std::exception& error) {
        WexelCore::LogWarning(std::string("AppleGameCenter: ") + error.what());
    }
}

// Sends an achievement to the service under its service id. With a settings row of name "Win" and
// id "a1", a report for "Win" sends "a1"; without the row, "Win" itself is sent. The callback
// hears false at once when nobody is signed in, otherwise whatever the service answers.
void AppleGameCenterAchievementStrategy::ReportProgress(const std::string& achievementName, float progress,
                                                        SocialCallback callback) {
    WexelCore::Log(fmt::format("[{0}] - ReportProgress called with achievementName={1}, progress={2}", k_name,
                               achievementName, progress));
    WexelCore::Log(fmt::format("Report achievement progress for {0} with progress {1}", achievementName, progress));
    if (!GameServices::IsSignedIn()) {
        Bracketed("] - User not authenticated, cannot report achievement progress", true);
        Answer(callback, false);
        return;
    }
    WexelSocial* social = Facade();
    const WexelAchievement* record = social ? social->GetAchievementByName(k_name, achievementName) : nullptr;
    // Without settings the game's own name goes to the service, which knows no such id and refuses it.
    const std::string id = record ? record->id : achievementName;
    // Everything is captured by value because the service may answer after this method has
    // returned. Of the record only its existence is kept, not the pointer; the record is found
    // again by id, and the progress is written only if the service accepted.
    GameServices::UnlockAchievement(id, [id, progress, hasRecord = record != nullptr, callback](bool accepted) {
        if (WexelSocial* facade = Facade(); facade && accepted && hasRecord) {
            if (WexelAchievement* held = facade->GetAchievementByID(k_name, id)) {
                held->progress = progress;
            }
        }
        Answer(callback, accepted);
    });
}

// True means that the player was signed in and the screen was asked for; no outcome is read from
// ShowAchievements.
void AppleGameCenterAchievementStrategy::ShowNativeAchievementUI(SocialCallback callback) {
    Bracketed("] - ShowNativeAchievementUI called");
    WexelCore::Log("Show native achievement UI");
    if (!GameServices::IsSignedIn()) {
        Bracketed("] - User not authenticated", true);
        Answer(callback, false);
        return;
    }
    GameServices::ShowAchievements();
    Answer(callback, true);
}

// Sends a score to the board that the facade knows under this name. The board is checked before
// the sign-in, so a signed-out player reporting to an unknown board gets the warning about the
// board.
void AppleGameCenterLeaderboardStrategy::ReportScore(const std::string& leaderboardName, std::int64_t value,
                                                     SocialCallback callback) {
    WexelSocial* social = Facade();
    const WexelLeaderboard* board = social ? social->GetLeaderboardByName(k_name, leaderboardName) : nullptr;
    // An empty id counts as no board, since the id is all that the service gets to find the board
    // by.
    if (!board || board->id.empty()) {
        Bracketed("] - ReportScore: Leaderboard not found for name " + leaderboardName, true);
        Answer(callback, false);
        return;
    }
    if (!GameServices::IsSignedIn()) {
        Bracketed("] - ReportScore Failed: User not authenticated", true);
        Answer(callback, false);
        return;
    }
    const std::string id = board->id;
    GameServices::SubmitScore(id, value, [id, value, callback](bool accepted) {
        WexelSocial* facade = Facade();
        WexelLeaderboard* held = facade ? facade->GetLeaderboardByID(k_name, id) : nullptr;
        // The local copy is kept only for an accepted score whose board is still on the facade: an
        // accepted 250 adds one entry of value 250. The answer below depends on the service alone,
        // so it can be true even when nothing was kept here.
        if (accepted && held) {
            WexelScore score;
            score.provider = k_name;
            score.leaderboardID = id;
            score.value = value;
            const WexelUser* user = facade->GetLoggedInUser(k_name);
            // The score is kept with an empty user id when the facade has no user recorded for
            // this provider.
            score.userID = user ? user->id : std::string();
            held->scores.push_back(score);
        }
        Answer(callback, accepted);
    });
}

// The start, row count, collection and time scope are unnamed and have no effect: the service is
// asked by board id alone. Sign-in is checked before the board here, the reverse of ReportScore,
// so with both missing the warning is about sign-in.
void AppleGameCenterLeaderboardStrategy::LoadScores(const std::string& leaderboardName, WexelLeaderboardStart, int,
                                                    WexelLeaderboardCollection, WexelLeaderboardTimeScope,
                                                    ScoresCallback callback) {
    WexelSocial* social = Facade();
    const WexelLeaderboard* board = social ? social->GetLeaderboardByName(k_name, leaderboardName) : nullptr;
    // Holding the callback by reference is fine for this helper, which runs only before the method
    // returns. The service callback below takes its own copy.
    const auto empty = [&callback] {
        if (callback) {
            callback({});
        }
    };
    if (!GameServices::IsSignedIn()) {
        Bracketed("] - LoadScores: User not authenticated", true);
        empty();
        return;
    }
    if (!board || board->id.empty()) {
        Bracketed("] - LoadScores: Leaderboard not found for name " + leaderboardName, true);
        empty();
        return;
    }
    const std::string id = board->id;
    GameServices::LoadScores(id, [id, callback](bool, std::vector<GameServices::Score> loaded) {
        WexelSocial* facade = Facade();
        WexelLeaderboard* held = facade ? facade->GetLeaderboardByID(k_name, id) : nullptr;
        std::vector<WexelScore> scores;
        for (const GameServices::Score& entry : loaded) {
            WexelScore score;
            score.provider = k_name;
            score.leaderboardID = id;
            score.value = entry.value;
            score.userID = entry.playerId;
            score.rank = entry.rank;
            scores.push_back(score);
            // The callback's list gets each score either way; this test decides only whether the
            // facade's board gets it too. The other branch is taken when the facade or the board
            // is no longer there once the scores arrive.
            if (held && score.leaderboardID == held->id) {
                held->scores.push_back(score);
            } else {
                Bracketed("] - LoadScores: Skipping score with leaderboardID " + score.leaderboardID +
                          " that does not match requested leaderboard ID " + id);
            }
        }
        if (callback) {
            callback(scores);
        }
    });
}

} // namespace Axle

/*
 * Imitates a social service using only records on the social facade, so no outside service is
 * called and answers are given before a method returns. Initialization fills achievements and
 * boards from the settings, reports change those same records in place, and the native screens are
 * popups listing them. The achievement and board strategies do nothing at initialization until the
 * facade holds both this provider's sign-in strategy and its settings. Reporting a score also
 * needs a recorded user, which Login supplies.
 */
#include "Plugins/WexelSocial/Providers/DefaultSocial.h"

#include "Engine/Base/Names.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/Time.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelSocial/SocialHelper.h"
#include "Plugins/WexelSocial/WexelSocial.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

namespace Axle {

AXLE_REGISTER(DefaultSocialConfiguration, SocialProviderConfiguration);

namespace {

const std::string k_name(DefaultSocialProvider::Name);

// Null when no facade exists; callers have to test for it.
WexelSocial* Facade() {
    return WexelSingleton<WexelSocial>::Exists() ? WexelSingleton<WexelSocial>::Get().Get() : nullptr;
}

void Answer(const SocialCallback& callback, bool value) {
    if (callback) {
        callback(value);
    }
}

/// The mock's settings, when the facade has its sign-in strategy and the settings.
const DefaultSocialConfiguration* UsableSettings() {
    WexelSocial* social = Facade();
    return social && social->GetStrategy(k_name) ? social->GetProviderConfiguration<DefaultSocialConfiguration>(k_name)
                                                 : nullptr;
}

// Empty when the settings are not usable; the popups are still created, with that empty name.
std::string Font() {
    const DefaultSocialConfiguration* settings = UsableSettings();
    return settings ? settings->Font : std::string();
}

std::string DateText(std::chrono::system_clock::time_point date) {
    // Rounding down to whole seconds keeps fractions out of the text: 12:00:05.9 is shown as
    // 12:00:05.
    return fmt::format("{:%Y-%m-%d %H:%M:%S}", std::chrono::floor<std::chrono::seconds>(date));
}

} // namespace

// Provider is a factory, so each call makes a new strategy, while the settings are loaded once for
// this provider object.
DefaultSocialProvider::DefaultSocialProvider() {
    Provider = [] { return std::make_unique<DefaultSocialStrategy>(); };
    Configuration = SocialHelper::TryLoadSettingsForConfiguration<DefaultSocialConfiguration>(k_name);
}

// Marks the strategy as initialized but stores no settings on the facade. The other two strategies
// therefore depend on the settings having been put there under this provider's name.
void DefaultSocialStrategy::Initialize() {
    WexelCore::Log("Initialize");
    if (WexelSocial* social = Facade()) {
        social->SetInitializedSocialStrategies({k_name});
    }
}

// Succeeds whenever there is a facade, with the same fixed user each time. The user is recorded
// before the success is announced, so that code reacting to it finds one.
void DefaultSocialStrategy::Login() {
    if (WexelSocial* social = Facade()) {
        social->SetLoggedInUser(k_name, {"default_user_id", "Default User", {}, k_name});
        social->NetworkLoginSuccess(k_name);
    }
    WexelCore::Log("Login");
}

// Being logged in means that the facade holds a user for this provider; the strategy keeps no
// state of its own.
bool DefaultSocialStrategy::IsLoggedIn() {
    WexelSocial* social = Facade();
    return social && social->GetLoggedInUser(k_name);
}

void DefaultSocialStrategy::Logout() {
    WexelCore::Log("Logout");
}

// Registers one record at progress 0 for each achievement in the settings. Settings without
// achievements still end in the initialized mark, whereas missing settings or a missing sign-in
// strategy do not.
void DefaultAchievementStrategy::Initialize() {
    WexelSocial* social = Facade();
    if (!social || !social->GetStrategy(k_name)) {
        return;
    }
    WexelCore::Log("Initialize achievement strategy");
    const DefaultSocialConfiguration* settings = UsableSettings();
    if (!settings) {
        return;
    }
    for (const auto& row : settings->Achievements) {
        social->SetAchievement(k_name, {k_name, row.id, row.name, 0.0f, false, {}});
    }
    social->SetInitializedAchievementStrategies({k_name});
    WexelCore::Log("Initialize achievement strategy complete");
}

// Changes the facade's own record through the pointer, which is how the popup later shows the new
// progress. The value is stored as given, without limits, and is read as a percentage: 50 is
// logged as "50%". Unlike a score, it needs no logged-in user.
void DefaultAchievementStrategy::ReportProgress(const std::string& achievementName, float progress,
                                                SocialCallback callback) {
    WexelSocial* social = Facade();
    WexelAchievement* record = social ? social->GetAchievementByName(k_name, achievementName) : nullptr;
    if (!record) {
        WexelCore::LogError("Achievement " + achievementName + " not found");
        Answer(callback, false);
        return;
    }
    record->progress = progress;
    record->lastReportedDate = Time::WallClock();
    WexelCore::Log(fmt::format("ReportProgress: {0} - {1}%", achievementName, progress));
    Answer(callback, true);
}

void DefaultAchievementStrategy::ShowNativeAchievementUI(SocialCallback callback) {
    std::string text;
    if (WexelSocial* social = Facade()) {
        // A facade without achievements for this provider yields an empty list and so an empty
        // popup. The list is returned by value, and the loop keeps it alive until it ends. An
        // achievement "Win" with id "a1" at 50 gives the line "Win (a1): 50".
        for (const WexelAchievement& achievement :
             social->GetAchievements(k_name).value_or(std::vector<WexelAchievement>{})) {
            text += fmt::format("{0} ({1}): {2}\n", achievement.name, achievement.id, achievement.progress);
        }
    }
    SocialHelper::CreatePopup("Achievements", text, Font());
    Answer(callback, true);
}

// Gives each board in the settings ten sample scores, so that loading and showing have something
// to work with before any report is made.
void DefaultLeaderboardStrategy::Initialize() {
    WexelSocial* social = Facade();
    const DefaultSocialConfiguration* settings = UsableSettings();
    if (!social || !settings) {
        return;
    }
    // Read once, so all sample scores on all boards carry the same time.
    const auto now = Time::WallClock();
    for (const auto& row : settings->Leaderboards) {
        WexelLeaderboard board;
        board.provider = k_name;
        board.id = row.id;
        board.name = row.name;
        board.scoreFormat = row.format;
        for (int place = 1; place <= 10; ++place) {
            WexelScore score;
            score.provider = k_name;
            score.userID = std::to_string(place);
            // Place 1 gets 1000, place 2 gets 900 and place 10 gets 100, so the samples run from
            // best to worst. The user ids are the places as text, "1" to "10".
            score.value = 1100 - 100 * place;
            score.format = row.format;
            score.date = now;
            board.scores.push_back(score);
        }
        // The board is handed over only after its scores are filled in.
        social->SetLeaderboard(k_name, board);
    }
    social->SetInitializedLeaderboardStrategies({k_name});
}

// Needs a known board first and then a logged-in user with an id; failing either, it logs an error
// and answers false without storing anything.
void DefaultLeaderboardStrategy::ReportScore(const std::string& leaderboardName, std::int64_t value,
                                             SocialCallback callback) {
    WexelSocial* social = Facade();
    WexelLeaderboard* board = social ? social->GetLeaderboardByName(k_name, leaderboardName) : nullptr;
    if (!board) {
        WexelCore::LogError("Leaderboard " + leaderboardName + " not found");
        Answer(callback, false);
        return;
    }
    const WexelUser* user = social->GetLoggedInUser(k_name);
    if (!user || user->id.empty()) {
        WexelCore::LogError("No logged in user found for provider " + k_name);
        Answer(callback, false);
        return;
    }
    WexelScore score;
    score.provider = k_name;
    score.userID = user->id;
    score.value = value;
    score.leaderboardID = board->id;
    score.format = board->scoreFormat;
    score.date = Time::WallClock();
    // Scores stay in the order they were reported, with no sorting: on a fresh board, a 950 lands
    // eleventh, after the sample of 100. Code that needs a ranking has to sort for itself.
    board->scores.push_back(score);
    WexelCore::Log(fmt::format("Report Score: {0} to {1}", value, leaderboardName));
    Answer(callback, true);
}

// Hands over a copy of all the board's scores; the unnamed range and filter parameters have no
// effect. An unknown board gives an empty list, which the callback cannot tell from a board
// without scores.
void DefaultLeaderboardStrategy::LoadScores(const std::string& leaderboardName, WexelLeaderboardStart, int,
                                            WexelLeaderboardCollection, WexelLeaderboardTimeScope,
                                            ScoresCallback callback) {
    WexelCore::Log("Load Scores: " + leaderboardName);
    WexelSocial* social = Facade();
    const WexelLeaderboard* board = social ? social->GetLeaderboardByName(k_name, leaderboardName) : nullptr;
    if (callback) {
        callback(board ? board->scores : std::vector<WexelScore>{});
    }
}

// The board name and time scope are ignored: every board the facade has for this provider is
// listed, each under a heading with its scores in stored order. A score of 1000 by user "1" gives
// a line starting "1000 | 1 | ". Without a facade or boards the popup is empty, and the answer is
// still true.
void DefaultLeaderboardStrategy::ShowNativeLeaderboardUI(const std::string&, WexelLeaderboardTimeScope,
                                                         SocialCallback callback) {
    std::string text;
    if (WexelSocial* social = Facade()) {
        for (const WexelLeaderboard& board :
             social->GetLeaderboards(k_name).value_or(std::vector<WexelLeaderboard>{})) {
            text += std::string(48, '=') + "\n";
            text += fmt::format("[Leaderboard: {0} ({1}) - Format: {2}]\n", board.name, board.id,
                                EnumName(board.scoreFormat));
            text += std::string(48, '-') + "\n";
            text += "value | userID | date\n";
            for (const WexelScore& score : board.scores) {
                text += fmt::format("{0} | {1} | {2}\n", score.value, score.userID, DateText(score.date));
            }
        }
    }
    SocialHelper::CreatePopup("Leaderboards", text, Font());
    WexelCore::Log("Show Native Leaderboard UI");
    Answer(callback, true);
}

} // namespace Axle

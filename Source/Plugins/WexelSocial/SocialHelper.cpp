/*
 * Chooses a provider's settings asset for the running device and translates scores, names and
 * board options between the game, the game services and the engine. Choosing settings takes the
 * platform and build from the first two functions and tries the closest fit first. The name
 * lookups read the facade's records, so they find something only after a strategy has registered
 * them. The remaining conversions depend on their arguments alone, apart from the locale used for
 * whole-number scores.
 */
#include "Plugins/WexelSocial/SocialHelper.h"

#include "Platform/DeviceProfile.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelSocial/WexelSocial.h"

#include <fmt/format.h>

#include <array>

namespace Axle::SocialHelper {

using PlatformType = SocialProviderConfiguration::PlatformType;
using BuildType = SocialProviderConfiguration::BuildType;

// The editor test comes first and so wins over the device tests. A device that matches none of
// them gives Any.
PlatformType GetPlatformType() {
    if (DeviceProfile::IsEditor()) {
        return PlatformType::Editor;
    }
    if (DeviceProfile::IsIPhone()) {
        return PlatformType::iOS;
    }
    return DeviceProfile::IsAndroid() ? PlatformType::Android : PlatformType::Any;
}

BuildType GetBuildType() {
    return BuildType::Release;
}

std::shared_ptr<SocialProviderConfiguration>
PickSettings(const std::vector<std::shared_ptr<SocialProviderConfiguration>>& candidates,
             const std::string& providerName, PlatformType platform, BuildType build) {
    WexelCore::Log(fmt::format("Loading settings for {0} from {1} files", providerName, candidates.size()));
    // On Android with Release the order is Android/Release, Android/Any, Any/Release, Any/Any.
    // When the platform is itself Any, the last two pairs repeat the first two and change nothing.
    const std::array<std::pair<PlatformType, BuildType>, 4> preference{{{platform, build},
                                                                        {platform, BuildType::Any},
                                                                        {PlatformType::Any, build},
                                                                        {PlatformType::Any, BuildType::Any}}};
    // The preference is the outer loop, so a better fit wins wherever it stands in the list:
    // Android/Any beats an Any/Release asset listed before it. Among equal fits the first
    // candidate wins. The pointers must not be null.
    for (const auto& [wantedPlatform, wantedBuild] : preference) {
        for (const std::shared_ptr<SocialProviderConfiguration>& candidate : candidates) {
            if (candidate->ProviderName == providerName && candidate->Platform == wantedPlatform &&
                candidate->BuildConfiguration == wantedBuild) {
                return candidate;
            }
        }
    }
    WexelCore::Log("No matching configuration not found for " + providerName);
    return nullptr;
}

std::int64_t ConvertToGpgsScore(float score, ScoreFormat format) {
    // Formats without a case keep factor 1. For example, 1.5 in TimeMinutes gives 90000, and 2.75
    // in Numeric1Decimals gives 27.5, cut to 27.
    double factor = 1.0;
    switch (format) {
    case ScoreFormat::Numeric1Decimals: factor = 10.0; break;
    case ScoreFormat::Numeric2Decimals: factor = 100.0; break;
    case ScoreFormat::Numeric3Decimals:
    case ScoreFormat::TimeSeconds: factor = 1000.0; break;
    case ScoreFormat::Numeric4Decimals: factor = 10000.0; break;
    case ScoreFormat::TimeMinutes: factor = 60000.0; break;
    case ScoreFormat::Currency0Decimals:
    case ScoreFormat::Currency2Decimals: factor = 1000000.0; break;
    default: break;
    }
    // The product is computed in double to keep more digits than float would; it must fit a 64-bit
    // integer, as the cast does not check.
    return static_cast<std::int64_t>(static_cast<double>(score) * factor);
}

std::int64_t ConvertToGpgsScoreOriginal(std::int64_t score, ScoreFormat format) {
    // Integer division drops the rest: 1234 in Numeric2Decimals gives 12, while 90 in TimeSeconds
    // gives 90000. Currency formats pass through unchanged, unlike in ConvertToGpgsScore.
    switch (format) {
    case ScoreFormat::Numeric1Decimals: return score / 10;
    case ScoreFormat::Numeric2Decimals: return score / 100;
    case ScoreFormat::Numeric3Decimals: return score / 1000;
    case ScoreFormat::Numeric4Decimals: return score / 10000;
    case ScoreFormat::TimeSeconds: return score * 1000;
    case ScoreFormat::TimeMinutes: return score * 60000;
    default: return score;
    }
}

std::optional<std::string> LeaderboardNameToID(const std::string& provider, const std::string& name) {
    WexelSocial* social = WexelSingleton<WexelSocial>::Exists() ? WexelSingleton<WexelSocial>::Get().Get() : nullptr;
    const WexelLeaderboard* board = social ? social->GetLeaderboardByName(provider, name) : nullptr;
    // An empty result means no such board or no facade; a board registered with an empty id still
    // yields a value, the empty string.
    return board ? std::optional<std::string>(board->id) : std::nullopt;
}

std::optional<std::string> AchievementNameToID(const std::string& provider, const std::string& name) {
    WexelSocial* social = WexelSingleton<WexelSocial>::Exists() ? WexelSingleton<WexelSocial>::Get().Get() : nullptr;
    const WexelAchievement* achievement = social ? social->GetAchievementByName(provider, name) : nullptr;
    return achievement ? std::optional<std::string>(achievement->id) : std::nullopt;
}

GpgsLeaderboardStart GetGooglePlayGamesLeaderboardStart(WexelLeaderboardStart start) {
    // Every start other than TopScores counts as centered on the player.
    return start == WexelLeaderboardStart::TopScores ? GpgsLeaderboardStart::TopScores
                                                     : GpgsLeaderboardStart::PlayerCentered;
}

GpgsLeaderboardCollection GetGooglePlayGamesLeaderboardCollection(WexelLeaderboardCollection collection) {
    return collection == WexelLeaderboardCollection::Friends ? GpgsLeaderboardCollection::Social
                                                             : GpgsLeaderboardCollection::Public;
}

GpgsLeaderboardTimeSpan GetGooglePlayGamesLeaderboardTimeSpan(WexelLeaderboardTimeScope timeScope) {
    // The two target enums number their spans differently (Weekly is 2 here, Week is 1 in
    // EngineTimeScope), so a cast between them would pick the wrong span.
    switch (timeScope) {
    case WexelLeaderboardTimeScope::Weekly: return GpgsLeaderboardTimeSpan::Weekly;
    case WexelLeaderboardTimeScope::Daily: return GpgsLeaderboardTimeSpan::Daily;
    default: return GpgsLeaderboardTimeSpan::AllTime;
    }
}

EngineTimeScope GetEngineTimeScope(WexelLeaderboardTimeScope timeScope) {
    switch (timeScope) {
    case WexelLeaderboardTimeScope::Weekly: return EngineTimeScope::Week;
    case WexelLeaderboardTimeScope::Daily: return EngineTimeScope::Today;
    default: return EngineTimeScope::AllTime;
    }
}

std::int64_t GetGPGSScore() {
    return 0;
}

std::string GetFormattedScore(std::int64_t score, ScoreFormat format) {
    // The remainder is padded with zeros to the given digits: 1205 with divisor 100 gives 12 and
    // 5, shown as "12.05"; without padding it would read "12.5".
    const auto decimals = [score](std::int64_t divisor, int digits) {
        return fmt::format("{}.{:0{}}", score / divisor, score % divisor, digits);
    };
    switch (format) {
    case ScoreFormat::Numeric1Decimals: return decimals(10, 1);
    case ScoreFormat::Numeric2Decimals:
    case ScoreFormat::Currency2Decimals: return decimals(100, 2);
    case ScoreFormat::Numeric3Decimals: return decimals(1000, 3);
    case ScoreFormat::Numeric4Decimals: return decimals(10000, 4);
    // Hours, minutes and seconds are not padded: 3725 gives "1.2.5".
    case ScoreFormat::TimeSeconds: return fmt::format("{0}.{1}.{2}", score / 3600, score / 60 % 60, score % 60);
    case ScoreFormat::TimeMilliSeconds:
        return fmt::format("{0}.{1}.{2}.{3}", score / 360000, score / 6000 % 60, score / 100 % 60, score % 100);
    case ScoreFormat::TimeMinutes: return fmt::format("{0}.{1}", score / 60, score % 60);
    // The L option takes digit grouping from the global C++ locale, so the same score can look
    // different when that locale changes.
    case ScoreFormat::Numeric0Decimals: return fmt::format("{:L}", score);
    default: return fmt::format("{}", score);
    }
}

} // namespace Axle::SocialHelper

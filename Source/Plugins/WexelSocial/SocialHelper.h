#pragma once

#include "Engine/Base/Value.h"
#include "Engine/Scene/Routine.h"
#include "Plugins/WexelSocial/SocialTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Axle {
namespace UI {
struct UiBitmap;
}
} // namespace Axle

namespace Axle::SocialHelper {

SocialProviderConfiguration::PlatformType GetPlatformType();
/// Always Release: an asset marked Development is never picked.
SocialProviderConfiguration::BuildType GetBuildType();

/// Among the "WexelSocial" settings assets of the provider, the one that fits this platform and build best:
/// platform and build, then platform, then build, then neither. Null when none fits.
std::shared_ptr<SocialProviderConfiguration>
PickSettings(const std::vector<std::shared_ptr<SocialProviderConfiguration>>& candidates,
             const std::string& providerName, SocialProviderConfiguration::PlatformType platform,
             SocialProviderConfiguration::BuildType build);

template <class T>
std::shared_ptr<T> TryLoadSettingsForConfiguration(const std::string& providerName) {
    std::vector<std::shared_ptr<SocialProviderConfiguration>> candidates;
    for (std::shared_ptr<T>& asset : Resources::LoadAll<T>("WexelSocial")) {
        candidates.push_back(std::move(asset));
    }
    return std::dynamic_pointer_cast<T>(PickSettings(candidates, providerName, GetPlatformType(), GetBuildType()));
}

// The game services' own values for the start, the collection and the time span of a board, and the engine's time
// scope.
enum class GpgsLeaderboardStart { TopScores = 1, PlayerCentered = 2 };
enum class GpgsLeaderboardCollection { Public = 1, Social = 2 };
enum class GpgsLeaderboardTimeSpan { Daily = 1, Weekly = 2, AllTime = 3 };
enum class EngineTimeScope { Today = 0, Week = 1, AllTime = 2 };

/// The id of the provider's board or achievement registered under that name; nothing when there is none.
std::optional<std::string> LeaderboardNameToID(const std::string& provider, const std::string& name);
std::optional<std::string> AchievementNameToID(const std::string& provider, const std::string& name);
GpgsLeaderboardStart GetGooglePlayGamesLeaderboardStart(WexelLeaderboardStart start);
GpgsLeaderboardCollection GetGooglePlayGamesLeaderboardCollection(WexelLeaderboardCollection collection);
GpgsLeaderboardTimeSpan GetGooglePlayGamesLeaderboardTimeSpan(WexelLeaderboardTimeScope timeScope);
EngineTimeScope GetEngineTimeScope(WexelLeaderboardTimeScope timeScope);
/// Always 0.
std::int64_t GetGPGSScore();

/// The service's score of a game score: multiplied by its format's factor and cut toward zero.
std::int64_t ConvertToGpgsScore(float score, ScoreFormat format);
/// The older rule: decimals divided away, seconds and minutes made milliseconds.
std::int64_t ConvertToGpgsScoreOriginal(std::int64_t score, ScoreFormat format);
/// The display text of a score in its format; defined for scores of 0 and more.
std::string GetFormattedScore(std::int64_t score, ScoreFormat format);

/// The player's own user: on Android the game services' one, on an iPhone the Sign in with Apple one or else the
/// Game Center one; null elsewhere and while nobody is signed in.
const WexelUser* GetPlayerUser();
/// Downloads the user's picture on the facade's object; nothing when the user has no picture address. Failures
/// are logged and not reported.
void RequestUserPicture(const WexelUser* user, std::function<void(std::shared_ptr<UI::UiBitmap>)> callback);
Routine RequestPicture(std::string imageURL, std::function<void(std::shared_ptr<UI::UiBitmap>)> callback);

/// Shows the message in a plain scrolling popup above everything, closed by its "x" button. The title is not
/// shown; the font is a font's content name.
void CreatePopup(const std::string& title, const std::string& message, const std::string& font);

} // namespace Axle::SocialHelper

namespace Axle::SocialBackendHelper {

/// Whether the backend's token describes an account associated with the provider: "tokenType" is "associate" and
/// "socialTypes" lists the provider's backend name.
bool CheckAssociation(const ValueMap* tokenProperties, const std::string& provider);

} // namespace Axle::SocialBackendHelper

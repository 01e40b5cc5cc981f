#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

/// The device's game services: sign-in, achievements and leaderboards. This platform's stand-in signs in a local
/// player, keeps unlocked achievements and each board's scores in "Services/gameservices.json" across restarts,
/// answers on a later frame, and shows its achievement and leaderboard sheets with the plain titles of the content
/// document "GameServicesCatalogue". The setting "gameservices.answer" makes it fail or never answer. Each call is
/// logged to "Services/gameservices.jsonl", never a server code. Main thread only.
namespace Axle::GameServices {

enum class SignInStatus { Success = 0, InternalError = 1, Canceled = 2 };
enum class Scope { Email = 0, Profile = 1, OpenId = 2 };

struct Player {
    std::string id;
    std::string displayName;
    std::string imageUrl;
};

/// What a server-side access request grants.
struct ServerAccess {
    std::string authCode;
    std::vector<Scope> grantedScopes;
};

struct Score {
    std::string playerId;
    std::int64_t value = 0;
    std::int64_t rank = 0;
};

/// A sheet the services show above the game; any dismiss closes it.
struct Sheet {
    std::string title;
    std::vector<std::string> lines;
    std::string note;
    /// The icon shown before each line: a name of the icon font.
    std::string icon;
};

/// Signs in the player who signed in before, or the local player on a first launch.
void SignInSilently(std::function<void(SignInStatus)> done);
/// Asks the player; the local service always lets them in unless told to fail.
void SignInInteractively(std::function<void(SignInStatus)> done);
bool IsSignedIn();
/// The signed-in player; empty fields while nobody is.
Player CurrentPlayer();
/// Nothing when signed out; otherwise a fresh, non-empty server code.
void RequestServerSideAccess(const std::vector<Scope>& scopes, std::function<void(std::optional<ServerAccess>)> done);

void UnlockAchievement(const std::string& id, std::function<void(bool)> done);
/// The ids unlocked so far, in the order they were unlocked.
std::vector<std::string> UnlockedAchievements();
/// Keeps the player's lowest score on the board: boards here are times.
void SubmitScore(const std::string& boardId, std::int64_t value, std::function<void(bool)> done);
void LoadScores(const std::string& boardId, std::function<void(bool, std::vector<Score>)> done);

void ShowAchievements();
/// An empty id shows every board.
void ShowLeaderboard(const std::string& boardId);

/// Answers what waits; called once a frame by whoever uses the service.
void Update();
std::optional<Sheet> CurrentSheet();
void DismissSheet();

} // namespace Axle::GameServices

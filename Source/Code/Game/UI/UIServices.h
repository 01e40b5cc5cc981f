#pragma once

#include "Engine/Base/Bytes.h"
#include "Engine/Base/Colour.h"
#include "Engine/Base/Maths.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Axle {

class ReplayDescription;
class StageInfo;

/// Where the screens meet the game object and the race. Each owner hands in its side when it starts and takes it
/// back with null when it ends; until then the screens get the neutral answers named below: no level, no race, and
/// a pause that only stops the clock.
namespace UIServices {

/// What the menus need of the game object.
class IGame {
public:
    virtual ~IGame() = default;
    /// Stops the game behind a screen or a popup; the audio goes to the menu mix.
    virtual void Pause() = 0;
    virtual void Unpause() = 0;
    /// The race camera and its shadow, off behind screens that cover the race.
    virtual void SetGameRendering(bool enabled) = 0;
    /// A beta build shows its notice once.
    virtual bool IsBeta() const = 0;
    virtual void PlayButtonClick() = 0;
    /// While a rewarded advert plays every sound is muted; a screen switch ends that.
    virtual bool IsSoundMuted() const = 0;
    virtual void UnmuteSound() = 0;
};

/// One run as the HUD and the results see it: the loaded level, the player's truck and the ghost's.
class IRace {
public:
    virtual ~IRace() = default;
    /// Places both trucks on the start line before the HUD shows.
    virtual void SetupRace() = 0;
    /// The first pedal press: the clock starts and saves are held until the run ends.
    virtual void StartRace() = 0;
    /// Back to the start line for another run.
    virtual void Reset() = 0;
    /// Leaves the race for the garage.
    virtual void OnQuit() = 0;
    /// Ends the run for the level: the ghost recording stops and held saves go out. Safe to call twice.
    virtual void FinishRace() = 0;

    virtual bool HasRaceStarted() const = 0;
    virtual bool PlayerHasFinished() const = 0;
    /// Seconds since the start.
    virtual float RaceTime() const = 0;
    /// Metres from the start to the finish line.
    virtual float LevelDistance() const = 0;
    /// Metres to the next paid checkpoint; the int maximum when none is armed.
    virtual std::int32_t CheckpointRewardDistance() const = 0;
    /// The stage being raced; null when the level has none.
    virtual StageInfo* Stage() const = 0;
    /// The ghost raced against; null without one.
    virtual ReplayDescription* OpponentReplay() const = 0;
    /// The truck model that the ghost's recording names; empty without a ghost.
    virtual std::string OpponentTruckModel() const { return {}; }
    /// The player's run as a ghost, for the replay store and the upload.
    virtual Bytes PlayerGhostData() const = 0;

    /// The player's truck: fuel over the tank, 0..1.
    virtual float FuelLevel() const = 0;
    virtual bool IsPlayerDead() const = 0;
    /// Metres along the course.
    virtual float CourseDistance() const = 0;
    /// The two pedals, written every frame the HUD reads input.
    virtual void SetPedals(bool brake, bool gas) = 0;
    /// The ghost truck's body on screen, 0..1 from the bottom left; nothing without a ghost or a camera.
    virtual std::optional<Vec2> OpponentViewportPosition() const = 0;
};

/// The outside services as the menus use them: the browser, the game services, consent, analytics, adverts and
/// achievements. Each answer here is the neutral one, so an owner overrides only what it has.
class IServices {
public:
    virtual ~IServices() = default;
    virtual void OpenUrl(const std::string& /*url*/) {}

    virtual bool IsSocialLoggedIn(const std::string& /*provider*/) const { return false; }
    virtual void SocialLogin(const std::string& /*provider*/) {}
    virtual void ShowAchievements(const std::string& /*provider*/) {}
    /// Milliseconds for a time board.
    virtual void ReportScore(const std::string& /*leaderboard*/, std::int64_t /*score*/) {}

    virtual bool MustHaveCcpa() const { return false; }
    virtual void EnableCCPA(bool /*doNotSell*/) {}

    virtual void AcceptTermsOfService(bool /*termsClicked*/, bool /*privacyClicked*/, bool /*fromAgeGate*/) {}
    /// Why the run ended (a Player::CauseOfDeath), and what the leaderboard gave.
    virtual void RaceFinished(int /*cause*/, bool /*gotLeaderboard*/, int /*friends*/, bool /*top*/) {}
    virtual void NewTimeRecord(float /*seconds*/) {}
    virtual void NewDistanceRecord(float /*metres*/) {}
    virtual void TrackComplete(const std::string& /*stage*/) {}
    virtual void TrackFirstCompletion(const std::string& /*stage*/) {}
    virtual void LevelCompleteAchievement() {}
    virtual int NumPurchases() const { return 0; }

    virtual void ShowBannerAd() {}
    virtual void HideBannerAd() {}
    /// True when an interstitial after the race was asked to show.
    virtual bool ShowAfterRaceAd() { return false; }
    virtual bool IsInterstitialAvailable() const { return false; }
    virtual bool ShouldShowInterstitials() const { return false; }
    virtual void ShowSupportConversation() {}
};

IGame* Game();
void SetGame(IGame* game);
/// Never null: the neutral services until an owner hands in its own.
IServices& Services();
void SetServices(IServices* services);
/// Null while no level is loaded. A race handed in wins over the source.
IRace* Race();
void SetRace(IRace* race);
/// Asked for the race when none is handed in: the loaded level, once the screens link it.
void SetRaceSource(std::function<IRace*()> source);

// The neutral answers for callers without an owner.

/// Without a game object: the clock stops and starts.
void Pause();
void Unpause();
void SetGameRendering(bool enabled);
bool IsBeta();
void PlayButtonClick();

} // namespace UIServices
} // namespace Axle

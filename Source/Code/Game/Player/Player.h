#pragma once

#include "Engine/Base/Colour.h"
#include "Engine/Base/DateTime.h"
#include "Engine/Base/Value.h"
#include "Engine/Scene/Component.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Axle {

class IPlayerGifts;
class PlayerComponent;
class PlayerLevel;
class RecordingManager;
class Truck;

/// The person playing: the loaded truck and the garage's, a few saved flags, the cool-down after an upgrade paid for
/// by an advert, the A/B cohorts, run flags, and the backend heartbeat. Its parts (level, gifts, recording) are
/// components on the same object. Player.cpp holds trucks and flags, PlayerServer.cpp the cool-down, the heartbeat
/// and replay downloads.
class Player : public Component {
public:
    AXLE_FIELDS(m_stampsRequiredToUnlockVIP, m_friendsLeaderboard, m_lockTimeMinutes)

    static constexpr std::string_view k_firstTimeUserKey = "FirstTimeUser";
    static constexpr std::int32_t k_defaultFirstTimeUserValue = 0;
    static constexpr std::int32_t k_NotFirstTimeUserValue = 1;
    static constexpr std::int32_t k_defaultLockTimeMinutes = 30;
    static constexpr std::string_view k_serverHeartbeatKey = "Heartbeat";
    static constexpr std::string_view k_hasSeenInviteReminderKey = "HasSeenInviteFriendsReminder";
    static constexpr std::string_view k_vipLeaderboardAccessKey = "VIPLeaderboardAccess";
    static constexpr std::int32_t k_defaultVIPLeaderboardAccessValue = 0;
    static constexpr std::int32_t k_hasVIPLeaderboardAccess = 1;
    static constexpr std::int32_t k_defaultStampsRequiredToUnlockVIP = 60;
    static constexpr std::string_view k_vipRacesRequiredKey = "VipStampsRequired";
    static constexpr std::string_view k_cooldownTimeKey = "W2EUpgradeCooldownTime";
    static constexpr std::string_view k_lastLoadedTruckKey = "LastLoadedTruck";

    /// Why a run ended. Every cause has its own value, so that receivers can tell them apart.
    enum class CauseOfDeath { None = 0, Mascot = 1, NoFuel = 2, Fell = 3, Restart = 4, Exploded = 5, VIPSelect = 6 };

    Player();
    ~Player() override;

    /// Loads the truck as the player's, reusing the one truck object. A negative prestige level takes the
    /// requested type's last loaded one.
    void LoadTruck(const std::string& truckName, int prestigeLevel);
    void LoadLastLoadedTruck();
    std::string LastLoadedTruck() const;
    void SetLastLoadedTruck(const std::string& truckName);

    bool IsFirstTimeUser() const;
    /// Whether the first-run sign-in offer has been seen: the cloud-marked flag "FacebookTutorialShown" holds 1.
    static bool HasSeenFirstRunTutorial();
    void SetIsFirstTimeUser(bool firstTime);
    bool HasSeenInviteFriendsReminder() const;
    void SetHasSeenInviteFriendsReminder(bool seen);
    bool HasVIPLeaderboardAccess() const;
    void SetHasVIPLeaderboardAccess(bool access);

    /// The end of the watch-to-earn upgrade cool-down, UTC; none when no cool-down runs. A damaged saved value is
    /// logged and replaced by a fresh cool-down, whose end is the answer.
    std::optional<DateTime> W2UpgradeCooldownTime();
    /// None stops the cool-down.
    void SetW2UpgradeCooldownTime(std::optional<DateTime> end);
    /// Starts a cool-down of the lock minutes from now and uploads its end.
    void ResetW2UpgradeCooldownTime();
    static void StopW2UpgradeCooldownNow();

    /// Asks the backend for the gift timer, the cool-down and the elite season end; the callback, which may be
    /// empty, hears whether the backend answered.
    void PerformHeartbeat(std::function<void(bool)> callback = {});
    /// Whether any truck has a prestige level or a part above level 1.
    bool HasUpgradedATruck() const;
    /// The menus' first colour, the same for every truck.
    static Colour GetTruckUIColour(const std::string& truckType);
    /// The loaded truck's coins, or the argument when no truck is loaded.
    std::string GetCurrencyTypeForTruck(const std::string& currency) const;
    void InviteFriends(const std::string& context);
    /// Downloads a replay and plays it as the player's run.
    Routine RetrieveReplay(std::string replayUrl);
    void ApplyLatestABTestData();

    /// Null when the object has no such part.
    PlayerLevel* GetPlayerLevel() const;
    IPlayerGifts* GiftManager() const;
    Axle::RecordingManager* GetRecordingManager() const;
    /// Null until the first load.
    Truck* GetTruck() const { return m_truck.get(); }
    Truck* SelectedTruck() const { return m_selectedTruck; }
    /// The garage's truck; the player keeps it alive while selected.
    void SetSelectedTruck(std::shared_ptr<Truck> truck);

    bool IsUnlimitedFuel() const { return m_unlimitedFuel; }
    void SetIsUnlimitedFuel(bool unlimited) { m_unlimitedFuel = unlimited; }
    bool IsUnlimitedTime() const { return m_unlimitedTime; }
    void SetIsUnlimitedTime(bool unlimited) { m_unlimitedTime = unlimited; }
    bool IsWatchingVIPReplay() const { return m_watchingVIPReplay; }
    void SetIsWatchingVIPReplay(bool watching) { m_watchingVIPReplay = watching; }
    bool IsFriendsOnlyLeaderboard() const { return m_friendsLeaderboard; }
    std::int32_t NumFriends() const { return m_numFriends; }
    void SetNumFriends(std::int32_t count) { m_numFriends = count; }
    const std::string& PlayerCohort() const { return m_playerCohort; }
    const std::string& PlayerCohort2() const { return m_playerCohort2; }
    const std::string& PlayerCohort3() const { return m_playerCohort3; }
    std::int32_t StampsRequiredToUnlockVIP() const { return m_stampsRequiredToUnlockVIP; }
    std::int32_t LockTimeMinutes() const { return m_lockTimeMinutes; }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void DrawPlayerSection();
    void DrawUpgradesSection();
    static std::int32_t SavedInt(std::string_view key, std::int32_t fallback);
    static void SaveInt(std::string_view key, std::int32_t value);
    Routine UploadCooldownTime(std::function<void(bool)> callback);
    Routine Heartbeat(std::function<void(bool)> callback);
    void ApplyHeartbeatAnswer(const ValueMap& response);

    std::int32_t m_stampsRequiredToUnlockVIP = k_defaultStampsRequiredToUnlockVIP;
    Ref<PlayerLevel> m_playerLevel;
    std::unique_ptr<Truck> m_truck;
    Truck* m_selectedTruck = nullptr;
    std::shared_ptr<Truck> m_garageTruck;
    /// The part that keeps the timed gifts; empty when the object has none.
    Ref<PlayerComponent> m_giftManager;
    bool m_unlimitedFuel = false;
    bool m_unlimitedTime = false;
    bool m_friendsLeaderboard = true;
    std::string m_playerCohort;
    std::string m_playerCohort2;
    std::string m_playerCohort3;
    std::int32_t m_numFriends = 0;
    std::int32_t m_lockTimeMinutes = k_defaultLockTimeMinutes;
    Ref<Axle::RecordingManager> m_recordingManager;
    bool m_watchingVIPReplay = false;
};

} // namespace Axle

/*
 * Holds the player's trucks, saved flags and remote settings, and links the player to its parts on
 * the same object. OnCreate finds the parts and has the level and the gifts load their saved
 * values. The selected truck is a plain pointer to either the player's own reused truck or one
 * lent by the garage, so each change of owner must also set that pointer. Flags are not cached:
 * each question reads the prefs again.
 */
#include "Code/Game/Player/Player.h"

#include "Code/Game/Level/StageServiceSeams.h"
#include "Code/Game/Player/IPlayerGifts.h"
#include "Code/Game/Player/PlayerLevel.h"
#include "Code/Game/Player/PlayerServices.h"
#include "Code/Game/Player/RecordingManager.h"
#include "Code/Game/Truck/Dealer.h"
#include "Code/Game/Truck/Truck.h"
#include "Code/Game/Truck/TruckServices.h"
#include "Code/Game/Truck/Upgrades/UpgradeLibrary.h"
#include "Engine/Scene/Register.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"

namespace Axle {

AXLE_REGISTER(Player, Component);

// Defined here and not in the header, because the header only declares Truck, and destroying the
// unique_ptr to it needs the full type.
Player::Player() = default;
Player::~Player() = default;

void Player::OnCreate() {
    StageServiceSeams::InstallPlayer(*this);
    m_playerLevel = Owner().Find<PlayerLevel>();
    for (const Ref<PlayerComponent>& part : Owner().FindAll<PlayerComponent>()) {
        // The gifts are found by their interface, so the player does not depend on the concrete
        // class. The first match is kept as a PlayerComponent, which also offers LoadFromPrefs;
        // GiftManager() casts it back.
        if (dynamic_cast<IPlayerGifts*>(part.Get())) {
            m_giftManager = part;
            break;
        }
    }
    m_recordingManager = Owner().Find<Axle::RecordingManager>();
    // The recording part keeps nothing, so only the level and the gifts load.
    if (m_playerLevel) {
        m_playerLevel->LoadFromPrefs();
    }
    if (m_giftManager) {
        m_giftManager->LoadFromPrefs();
    }
}

std::int32_t Player::SavedInt(std::string_view key, std::int32_t fallback) {
    // The last argument marks the value for the cloud copy, the same in SaveInt, so that a key is
    // read and written alike.
    return WexelPlayerPrefs::GetInt(std::string(key), fallback, true);
}

void Player::SaveInt(std::string_view key, std::int32_t value) {
    WexelPlayerPrefs::SetInt(std::string(key), value, true);
}

// A level of 0 or more is used as given; a negative one is looked up under the truck's name, and 0
// serves when that type has none saved.
void Player::LoadTruck(const std::string& truckName, int prestigeLevel) {
    if (!m_truck) {
        m_truck = std::make_unique<Truck>(truckName, -1);
    }
    if (prestigeLevel < 0) {
        // The requested type's own, not that of whatever the reused object held before.
        prestigeLevel = WexelPlayerPrefs::GetInt(truckName + std::string(Truck::k_lastLoadedPrestigeSuffix), 0, true);
    }
    // The level is set before the customisation loads, because that step reads it back from the
    // truck.
    m_truck->SetSelectedPrestigeLevel(prestigeLevel);
    m_truck->LoadController(truckName, true);
    m_truck->LoadCustomisation(truckName, m_truck->SelectedPrestigeLevel());
    SetLastLoadedTruck(truckName);
    // Loading ends the garage's choice. The selected pointer may still aim at the truck released
    // here, so it is set again at once.
    m_garageTruck.reset();
    m_selectedTruck = m_truck.get();
}

void Player::LoadLastLoadedTruck() {
    LoadTruck(LastLoadedTruck(), -1);
}

std::string Player::LastLoadedTruck() const {
    // With nothing saved, this names the default truck type, so LoadLastLoadedTruck works on a
    // first run.
    return WexelPlayerPrefs::GetString(std::string(k_lastLoadedTruckKey), std::string(Truck::k_defaultTruckType), true);
}

void Player::SetLastLoadedTruck(const std::string& truckName) {
    WexelPlayerPrefs::SetString(std::string(k_lastLoadedTruckKey), truckName, true);
}

void Player::SetSelectedTruck(std::shared_ptr<Truck> truck) {
    m_garageTruck = std::move(truck);
    // The old garage truck may be gone after the move, so the pointer is taken anew. A null
    // argument selects the player's own truck again, or nothing if none was loaded.
    m_selectedTruck = m_garageTruck ? m_garageTruck.get() : m_truck.get();
}

bool Player::IsFirstTimeUser() const {
    // A missing key reads as 0, which means first time; any other saved number means a returning
    // player.
    return SavedInt(k_firstTimeUserKey, k_defaultFirstTimeUserValue) == k_defaultFirstTimeUserValue;
}

bool Player::HasSeenFirstRunTutorial() {
    return WexelPlayerPrefs::GetInt("FacebookTutorialShown", 0, true) == 1;
}

void Player::SetIsFirstTimeUser(bool firstTime) {
    SaveInt(k_firstTimeUserKey, firstTime ? k_defaultFirstTimeUserValue : k_NotFirstTimeUserValue);
}

bool Player::HasSeenInviteFriendsReminder() const {
    return SavedInt(k_hasSeenInviteReminderKey, 0) == 1;
}

void Player::SetHasSeenInviteFriendsReminder(bool seen) {
    SaveInt(k_hasSeenInviteReminderKey, seen ? 1 : 0);
}

bool Player::HasVIPLeaderboardAccess() const {
    // Only a saved 1 grants access; a missing key reads as 0 and does not.
    return SavedInt(k_vipLeaderboardAccessKey, k_defaultVIPLeaderboardAccessValue) == k_hasVIPLeaderboardAccess;
}

void Player::SetHasVIPLeaderboardAccess(bool access) {
    SaveInt(k_vipLeaderboardAccessKey, access ? k_hasVIPLeaderboardAccess : k_defaultVIPLeaderboardAccessValue);
}

// Goes through the dealer's items and stops at the first truck that counts. Without a dealer there
// is nothing to go through, so false can also mean that the dealer is not there yet.
bool Player::HasUpgradedATruck() const {
    const Ref<Dealer> dealer = TruckServices::TheDealer();
    if (!dealer) {
        return false;
    }
    for (const DealerItem& item : dealer->Items()) {
        // Every truck has a row for prestige level 0, so only a level above it counts.
        if (UpgradeLibrary::GetPrestigeLevel(item.Name()) > 0 || Truck::HasBeenUpgraded(item.Name())) {
            return true;
        }
    }
    return false;
}

Colour Player::GetTruckUIColour(const std::string& /*truckType*/) {
    return PlayerServices::MenuColour();
}

std::string Player::GetCurrencyTypeForTruck(const std::string& currency) const {
    return m_truck ? m_truck->CurrencyName() : currency;
}

void Player::InviteFriends(const std::string& /*context*/) {}

PlayerLevel* Player::GetPlayerLevel() const {
    return m_playerLevel.Get();
}

RecordingManager* Player::GetRecordingManager() const {
    return m_recordingManager.Get();
}

IPlayerGifts* Player::GiftManager() const {
    // Casting a null pointer gives null, so an object without a gift part needs no check of its
    // own here.
    return dynamic_cast<IPlayerGifts*>(m_giftManager.Get());
}

void Player::ApplyLatestABTestData() {
    WexelCore::Log("Game: applying latest AB test data");
    const PlayerServices::IRemoteValues* remote = PlayerServices::RemoteValues();
    // Without remote values the cohorts are emptied and the lock time returns to 30 minutes, so
    // nothing from an earlier answer stays in these four fields.
    if (remote) {
        m_playerCohort = remote->GetString("PlayerCohort", "");
        m_playerCohort2 = remote->GetString("PlayerCohort2", "");
        m_playerCohort3 = remote->GetString("PlayerCohort3", "");
        m_lockTimeMinutes = remote->GetInt("W2EUpgradeCoolDownTimeMinutes", k_defaultLockTimeMinutes);
    } else {
        m_playerCohort.clear();
        m_playerCohort2.clear();
        m_playerCohort3.clear();
        m_lockTimeMinutes = k_defaultLockTimeMinutes;
    }
    // The gifts are told in both cases, since they fetch their multiplier themselves.
    if (IPlayerGifts* gifts = GiftManager()) {
        gifts->ApplyLatestABTestData();
    }
    if (remote) {
        // The fallback is the present value, not the constant: if an earlier answer set 40 and the
        // key is now missing, 40 stays. Without remote values the number is likewise left alone.
        m_stampsRequiredToUnlockVIP = remote->GetInt(std::string(k_vipRacesRequiredKey), m_stampsRequiredToUnlockVIP);
    }
}

} // namespace Axle

/*
 * Runs the profile's exchange with the backend as a small state machine: OnUpdate starts the first
 * load from Init, the backend's answers arrive in callbacks, and each answer or error leads back
 * to Idle, where postponed work is picked up. A loaded profile, unless the server forces it, and a
 * save refused with "sync" both go through RaiseConflict, which fires the event that OnConflict
 * handles. OnConflict either takes the local copy, which leads to a new save, or prepares the
 * popup for the player. m_version holds the last version agreed with the server and is what the
 * local version is compared with.
 */
#include "Code/Game/Game.h"
#include "Code/Game/Level/Level.h"
#include "Code/Game/Player/CloudProfileManager.h"
#include "Code/Game/Player/Player.h"
#include "Code/Game/UI/ScreenBase.h"
#include "Code/Game/UI/ScreenManager.h"
#include "Code/Game/Utilities/DateTimeExtensions.h"
#include "Engine/Base/Names.h"
#include "Plugins/WexelBackend/WexelBackend.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <fmt/format.h>

#include <cmath>
#include <exception>

namespace Axle {

namespace {

constexpr std::string_view k_versionKey = "version";

/// The profile's version as the server wrote it, a number cut toward zero; a missing or other value throws.
std::int32_t VersionOf(const ValueMap& profile) {
    const Value* version = profile.Find(k_versionKey);
    if (!version || !version->IsNumber()) {
        throw ValueError("the profile has no version number");
    }
    return static_cast<std::int32_t>(std::trunc(version->AsDouble()));
}

// Accepts a text only if the whole of it is a finite number. "12x" fails because just two of its
// three characters are used, "nan" fails the finite test, and "1e999" makes std::stod throw; all
// give nothing.
std::optional<double> ParsedNumber(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    try {
        std::size_t used = 0;
        const double number = std::stod(text, &used);
        return used == text.size() && std::isfinite(number) ? std::optional(number) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

DateTime LocalFileWriteTime() {
    const Prefs* local = WexelPlayerPrefs::LocalPrefs();
    return local ? local->LastWriteAccessUTC() : DateTime();
}

} // namespace

void CloudProfileManager::OnFirstFrame() {
    // The references are kept so that OnDestroy can remove the listener from the very object it
    // was added to.
    m_prefs = WexelSingleton<WexelPlayerPrefs>::Get();
    m_backend = WexelSingleton<WexelBackend>::Get();
    if (m_prefs) {
        m_prefs->CloudPrefsConflictEvent.Add(this, &CloudProfileManager::OnConflict);
    }
}

void CloudProfileManager::OnDestroy() {
    if (m_prefs) {
        m_prefs->CloudPrefsConflictEvent.RemoveAll(this);
    }
}

Ref<WexelPlayerPrefs> CloudProfileManager::PrefsFacade() const {
    return m_prefs ? m_prefs : WexelSingleton<WexelPlayerPrefs>::Get();
}

Ref<WexelBackend> CloudProfileManager::Backend() const {
    return m_backend ? m_backend : WexelSingleton<WexelBackend>::Get();
}

// The other methods change the state only through here, which keeps the log of transitions
// complete. It logs even when m_logging is off.
void CloudProfileManager::SetState(State state) {
    WexelCore::Log("CloudProfileManager: changing state from " + EnumName(m_state) + " to " + EnumName(state));
    m_state = state;
}

void CloudProfileManager::OnUpdate() {
    switch (m_state) {
    case State::Idle:
        // At most one of these steps runs in an update, in order of urgency: a waiting popup, then
        // a reload, then a save. Reload and save also wait until no conflict is in progress, so
        // neither copy is exchanged while the player still has to choose.
        if (m_conflictPopupPending && CanShowPopup()) {
            ShowConflictPopup();
        } else if (m_reloadProfile && !WexelPlayerPrefs::ConflictInProgress()) {
            Log("CloudProfileManager: Reload profile requested, triggering load");
            m_reloadProfile = false;
            LoadProfile();
        } else if (m_resaveProfile && !WexelPlayerPrefs::ConflictInProgress() && !m_paused) {
            // Cleared before the call, because SaveProfile sets the flag again when it cannot run;
            // clearing it afterwards would lose that request.
            m_resaveProfile = false;
            SaveProfile();
        }
        break;
    case State::Init:
        // A brand-new player is not asked for a cloud copy before the first run is behind them.
        if (IsSignedIn()) {
            const Ref<Player> player = Game::Player();
            if (player && (!player->IsFirstTimeUser() || Player::HasSeenFirstRunTutorial())) {
                LoadProfile();
            }
        }
        break;
    case State::Loading:
    case State::Saving: break;
    }
}

void CloudProfileManager::ReloadProfile() {
    // Unlike LoadProfile, which ignores a call made while loading or saving, this keeps the
    // request until OnUpdate can serve it.
    Log("Requesting reload profile");
    m_reloadProfile = true;
}

void CloudProfileManager::LoadProfile() {
    if (m_state != State::Init && m_state != State::Idle) {
        return;
    }
    const Ref<WexelBackend> backend = Backend();
    if (!backend) {
        return;
    }
    // Set before Execute, so that even an answer delivered during the call leaves the state at
    // Idle rather than being overwritten with Loading.
    SetState(State::Loading);
    // The user at the time of the request, whatever the answer turns out to be.
    m_lastUserId = Game::GetUserID();
    // The callbacks may run after this method has returned, so they reach the component through a
    // Ref and do nothing when it yields null.
    const Ref<CloudProfileManager> self(this);
    backend->Execute(
        "GetUserProfile", ValueMap(),
        [self](const std::optional<ValueMap>& answer) {
            if (CloudProfileManager* manager = self.Get()) {
                manager->OnProfileLoaded(answer);
            }
        },
        [self](std::int32_t code, const std::string& error) {
            if (CloudProfileManager* manager = self.Get()) {
                WexelCore::LogError(
                    fmt::format("CloudProfileManager: error loading user profile, code={} error={}", code, error));
                // A failed load ends in Idle, not Init, so OnUpdate does not repeat it at every
                // update. Sync or ReloadProfile can ask for another.
                manager->SetState(State::Idle);
            }
        });
}

// Takes over the server's profile, or starts an empty one when the answer holds none. An absent
// answer leaves the profile as it was and only ends the loading state.
void CloudProfileManager::OnProfileLoaded(const std::optional<ValueMap>& answer) {
    if (answer) {
        try {
            const Value* profile = answer->Find("userProfile");
            if (profile && profile->IsMap()) {
                // Read before the map is replaced: if the version is missing, the exception leaves
                // the previous profile in place.
                m_version = VersionOf(profile->AsMap());
                if (m_logging) {
                    Log(fmt::format("CloudProfileManager: loaded user profile with version: {}", m_version));
                }
                m_hashUserProfile = profile->AsMap();
                // The version is then written back as an Int. Left as a Double, CopyServerToLocal
                // would pass over it, since its key starts with neither "i" nor "f".
                m_isProfileAvailable = true;
                (*m_hashUserProfile)[k_versionKey] = Value(m_version);
                const Value* force = answer->Find("force");
                if (force && force->GetKind() == Value::Kind::Bool && force->AsBool()) {
                    // A forced profile replaces the local file directly, without raising a
                    // conflict or asking the player.
                    ResolveConflictTakeCloudPrefs();
                } else {
                    ServerProfileLoaded();
                }
            } else {
                // The new profile has version 0, which OnConflict always settles in favour of the
                // local file. So a player without a cloud copy gets one from the local values,
                // saved as version 1 once the state is Idle.
                CreateProfile();
                ServerProfileLoaded();
            }
        } catch (const std::exception& exception) {
            // Caught here so that the state below is still reached. Left in Loading, OnUpdate
            // would do nothing and neither a load nor a save could start.
            WexelCore::LogException(exception);
        }
    }
    // Switching automatic resolution off therefore lasts only until the next load is answered.
    m_autoResolutionEnabled = true;
    SetState(State::Idle);
}

void CloudProfileManager::CreateProfile() {
    m_hashUserProfile = ValueMap();
    m_version = 0;
    m_isProfileAvailable = true;
    m_isDirty = true;
}

// Sends the whole profile, stamped with user, device, version and file time. When it cannot run
// now it notes the request, and OnUpdate tries again from Idle.
void CloudProfileManager::SaveProfile() {
    const Ref<WexelBackend> backend = Backend();
    if (m_state != State::Idle || m_paused || !backend) {
        m_resaveProfile = true;
        return;
    }
    SetState(State::Saving);
    const std::string userId = Game::GetUserID();
    const std::string deviceId = WexelCore::DeviceIdentifier();
    if (m_logging) {
        Log("WexelPlayerPrefs[Server]: SaveProfile userId=" + userId + " deviceId=" + deviceId + " ...");
    }
    Store("userId", Value(userId));
    // Only the sent copy gets the next number; m_version itself moves on in OnProfileSaved. At
    // version 4 this sends 5, and after a failure the next attempt sends 5 again.
    Store(std::string(k_versionKey), Value(m_version + 1));
    Store("device", Value(deviceId));
    Store("timeStamp", Value(fmt::format("{}", DateTimeExtensions::WexelToUnixTimestamp(LocalFileWriteTime()))));
    if (m_logging) {
        Log("CloudProfileManager: Non-delta save...");
    }
    ValueMap data;
    // The Store calls above create the map if there was none, so it can be dereferenced here
    // without a test.
    data["userProfile"] = Value(*m_hashUserProfile);
    const Ref<CloudProfileManager> self(this);
    backend->Execute(
        "SetUserProfile", data,
        [self, userId](const std::optional<ValueMap>& answer) {
            if (CloudProfileManager* manager = self.Get()) {
                manager->OnProfileSaved(answer, userId);
            }
        },
        [self](std::int32_t /*code*/, const std::string& error) {
            if (CloudProfileManager* manager = self.Get()) {
                if (manager->m_logging) {
                    manager->Log("CloudProfileManager: user profile save error: " + error);
                }
                manager->SetState(State::Idle);
            }
        });
}

// "success" and "force" accept the save, "sync" means the server holds another version and hands
// it back, and any other result only returns the state to Idle.
void CloudProfileManager::OnProfileSaved(const std::optional<ValueMap>& answer, const std::string& sentUserId) {
    if (answer) {
        try {
            const Value* resultValue = answer->Find("result");
            if (!resultValue) {
                throw ValueError("the save answer has no result");
            }
            const std::string result = resultValue->AsText();
            if (m_logging) {
                const Ref<WexelBackend> backend = Backend();
                Log("CloudProfileManager: user profile save response was: " + result + " userId1=" + sentUserId +
                    " userId2=" + (backend ? backend->UserId() : std::string()));
            }
            if (result == "success" || result == "force") {
                m_isDirty = false;
                ++m_version;
                if (const Value* forceBack = answer->Find("forceBack"); forceBack && forceBack->IsMap()) {
                    // The entries handed back are merged into the local file after "success",
                    // while "force" clears the file first.
                    CopyServerToLocal(forceBack->AsMap(), result == "force");
                }
                // Comes after the copy above, so the local file ends up with the new version even
                // if it was just cleared or given another number.
                ServerProfileSaved();
            } else if (result == "sync") {
                const Value* current = answer->Find("currentProfile");
                if (!current || !current->IsMap()) {
                    throw ValueError("the sync answer has no current profile");
                }
                // Read before anything is replaced, so a profile without a version throws while
                // the old one is still intact.
                const std::int32_t serverVersion = VersionOf(current->AsMap());
                if (m_logging) {
                    Log(fmt::format("CloudProfileManager: user profile version {} save failed as version {} found "
                                    "on the server.",
                                    m_version + 1, serverVersion));
                }
                m_hashUserProfile = current->AsMap();
                m_isDirty = false;
                m_version = serverVersion;
                ServerProfileConflict();
            }
        } catch (const std::exception& exception) {
            WexelCore::LogException(exception);
        }
    }
    SetState(State::Idle);
}

void CloudProfileManager::ServerProfileSaved() {
    // The local version number is what OnConflict compares, so it is left alone until the conflict
    // is settled.
    if (WexelPlayerPrefs::ConflictInProgress()) {
        Log(fmt::format("CloudProfileManager: ServerProfileSaved - server v{} NOT taken due to conflict!", m_version));
        return;
    }
    WexelPlayerPrefs::SetInt(std::string(k_versionKey), m_version, false);
    Log(fmt::format("CloudProfileManager: ServerProfileSaved - server v{}", m_version));
}

void CloudProfileManager::ServerProfileLoaded() {
    RaiseConflict("CloudProfileManager: ServerProfileLoaded - local v");
}

void CloudProfileManager::ServerProfileConflict() {
    RaiseConflict("CloudProfileManager: ServerProfileConflict - local v");
}

// Raised after a load even when both versions are equal; whether there is anything to decide is
// left to OnConflict.
void CloudProfileManager::RaiseConflict(std::string_view line) {
    Log(fmt::format("{}{} vs server v{}", line, WexelPlayerPrefs::GetInt(std::string(k_versionKey), 0, false),
                    m_version));
    // Set before the event so that a handler can settle the conflict while the event runs. If it
    // is still set afterwards, nobody did, for instance because the popup waits for the player,
    // and it is marked unresolved.
    WexelPlayerPrefs::SetConflictInProgress(true);
    if (const Ref<WexelPlayerPrefs> prefs = PrefsFacade()) {
        prefs->CloudPrefsConflictEvent();
    }
    if (WexelPlayerPrefs::ConflictInProgress()) {
        WexelPlayerPrefs::MarkUnresolved();
    }
}

void CloudProfileManager::OnConflict() {
    const std::int32_t localVersion = WexelPlayerPrefs::GetInt(std::string(k_versionKey), 0, false);
    const std::int32_t cloudVersion = m_version;
    Log(fmt::format("CloudProfileManager: resolve conflict between local version {} and cloud version {}", localVersion,
                    cloudVersion));
    const std::string cloudDevice = WexelPlayerPrefs::GetString("device", "", true);
    // An empty new profile always yields to the local file. Otherwise the local copy wins only if
    // this device wrote the cloud copy and is not behind it: local 5 against cloud 5 from this
    // device resolves by itself, while local 4 against cloud 5, or a cloud copy from another
    // device, goes to the player.
    if (cloudVersion == 0 ||
        (m_autoResolutionEnabled && localVersion >= cloudVersion && WexelCore::DeviceIdentifier() == cloudDevice)) {
        Log("CloudProfileManager: auto-resolving");
        ResolveConflictTakeLocalPrefs();
        return;
    }
    BuildConflictSummary();
    DoConflictPopup();
}

void CloudProfileManager::DoConflictPopup() {
    if (CanShowPopup()) {
        ShowConflictPopup();
    } else {
        // OnUpdate opens it from Idle as soon as CanShowPopup allows.
        m_conflictPopupPending = true;
    }
}

void CloudProfileManager::BuildConflictSummary() {
    // Reads with the cloud flag must reach this profile even for keys it lacks.
    WexelPlayerPrefs::SetUseCloud(true);
    WexelPlayerPrefs::SetUseLocalFallThru(false);
    // Without a profile the facade would answer the cloud reads from the local file and show this device's save on
    // both sides; the cloud side then holds nothing.
    const bool hasCloud = m_isProfileAvailable;
    const auto both = [hasCloud](const char* key, std::int32_t& cloud, std::int32_t& local) {
        cloud = hasCloud ? WexelPlayerPrefs::GetInt(key, 0, true) : 0;
        local = WexelPlayerPrefs::GetInt(key, 0, false);
    };
    both("Premium", m_conflictData.m_cloudPremium, m_conflictData.m_localPremium);
    both("LifetimeEarnings", m_conflictData.m_cloudLifetime, m_conflictData.m_localLifetime);
    both("NumCarsOwned", m_conflictData.m_cloudCars, m_conflictData.m_localCars);

    const std::optional<double> cloudStamp =
        hasCloud ? ParsedNumber(WexelPlayerPrefs::GetString("timeStamp", "", true)) : std::nullopt;
    m_conflictData.m_cloudTimeStamp =
        cloudStamp ? DateTimeExtensions::WexelUnixTimestampToDateTime(*cloudStamp).Text() : "";
    // The local file may hold a timeStamp of its own, since CopyServerToLocal copies the cloud's
    // texts into it. If there is none, or it is not a number, the file's write time is shown
    // instead.
    const std::optional<double> localStamp = ParsedNumber(WexelPlayerPrefs::GetString("timeStamp", "", false));
    m_conflictData.m_localTimeStamp =
        (localStamp ? DateTimeExtensions::WexelUnixTimestampToDateTime(*localStamp) : LocalFileWriteTime()).Text();
    // These switches belong to the shared preferences and not to this object, so every way out of
    // the method has to put them back, or later reads elsewhere would be steered by them.
    WexelPlayerPrefs::SetUseCloud(false);
    WexelPlayerPrefs::SetUseLocalFallThru(true);
}

// Refuses while there is no screen to open on, another popup is up, the shop has the focus or a
// race has started. Having no level at all is no obstacle.
bool CloudProfileManager::CanShowPopup() const {
    const Ref<ScreenManager> screens = Game::Service(&Game::ScreenManager);
    if (!screens || screens->IsPopupShowing()) {
        return false;
    }
    const Ref<ScreenBase> focused = screens->FocusedScreen();
    if (!focused || focused->Name() == "ShopScreen") {
        return false;
    }
    const Ref<Level> level = Game::Level();
    return !level || !level->HasRaceStarted();
}

void CloudProfileManager::ShowConflictPopup() {
    // Cleared first, whoever opens the popup, so that OnUpdate does not open it a second time.
    m_conflictPopupPending = false;
    if (const Ref<ScreenManager> screens = Game::Service(&Game::ScreenManager)) {
        screens->OpenPopup(std::string(k_conflictPopupName));
    }
}

} // namespace Axle

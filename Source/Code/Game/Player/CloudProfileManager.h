#pragma once

#include "Engine/Base/Value.h"
#include "Engine/Scene/Component.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Axle {

class WexelBackend;

/// The cloud copy of the saved values that are marked for it: one profile map that the backend loads and saves
/// whole, with its version, the saving user and device and the local file's write time. Differences between the
/// cloud copy and the local file are resolved automatically when this device wrote the newer copy, and otherwise by
/// the player in the save-conflict popup. Without a signed-in backend it never loads anything and the preferences
/// keep to the local file. CloudProfileManager.cpp holds the provider's operations and the copies,
/// CloudProfileSync.cpp loading, saving and conflicts. Main thread only.
class CloudProfileManager : public Component, public WexelPlayerPrefs::ICloudPrefsProvider {
public:
    AXLE_FIELDS(m_logging)

    enum class State { Init = 0, Loading = 1, Saving = 2, Idle = 3 };

    /// What the save-conflict popup shows of the two copies.
    struct ConflictData {
        std::int32_t m_cloudPremium = 0;
        std::int32_t m_localPremium = 0;
        std::int32_t m_cloudLifetime = 0;
        std::int32_t m_localLifetime = 0;
        std::int32_t m_cloudCars = 0;
        std::int32_t m_localCars = 0;
        std::string m_cloudTimeStamp;
        std::string m_localTimeStamp;
    };

    static constexpr std::size_t k_maxKeyLength = 64;
    static constexpr std::string_view k_conflictPopupName = "SaveConflict";

    // The cloud copy as the preferences see it. Keys are stored with their dots as "~", integers, booleans and
    // floats behind the prefixes "i", "b" and "f", texts under the key itself.

    bool IsAvailable() const override { return m_isProfileAvailable; }
    bool IsSignedIn() const override;
    bool IsValidKey(const std::string& key) const override { return key.size() <= k_maxKeyLength; }
    /// Looks for the key exactly as given, so prefixed entries are never found this way.
    bool HasKey(const std::string& key) const override;
    void SetInt(const std::string& key, std::int32_t value) override;
    void SetBool(const std::string& key, bool value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const override;
    /// A stored value of another kind throws ValueError.
    bool GetBool(const std::string& key, bool defaultValue) const override;
    float GetFloat(const std::string& key, float defaultValue) const override;
    /// A stored value of another kind throws ValueError.
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    void Delete(const std::string& key) override;
    void DeleteAll() override;
    /// Saves an available profile, else loads one.
    void Sync() override;
    /// The cloud copy replaces the local file.
    void ResolveConflictTakeCloudPrefs() override;
    /// The local file replaces the cloud copy, which is saved.
    void ResolveConflictTakeLocalPrefs() override;
    /// Opens the save-conflict popup at once, without data.
    void ShowConflictPopup();
    /// Sums up both copies for the save-conflict popup from what they hold now; the cloud side is empty while no
    /// profile is loaded.
    void BuildConflictSummary();

    void LoadProfile();
    void SaveProfile();
    void ReloadProfile();

    State CurrentState() const { return m_state; }
    std::int32_t Version() const { return m_version; }
    bool IsDirty() const { return m_isDirty; }
    bool IsConflictPopupPending() const { return m_conflictPopupPending; }
    ConflictData ConflictInfo() const { return m_conflictData; }
    /// A race holds saving back while it runs.
    bool SyncPaused() const { return m_paused; }
    void SetSyncPaused(bool paused) { m_paused = paused; }
    bool AutoResolutionEnabled() const { return m_autoResolutionEnabled; }
    void SetAutoResolutionEnabled(bool enabled) { m_autoResolutionEnabled = enabled; }
    const std::string& LastUserIdLoaded() const { return m_lastUserId; }
    /// The profile map; nothing until one is loaded or created.
    const std::optional<ValueMap>& Profile() const { return m_hashUserProfile; }

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void OnUpdate() override;

    void SetState(State state);
    static std::string ProfileKey(std::string_view prefix, const std::string& key);
    static std::string LocalKey(const std::string& profileKey);
    void Store(std::string key, Value value);
    const Value* Stored(const std::string& key) const;

    void OnProfileLoaded(const std::optional<ValueMap>& answer);
    void OnProfileSaved(const std::optional<ValueMap>& answer, const std::string& sentUserId);
    void CreateProfile();
    void ServerProfileLoaded();
    void ServerProfileSaved();
    void ServerProfileConflict();
    void RaiseConflict(std::string_view line);
    void OnConflict();
    void CopyServerToLocal(const std::optional<ValueMap>& cloud, bool clearLocal);
    void CopyLocalToServer();
    bool CanShowPopup() const;
    /// Shows the conflict popup now when nothing is in its way, else as soon as nothing is.
    void DoConflictPopup();
    void Log(const std::string& line) const;
    /// The facades taken on the first frame; before it, whichever exist now.
    Ref<WexelPlayerPrefs> PrefsFacade() const;
    Ref<WexelBackend> Backend() const;

    Ref<WexelPlayerPrefs> m_prefs;
    Ref<WexelBackend> m_backend;
    std::optional<ValueMap> m_hashUserProfile;
    bool m_isProfileAvailable = false;
    bool m_isDirty = false;
    std::int32_t m_version = 0;
    bool m_logging = true;
    bool m_reloadProfile = false;
    bool m_resaveProfile = false;
    State m_state = State::Init;
    ConflictData m_conflictData;
    bool m_conflictPopupPending = false;
    bool m_paused = false;
    bool m_autoResolutionEnabled = true;
    std::string m_lastUserId;
};

} // namespace Axle

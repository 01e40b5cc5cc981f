#pragma once

#include "Engine/Base/Event.h"
#include "Plugins/WexelCore/Prefs.h"
#include "Plugins/WexelCore/WexelSingleton.h"

#include <memory>
#include <mutex>
#include <string>

namespace Axle {

/// The front door to every saved setting and every piece of saved progress. It owns the local table "user", writes it
/// at the end of every frame in which it changed and at once when the app pauses, and mirrors chosen keys to a cloud
/// copy that the game hands in. All operations are static and create the facade on first use; without one, setters
/// do nothing and getters answer their default. Main thread only.
class WexelPlayerPrefs : public WexelSingleton<WexelPlayerPrefs> {
public:
    /// The cloud copy that the game serves. A provider that is an Object is dropped once it is gone.
    class ICloudPrefsProvider {
    public:
        virtual ~ICloudPrefsProvider() = default;
        virtual bool IsAvailable() const = 0;
        virtual bool IsSignedIn() const = 0;
        virtual bool IsValidKey(const std::string& key) const = 0;
        virtual bool HasKey(const std::string& key) const = 0;
        virtual void SetInt(const std::string& key, std::int32_t value) = 0;
        virtual void SetBool(const std::string& key, bool value) = 0;
        virtual void SetFloat(const std::string& key, float value) = 0;
        virtual void SetString(const std::string& key, const std::string& value) = 0;
        virtual std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const = 0;
        virtual bool GetBool(const std::string& key, bool defaultValue) const = 0;
        virtual float GetFloat(const std::string& key, float defaultValue) const = 0;
        virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;
        virtual void Delete(const std::string& key) = 0;
        virtual void DeleteAll() = 0;
        /// Pushes and pulls the cloud copy.
        virtual void Sync() = 0;
        virtual void ResolveConflictTakeCloudPrefs() = 0;
        virtual void ResolveConflictTakeLocalPrefs() = 0;
    };

    static constexpr std::string_view k_sPlayerPrefsChannel = "PlayerPrefs";
    static constexpr std::string_view k_sLocalPrefsName = "user";
    static constexpr std::string_view k_sSaveVersionKey = "SaveVersion";

    /// Raised by the cloud provider when cloud and local values disagree.
    Event<> CloudPrefsConflictEvent;
    /// Raised by the cloud provider after it copied cloud values into the local table.
    Event<> PrefsUpdatedEvent;

    static void SetInt(const std::string& key, std::int32_t value, bool bUseCloudIfAvailable = false);
    static void SetBool(const std::string& key, bool value, bool bUseCloudIfAvailable = false);
    static void SetFloat(const std::string& key, float value, bool bUseCloudIfAvailable = false);
    static void SetString(const std::string& key, const std::string& value, bool bUseCloudIfAvailable = false);
    /// A getter of another type than the stored value's throws PrefsTypeMismatch.
    static std::int32_t GetInt(const std::string& key, std::int32_t nDefaultValue = 0,
                               bool bUseCloudIfAvailable = false);
    static bool GetBool(const std::string& key, bool bDefaultValue = false, bool bUseCloudIfAvailable = false);
    static float GetFloat(const std::string& key, float fDefaultValue = 0.0f, bool bUseCloudIfAvailable = false);
    static std::string GetString(const std::string& key, const std::string& sDefaultValue = {},
                                 bool bUseCloudIfAvailable = false);
    static bool HasKey(const std::string& key, bool bUseCloudIfAvailable = false);
    static void DeleteKey(const std::string& key, bool bUseCloudIfAvailable = false);
    static void DeleteAll(bool bUseCloudIfAvailable = false);
    static void CloudSync();

    static void MarkUnresolved();
    static void MarkResolved();
    static void ResolveConflictTakeCloudPrefs();
    static void ResolveConflictTakeLocalPrefs();

    /// Sets or, with null, clears the provider; it must outlive its registration unless it is an Object.
    static void SetCloudPrefsInstance(ICloudPrefsProvider* instance);
    /// Raised once, when the facade is created, after the local table is loaded. Any thread may subscribe.
    static void AddRequestCloudPrefsInstance(Delegate<> listener);
    static void RemoveRequestCloudPrefsInstance(const Delegate<>& listener);

    /// The local table; null before the facade exists.
    static Prefs* LocalPrefs();
    static bool UseCloud() { return *g_bUseCloudIfAvailable; }
    static void SetUseCloud(bool use) { *g_bUseCloudIfAvailable = use; }
    static bool UseLocalFallThru() { return *g_bUseLocalFallThru; }
    static void SetUseLocalFallThru(bool use) { *g_bUseLocalFallThru = use; }
    static bool ConflictInProgress() { return *g_bConflictInProgress; }
    static void SetConflictInProgress(bool conflict) { *g_bConflictInProgress = conflict; }

    /// Copies the local table into the table of that name and saves it.
    static void BackupTo(std::string_view prefsName);
    /// Copies the table of that name into the local table and saves it.
    static void RestoreFrom(std::string_view prefsName);

protected:
    void OnCreate() override;
    void OnApplicationPause(bool paused) override;

private:
    struct CloudProvider {
        ICloudPrefsProvider* provider = nullptr;
        /// Set when the provider is an Object, whose end must not leave a dangling pointer here.
        Handle watched{};
    };
    struct RequestListeners {
        std::mutex lock;
        Event<> listeners;
    };

    /// The local table once the facade lives; null when no facade can be obtained.
    static Prefs* Local();
    /// The provider while the cloud copy may be used; null otherwise.
    static ICloudPrefsProvider* UsableCloud();
    static ICloudPrefsProvider* Provider();
    /// The provider when the call asks for the cloud and it is usable.
    static ICloudPrefsProvider* CloudFor(bool bUseCloudIfAvailable);
    Routine AutoSave();

    inline static WorldLocal<std::unique_ptr<Prefs>> g_localPrefs{};
    inline static WorldLocal<CloudProvider> g_cloudProvider{};
    inline static WorldLocal<bool> g_bUseCloudIfAvailable{true};
    inline static WorldLocal<bool> g_bUseLocalFallThru{true};
    inline static WorldLocal<bool> g_bConflictInProgress{false};
    inline static WorldLocal<RequestListeners> RequestCloudPrefsInstance{};
};

} // namespace Axle

/*
 * Routes typed reads and writes between the local table and an optional cloud provider. Setters
 * write to the cloud first, if the caller asks for it and the provider accepts the key, and then
 * to the local table; a getter takes its answer from just one of the two. These calls go through
 * Local(), which can create the facade, so callers need no set-up of their own. Local changes are
 * stored by the AutoSave routine, by the pause handler, or at once in CloudSync and RestoreFrom.
 * During a conflict one shared flag keeps ordinary traffic away from the cloud.
 */
#include "Plugins/WexelCore/WexelPlayerPrefs.h"

#include "Engine/Scene/Register.h"
#include "Plugins/WexelCore/WexelCore.h"

namespace Axle {

AXLE_REGISTER(WexelPlayerPrefs, Component);

namespace {

const WexelCore::Channels& Channel() {
    static const WexelCore::Channels k_channel{std::string(WexelPlayerPrefs::k_sPlayerPrefsChannel)};
    return k_channel;
}

void Log(std::string_view text) {
    WexelCore::Log(text, Channel());
}

} // namespace

// The order matters. SetInstance comes first and the table second, so that a listener called below
// can already use the static operations: Get() finds this instance instead of looking for or
// making another, and Local() has a table to return.
void WexelPlayerPrefs::OnCreate() {
    SetInstance();
    *g_localPrefs = std::make_unique<Prefs>(k_sLocalPrefsName, false);
    Prefs& local = **g_localPrefs;
    // A missing key and a stored 0 both read as 0 and cause the wipe. Clear must come before
    // SetInt, or the marker would go with the rest and the next start would wipe again.
    if (local.GetInt(std::string(k_sSaveVersionKey), 0) == 0) {
        WexelCore::LogWarning("WexelPlayerPrefs: SaveVersion missing - wiping local prefs (fresh save/pre-SaveVersion "
                              "upgrade) and setting SaveVersion=1",
                              Channel());
        local.Clear();
        local.SetInt(std::string(k_sSaveVersionKey), 1);
    }
    StartRoutine(AutoSave());
    // Listeners run without the lock, so that one may subscribe another.
    RequestCloudPrefsInstance->listeners();
    // Looked up after the listeners have run, since one of them may be what registers the
    // provider.
    ICloudPrefsProvider* provider = Provider();
    Log(std::string("WexelPlayerPrefs: Cloud storage is ") +
        (provider && provider->IsAvailable() ? "AVAILABLE" : "UNAVAILABLE"));
}

Routine WexelPlayerPrefs::AutoSave() {
    for (;;) {
        // Waiting for the end of the frame turns any number of changes in that frame into one
        // save. The table is fetched anew on each pass, as it may have been replaced or be null by
        // then.
        co_await EndOfFrame();
        if (Prefs* local = g_localPrefs->get(); local && local->Dirty()) {
            local->Save(false);
        }
    }
}

void WexelPlayerPrefs::OnApplicationPause(bool paused) {
    // Saves without asking Dirty(), and reads g_localPrefs directly, so that a pause never
    // triggers the creation that Local() can.
    if (paused && *g_localPrefs) {
        (*g_localPrefs)->Save(true);
    }
}

// The table is read only after Get(), because creating the facade is what fills g_localPrefs. When
// Get() comes back empty the answer is null, even if an earlier facade's table is still held.
Prefs* WexelPlayerPrefs::Local() {
    if (!Get()) {
        return nullptr;
    }
    return g_localPrefs->get();
}

// Goes through Local(), so merely asking for the table can create the facade.
Prefs* WexelPlayerPrefs::LocalPrefs() {
    return Local();
}

WexelPlayerPrefs::ICloudPrefsProvider* WexelPlayerPrefs::Provider() {
    CloudProvider& cloud = *g_cloudProvider;
    // A generation of 0 means that the provider is not an Object, so its end cannot be noticed
    // here and the pointer is returned as registered. When a watched one no longer resolves, the
    // whole record is reset and later calls get null without resolving again.
    if (cloud.watched.generation != 0 && !Object::Resolve(cloud.watched)) {
        cloud = {};
    }
    return cloud.provider;
}

// Null unless a provider is registered, cloud use is on and the provider reports itself available.
// MarkUnresolved turns the second condition off, which is how a conflict sends reads and writes to
// the local table alone.
WexelPlayerPrefs::ICloudPrefsProvider* WexelPlayerPrefs::UsableCloud() {
    ICloudPrefsProvider* provider = Provider();
    return provider && *g_bUseCloudIfAvailable && provider->IsAvailable() ? provider : nullptr;
}

WexelPlayerPrefs::ICloudPrefsProvider* WexelPlayerPrefs::CloudFor(bool bUseCloudIfAvailable) {
    return bUseCloudIfAvailable ? UsableCloud() : nullptr;
}

namespace {

/// The provider when it keeps this key, for the setters.
template <class Provider>
Provider* KeepingCloud(Provider* cloud, const std::string& key) {
    return cloud && cloud->IsValidKey(key) ? cloud : nullptr;
}

} // namespace

// The four setters share this shape. The local write does not depend on the cloud: SetInt("coins",
// 5, true) with a provider that refuses "coins" still stores 5 locally.
void WexelPlayerPrefs::SetInt(const std::string& key, std::int32_t value, bool bUseCloudIfAvailable) {
    if (Prefs* local = Local()) {
        if (ICloudPrefsProvider* cloud = KeepingCloud(CloudFor(bUseCloudIfAvailable), key)) {
            cloud->SetInt(key, value);
        }
        local->SetInt(key, value);
    }
}

void WexelPlayerPrefs::SetBool(const std::string& key, bool value, bool bUseCloudIfAvailable) {
    if (Prefs* local = Local()) {
        if (ICloudPrefsProvider* cloud = KeepingCloud(CloudFor(bUseCloudIfAvailable), key)) {
            cloud->SetBool(key, value);
        }
        local->SetBool(key, value);
    }
}

void WexelPlayerPrefs::SetFloat(const std::string& key, float value, bool bUseCloudIfAvailable) {
    if (Prefs* local = Local()) {
        if (ICloudPrefsProvider* cloud = KeepingCloud(CloudFor(bUseCloudIfAvailable), key)) {
            cloud->SetFloat(key, value);
        }
        local->SetFloat(key, value);
    }
}

void WexelPlayerPrefs::SetString(const std::string& key, const std::string& value, bool bUseCloudIfAvailable) {
    if (Prefs* local = Local()) {
        if (ICloudPrefsProvider* cloud = KeepingCloud(CloudFor(bUseCloudIfAvailable), key)) {
            cloud->SetString(key, value);
        }
        local->SetString(key, value);
    }
}

namespace {

/// The provider when it is to answer a read: it has the key, or the local table may not stand in for it.
template <class Provider>
Provider* AnsweringCloud(Provider* cloud, const std::string& key, bool localFallThru) {
    // Example: the key is only in the local table. With fall-through on this gives null and the
    // local value is returned; with it off the provider is asked with the caller's default, and
    // the local value is ignored.
    return cloud && (cloud->HasKey(key) || !localFallThru) ? cloud : nullptr;
}

} // namespace

// The four getters share this shape. The local table is required even when the cloud would answer:
// without a facade the default is returned and no provider is asked.
std::int32_t WexelPlayerPrefs::GetInt(const std::string& key, std::int32_t nDefaultValue, bool bUseCloudIfAvailable) {
    Prefs* local = Local();
    if (!local) {
        return nDefaultValue;
    }
    if (ICloudPrefsProvider* cloud = AnsweringCloud(CloudFor(bUseCloudIfAvailable), key, *g_bUseLocalFallThru)) {
        return cloud->GetInt(key, nDefaultValue);
    }
    return local->GetInt(key, nDefaultValue);
}

bool WexelPlayerPrefs::GetBool(const std::string& key, bool bDefaultValue, bool bUseCloudIfAvailable) {
    Prefs* local = Local();
    if (!local) {
        return bDefaultValue;
    }
    if (ICloudPrefsProvider* cloud = AnsweringCloud(CloudFor(bUseCloudIfAvailable), key, *g_bUseLocalFallThru)) {
        return cloud->GetBool(key, bDefaultValue);
    }
    return local->GetBool(key, bDefaultValue);
}

float WexelPlayerPrefs::GetFloat(const std::string& key, float fDefaultValue, bool bUseCloudIfAvailable) {
    Prefs* local = Local();
    if (!local) {
        return fDefaultValue;
    }
    if (ICloudPrefsProvider* cloud = AnsweringCloud(CloudFor(bUseCloudIfAvailable), key, *g_bUseLocalFallThru)) {
        return cloud->GetFloat(key, fDefaultValue);
    }
    return local->GetFloat(key, fDefaultValue);
}

std::string WexelPlayerPrefs::GetString(const std::string& key, const std::string& sDefaultValue,
                                        bool bUseCloudIfAvailable) {
    Prefs* local = Local();
    if (!local) {
        return sDefaultValue;
    }
    if (ICloudPrefsProvider* cloud = AnsweringCloud(CloudFor(bUseCloudIfAvailable), key, *g_bUseLocalFallThru)) {
        return cloud->GetString(key, sDefaultValue);
    }
    return local->GetString(key, sDefaultValue);
}

// A usable cloud has the last word here and fall-through plays no part. A key held only locally
// therefore gives false, although GetInt would return its value while fall-through is on.
bool WexelPlayerPrefs::HasKey(const std::string& key, bool bUseCloudIfAvailable) {
    Prefs* local = Local();
    if (!local) {
        return false;
    }
    if (ICloudPrefsProvider* cloud = CloudFor(bUseCloudIfAvailable)) {
        return cloud->HasKey(key);
    }
    return local->HasKey(key);
}

// Removes the key from both sides; a local leftover would otherwise be returned by the getters
// through fall-through.
void WexelPlayerPrefs::DeleteKey(const std::string& key, bool bUseCloudIfAvailable) {
    if (Prefs* local = Local()) {
        if (ICloudPrefsProvider* cloud = CloudFor(bUseCloudIfAvailable)) {
            cloud->Delete(key);
        }
        local->DeleteKey(key);
    }
}

void WexelPlayerPrefs::DeleteAll(bool bUseCloudIfAvailable) {
    if (Prefs* local = Local()) {
        if (ICloudPrefsProvider* cloud = CloudFor(bUseCloudIfAvailable)) {
            cloud->DeleteAll();
        }
        local->Clear();
    }
}

// The local table is saved before the provider syncs, and it is saved even when no cloud is
// usable.
void WexelPlayerPrefs::CloudSync() {
    Prefs* local = Local();
    if (!local) {
        return;
    }
    Log("WexelPlayerPrefs: CloudSync called");
    local->Save(false);
    if (ICloudPrefsProvider* cloud = UsableCloud()) {
        cloud->Sync();
    }
}

void WexelPlayerPrefs::MarkUnresolved() {
    Log("WexelPlayerPrefs: cloud-local prefs conflict - disabling cloud until resolved.");
    *g_bUseCloudIfAvailable = false;
    *g_bConflictInProgress = true;
}

// Switches cloud use on whatever its earlier setting was, including one made through
// SetUseCloud(false).
void WexelPlayerPrefs::MarkResolved() {
    Log("WexelPlayerPrefs: conflict resolved - re-enabling cloud.");
    *g_bUseCloudIfAvailable = true;
    *g_bConflictInProgress = false;
}

// MarkResolved runs first, so cloud use is already on if the provider calls back into the facade
// while it resolves. The conflict flag is cleared even when there is no available provider to
// tell.
void WexelPlayerPrefs::ResolveConflictTakeCloudPrefs() {
    Log("WexelPlayerPrefs: resolving conflict by taking CLOUD prefs.");
    MarkResolved();
    if (ICloudPrefsProvider* provider = Provider(); provider && provider->IsAvailable()) {
        provider->ResolveConflictTakeCloudPrefs();
    }
}

void WexelPlayerPrefs::ResolveConflictTakeLocalPrefs() {
    Log("WexelPlayerPrefs: resolving conflict by taking LOCAL prefs.");
    MarkResolved();
    if (ICloudPrefsProvider* provider = Provider(); provider && provider->IsAvailable()) {
        provider->ResolveConflictTakeLocalPrefs();
    }
}

void WexelPlayerPrefs::SetCloudPrefsInstance(ICloudPrefsProvider* instance) {
    // The cast gives null for a null instance and for a provider that is no Object; both then get
    // an empty handle and are not watched.
    const auto* object = dynamic_cast<const Object*>(instance);
    *g_cloudProvider = {instance, object ? object->GetHandle() : Handle{}};
}

// The lock covers changes to the list from several threads. A listener added after OnCreate has
// raised the event is not called for that raise.
void WexelPlayerPrefs::AddRequestCloudPrefsInstance(Delegate<> listener) {
    RequestListeners& request = *RequestCloudPrefsInstance;
    const std::scoped_lock hold(request.lock);
    request.listeners.Add(std::move(listener));
}

void WexelPlayerPrefs::RemoveRequestCloudPrefsInstance(const Delegate<>& listener) {
    RequestListeners& request = *RequestCloudPrefsInstance;
    const std::scoped_lock hold(request.lock);
    request.listeners.Remove(listener);
}

// The backup table lives only inside this block, so it has to be saved explicitly; AutoSave looks
// after the local table alone.
void WexelPlayerPrefs::BackupTo(std::string_view prefsName) {
    if (Prefs* local = Local()) {
        Prefs backup(prefsName, false);
        backup.Copy(*local);
        backup.Save(false);
    }
}

// Only the local table is overwritten; the cloud copy keeps its values.
void WexelPlayerPrefs::RestoreFrom(std::string_view prefsName) {
    if (Prefs* local = Local()) {
        const Prefs backup(prefsName, false);
        local->Copy(backup);
        local->Save(false);
    }
}

} // namespace Axle

/*
 * Keeps the player's values in one profile map under typed keys and copies that map to and from
 * the local preferences file. Setters build a profile key and go through Store, which also marks
 * the profile dirty; getters rebuild the same key and fall back to the caller's default when
 * nothing is stored. The two copy methods settle a conflict by replacing one side with the other.
 * Talking to the backend happens elsewhere: here Sync only picks between saving and loading, and
 * taking the local side just asks for a later save.
 */
#include "Code/Game/Player/CloudProfileManager.h"

#include "Engine/Scene/Register.h"
#include "Plugins/WexelBackend/WexelBackend.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace Axle {

AXLE_REGISTER(CloudProfileManager, Component);

namespace {

// Stored without a type prefix, because the loading and saving code looks the version up under
// exactly this name. CloudProfileSync.cpp has its own constant with the same text; the two must
// stay equal.
constexpr std::string_view k_versionKey = "version";

/// A number from the server as a whole 32-bit number, cut toward zero; nothing when it does not fit.
std::optional<std::int32_t> TruncatedInt(double number) {
    // The bounds lie one beyond the integer range because the fraction is cut off afterwards:
    // 2147483647.9 still fits as 2147483647, while 2147483648.0 does not. Converting a double
    // outside the range would be undefined behaviour, so the test has to come before the cast.
    if (!std::isfinite(number) || number <= std::numeric_limits<std::int32_t>::min() - 1.0 ||
        number >= std::numeric_limits<std::int32_t>::max() + 1.0) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(number);
}

} // namespace

bool CloudProfileManager::IsSignedIn() const {
    const Ref<WexelBackend> backend = Backend();
    return backend && backend->IsLoggedIn();
}

// Puts the type prefix in front and turns dots into "~": prefix "i" with key "a.b" gives "ia~b".
// LocalKey undoes only the dots, so CopyServerToLocal has to strip the prefix itself.
std::string CloudProfileManager::ProfileKey(std::string_view prefix, const std::string& key) {
    std::string stored(prefix);
    for (const char c : key) {
        stored += c == '.' ? '~' : c;
    }
    return stored;
}

std::string CloudProfileManager::LocalKey(const std::string& profileKey) {
    std::string local = profileKey;
    std::ranges::replace(local, '~', '.');
    return local;
}

void CloudProfileManager::Store(std::string key, Value value) {
    if (!m_hashUserProfile) {
        m_hashUserProfile.emplace();
    }
    (*m_hashUserProfile)[key] = std::move(value);
    m_isDirty = true;
}

// Null means either that there is no profile or that the key is not in it. The pointer leads into
// m_hashUserProfile, so do not hold it across a call that changes the map.
const Value* CloudProfileManager::Stored(const std::string& key) const {
    return m_hashUserProfile ? m_hashUserProfile->Find(key) : nullptr;
}

bool CloudProfileManager::HasKey(const std::string& key) const {
    return Stored(key) != nullptr;
}

void CloudProfileManager::SetInt(const std::string& key, std::int32_t value) {
    // The version skips the prefix, so a version copied from the local file lands on the entry
    // that SaveProfile later overwrites.
    Store(key == k_versionKey ? key : ProfileKey("i", key), Value(value));
}

void CloudProfileManager::SetBool(const std::string& key, bool value) {
    Store(ProfileKey("b", key), Value(value));
}

void CloudProfileManager::SetFloat(const std::string& key, float value) {
    Store(ProfileKey("f", key), Value(value));
}

void CloudProfileManager::SetString(const std::string& key, const std::string& value) {
    Store(ProfileKey("", key), Value(value));
}

std::int32_t CloudProfileManager::GetInt(const std::string& key, std::int32_t defaultValue) const {
    const Value* value = Stored(ProfileKey("i", key));
    if (!value) {
        return defaultValue;
    }
    if (value->GetKind() == Value::Kind::Int) {
        return value->AsInt();
    }
    // A number may also be held as a Double. 12.9 reads as 12, and one beyond 32 bits gives the
    // default, as does any other kind.
    if (value->GetKind() == Value::Kind::Double) {
        return TruncatedInt(value->AsDouble()).value_or(defaultValue);
    }
    return defaultValue;
}

bool CloudProfileManager::GetBool(const std::string& key, bool defaultValue) const {
    const Value* value = Stored(ProfileKey("b", key));
    return value ? value->AsBool() : defaultValue;
}

float CloudProfileManager::GetFloat(const std::string& key, float defaultValue) const {
    const Value* value = Stored(ProfileKey("f", key));
    if (!value) {
        return defaultValue;
    }
    if (value->GetKind() == Value::Kind::Float) {
        return value->AsFloat();
    }
    if (value->GetKind() == Value::Kind::Double) {
        return static_cast<float>(value->AsDouble());
    }
    return defaultValue;
}

std::string CloudProfileManager::GetString(const std::string& key, const std::string& defaultValue) const {
    const Value* value = Stored(ProfileKey("", key));
    return value ? value->AsText() : defaultValue;
}

void CloudProfileManager::Delete(const std::string& key) {
    if (m_hashUserProfile) {
        m_hashUserProfile->Remove(key);
    }
    m_isDirty = true;
}

void CloudProfileManager::DeleteAll() {
    // Leaves an empty map, not an absent one, so the profile still counts as present for a copy
    // that follows.
    m_hashUserProfile = ValueMap();
    m_isDirty = true;
}

void CloudProfileManager::Sync() {
    if (m_isProfileAvailable) {
        SaveProfile();
    } else {
        LoadProfile();
    }
}

void CloudProfileManager::ResolveConflictTakeLocalPrefs() {
    Log("CloudProfileManager: ResolveConflictTakeLocal");
    CopyLocalToServer();
    WexelPlayerPrefs::MarkResolved();
    // Only requests the save. A conflict can be raised while a load or save is still being
    // answered, when SaveProfile could not start; OnUpdate sends it once the state is Idle, no
    // conflict is in progress and syncing is not paused.
    m_resaveProfile = true;
}

void CloudProfileManager::ResolveConflictTakeCloudPrefs() {
    Log("CloudProfileManager: ResolveConflictTakeCloud");
    CopyServerToLocal(std::nullopt, true);
}

void CloudProfileManager::CopyLocalToServer() {
    // Cleared first, so entries that exist only in the cloud do not survive. With no local
    // preferences the cloud map simply stays empty.
    DeleteAll();
    const Prefs* local = WexelPlayerPrefs::LocalPrefs();
    if (!local) {
        return;
    }
    // Booleans travel too, so that a copy taken back restores every kind of saved value.
    for (const auto& [key, entry] : *local) {
        std::visit(
            [this, &key](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::same_as<T, std::int32_t>) {
                    SetInt(key, value);
                } else if constexpr (std::same_as<T, float>) {
                    SetFloat(key, value);
                } else if constexpr (std::same_as<T, bool>) {
                    SetBool(key, value);
                } else {
                    SetString(key, value);
                }
            },
            entry);
    }
}

// Copies the given map, or the loaded profile when none is given, into the local file. Without
// clearLocal, local keys that the source lacks are kept. If the source or the local file is
// missing it returns early, leaving the file untouched and the conflict unresolved.
void CloudProfileManager::CopyServerToLocal(const std::optional<ValueMap>& cloud, bool clearLocal) {
    const std::optional<ValueMap>& source = cloud ? cloud : m_hashUserProfile;
    Prefs* local = WexelPlayerPrefs::LocalPrefs();
    if (!source || !local) {
        WexelCore::LogWarning("CloudProfileManager: NO profile keys found.");
        return;
    }
    // The loop walks its own copy, so a change to m_hashUserProfile meanwhile cannot disturb it.
    const ValueMap entries = *source;
    if (clearLocal) {
        local->Clear();
    }
    for (const auto& [key, value] : entries) {
        const std::string localKey = LocalKey(key);
        // Texts carry no prefix and use localKey whole, while numbers and booleans drop the first
        // character: "icoins~gold" becomes "coins.gold". The version is the one integer stored
        // bare and is exempted below.
        const std::string unprefixed = localKey.empty() ? localKey : localKey.substr(1);
        try {
            switch (value.GetKind()) {
            case Value::Kind::Int: local->SetInt(key == k_versionKey ? localKey : unprefixed, value.AsInt()); break;
            case Value::Kind::Float: local->SetFloat(unprefixed, value.AsFloat()); break;
            case Value::Kind::Bool: local->SetBool(unprefixed, value.AsBool()); break;
            case Value::Kind::Text: local->SetString(localKey, value.AsText()); break;
            case Value::Kind::Double:
                // A Double does not tell which type was saved, so the key's prefix decides.
                // Doubles under other prefixes are passed over without a warning.
                if (key.starts_with('i')) {
                    if (const std::optional<std::int32_t> number = TruncatedInt(value.AsDouble())) {
                        local->SetInt(unprefixed, *number);
                    } else {
                        WexelCore::LogWarning("CloudProfileManager: skipping server key out of range: " + key);
                    }
                } else if (key.starts_with('f')) {
                    local->SetFloat(unprefixed, static_cast<float>(value.AsDouble()));
                }
                break;
            default: WexelCore::LogWarning("CloudProfileManager: Could not get the type for server key: " + key);
            }
        } catch (const std::invalid_argument&) {
            // An entry that the local file cannot hold (an empty key, a key with "=" or a line break) would
            // otherwise end the whole copy half way.
            WexelCore::LogWarning("CloudProfileManager: skipping server key the local prefs cannot hold: " + key);
        }
    }
    // Saving and marking the conflict resolved come before the event, so listeners that read the
    // preferences find the finished copy.
    local->Save(false);
    WexelPlayerPrefs::MarkResolved();
    const Ref<WexelPlayerPrefs> prefs = PrefsFacade();
    if (prefs && prefs->PrefsUpdatedEvent.HasListeners()) {
        Log("CloudProfileManager: firing PrefsUpdatedEvent...");
        prefs->PrefsUpdatedEvent();
    }
}

// Does not look at m_logging; callers that honour that switch test it before calling.
void CloudProfileManager::Log(const std::string& line) const {
    WexelCore::Log(line);
}

} // namespace Axle

/*
 * Keeps one region record as JSON text in the preferences and a parsed copy in memory. The copy is
 * read from storage on the first query and not again, while setting or clearing the rules changes
 * memory and storage together. Freshness is judged by the time stamp inside the record, so a stale
 * record stays readable and only the validity check turns it down.
 */
#include "Plugins/WexelConsent/Region/RegionRestrictedStrategyModel.h"

#include "Engine/Base/WorldLocal.h"
#include "Engine/Scene/Preferences.h"
#include "Engine/Scene/Time.h"

namespace Axle {

namespace {

WorldLocal<bool> g_olderKeysDropped{false};

// Runs at the start of each storage method; the flag is raised before the deletions, so later
// calls return at once.
void DropOlderKeys() {
    if (*g_olderKeysDropped) {
        return;
    }
    *g_olderKeysDropped = true;
    for (const std::string_view key : RegionRestrictedStrategyPersistentStorage::k_olderKeys) {
        if (Preferences::HasKey(key)) {
            Preferences::DeleteKey(key);
        }
    }
}

constexpr std::string_view k_key = RegionRestrictedStrategyPersistentStorage::k_serialisedCMPRestrictionModelKey;

} // namespace

bool RegionRestrictedStrategyPersistentStorage::HasCachedRestrictionModel() {
    DropOlderKeys();
    return Preferences::HasKey(k_key);
}

std::optional<CMPRestrictionsDTO> RegionRestrictedStrategyPersistentStorage::GetRestrictionModel() {
    DropOlderKeys();
    const std::string text = Preferences::GetString(k_key, "");
    return text.empty() ? std::nullopt : CMPRestrictionsDTO::FromJson(text);
}

void RegionRestrictedStrategyPersistentStorage::PutRestrictionModel(const std::optional<CMPRestrictionsDTO>& record) {
    DropOlderKeys();
    if (record) {
        Preferences::SetString(k_key, record->ToJson());
    } else {
        Preferences::DeleteKey(k_key);
    }
}

void RegionRestrictedStrategyPersistentStorage::ClearCache() {
    DropOlderKeys();
    Preferences::DeleteKey(k_key);
}

const std::optional<CMPRestrictionsModel>& RegionRestrictedStrategyModel::RestrictionsModel() const {
    if (!m_model && !m_loaded) {
        // Raised even when storage yields nothing, so a missing or unreadable record is looked up
        // once and not on each query.
        m_loaded = true;
        if (const std::optional<CMPRestrictionsDTO> stored =
                RegionRestrictedStrategyPersistentStorage::GetRestrictionModel()) {
            m_model = CMPRestrictionsModel(*stored);
        }
    }
    return m_model;
}

void RegionRestrictedStrategyModel::SetRestrictionsModel(const CMPRestrictionsModel& model) {
    m_model = model;
    m_loaded = true;
    RegionRestrictedStrategyPersistentStorage::PutRestrictionModel(CMPRestrictionsModelExtensions::ToDTO(model));
}

bool RegionRestrictedStrategyModel::IsCMPCachedModelValid() const {
    // A record without a readable server time is turned down here. With the default span, one
    // stamped 1 March 12:00 UTC is valid until just before 29 March 12:00 UTC.
    const std::optional<CMPRestrictionsModel>& model = RestrictionsModel();
    // Both sides are instants, so a server in another zone is judged by the same clock as this device.
    return model && model->ServerTime != CMPRestrictionsModel::Instant::min() &&
           Time::WallClock() < model->ServerTime + m_cacheValiditySpan;
}

void RegionRestrictedStrategyModel::Clear() {
    m_model.reset();
    // Counts storage as already read, so the next query returns nothing instead of loading again.
    m_loaded = true;
    RegionRestrictedStrategyPersistentStorage::ClearCache();
}

} // namespace Axle

#pragma once

#include "Plugins/WexelConsent/Region/CMPRestrictionsModel.h"

#include <chrono>
#include <optional>
#include <string_view>

namespace Axle {

/// The region's rules kept in the engine's preferences under one key. The first use in a process drops the older
/// forms of the key.
class RegionRestrictedStrategyPersistentStorage {
public:
    static constexpr std::string_view k_serialisedCMPRestrictionModelKey = "RegionRestrictedStrategyModelv3";
    static constexpr std::string_view k_olderKeys[] = {"RegionRestrictedStrategyModel",
                                                       "RegionRestrictedStrategyModelv2"};

    static bool HasCachedRestrictionModel();
    /// Nothing for a missing or empty key, or a text that is no readable record.
    static std::optional<CMPRestrictionsDTO> GetRestrictionModel();
    /// Nothing deletes the key.
    static void PutRestrictionModel(const std::optional<CMPRestrictionsDTO>& record);
    static void ClearCache();
};

/// The rules held for the process: loaded from storage on first use, stored whenever they are set, and trusted only
/// while the server's time stamp is younger than the validity span.
class RegionRestrictedStrategyModel {
public:
    static constexpr std::chrono::hours k_defaultCacheValiditySpan{28 * 24};

    explicit RegionRestrictedStrategyModel(std::chrono::hours cacheValiditySpan = k_defaultCacheValiditySpan)
        : m_cacheValiditySpan(cacheValiditySpan) {}

    /// The rules held or stored, fresh or not.
    const std::optional<CMPRestrictionsModel>& RestrictionsModel() const;
    void SetRestrictionsModel(const CMPRestrictionsModel& model);
    /// True while rules exist and the present instant is earlier than their server time plus the span.
    bool IsCMPCachedModelValid() const;
    /// Forgets the rules here and in storage.
    void Clear();

private:
    std::chrono::hours m_cacheValiditySpan;
    mutable std::optional<CMPRestrictionsModel> m_model;
    mutable bool m_loaded = false;
};

} // namespace Axle

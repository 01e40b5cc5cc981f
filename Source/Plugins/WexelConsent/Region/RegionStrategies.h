#pragma once

#include "Plugins/WexelConsent/ConsentFlow/ConsentStrategies.h"

#include <chrono>
#include <optional>

namespace Axle {

/// Fixed rules without a request: the consent dialog and a self-declared gate everywhere, every band may play.
class DefaultRestrictionsStrategy final : public IRegionRestrictions {
public:
    Routine FetchRestrictions(std::function<void(const CMPRestrictionsModel&)> complete) override;
    bool MustHaveAgeGate() const override { return true; }
    bool MustHaveCmp() const override { return true; }
    bool MustHaveCcpa() const override { return false; }
    Axle::AgeGateType GetAgeGateType() const override { return Axle::AgeGateType::SelfDeclared; }
    AgeGroup GetMinimumAgeToPlay() const override { return AgeGroup::AgeGroup0; }
    AgeGroup GetAdultVerificationRequiredAge() const override { return AgeGroup::None; }
    void Reset() override {}
    std::string Name() const override { return "DefaultRestrictionsStrategy"; }
};

/// The backend's rules for the player's region, fetched with a time-out and kept in the engine preferences for
/// 28 days from the server's time stamp.
class RegionRestrictedStrategy final : public IRegionRestrictions {
public:
    static constexpr std::string_view k_serialisedCMPRestrictionModelKey = "RegionRestrictedStrategyModelv3";
    static constexpr std::chrono::hours k_cacheValiditySpan{28 * 24};
    static constexpr std::chrono::milliseconds k_defaultTimeout{20'000};

    explicit RegionRestrictedStrategy(std::string endpointUrl, std::chrono::milliseconds timeout = k_defaultTimeout);

    Routine FetchRestrictions(std::function<void(const CMPRestrictionsModel&)> complete) override;
    bool MustHaveAgeGate() const override;
    bool MustHaveCmp() const override;
    bool MustHaveCcpa() const override;
    Axle::AgeGateType GetAgeGateType() const override;
    AgeGroup GetMinimumAgeToPlay() const override;
    AgeGroup GetAdultVerificationRequiredAge() const override;
    void Reset() override;
    std::string Name() const override { return "RegionRestrictedStrategy"; }

    /// The rules held or stored, fresh or not.
    const std::optional<CMPRestrictionsModel>& RestrictionsModel() const;
    /// True while the rules held are younger than the validity span, compared as instants.
    bool IsCMPCachedModelValid() const;

private:
    Routine FetchCMPRestrictions();
    void SetModel(const CMPRestrictionsModel& model);
    const CMPRestrictionsModel* FreshModel() const;

    std::string m_endpointUrl;
    std::chrono::milliseconds m_timeout;
    mutable std::optional<CMPRestrictionsModel> m_model;
    mutable bool m_loaded = false;
};

} // namespace Axle

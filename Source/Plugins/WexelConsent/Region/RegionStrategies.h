#pragma once

#include "Plugins/WexelConsent/ConsentFlow/ConsentStrategies.h"
#include "Plugins/WexelConsent/Region/RegionRestrictedStrategyModel.h"
#include "Plugins/WexelConsent/Region/RegionRestrictedStrategyNetworkHandler.h"

#include <memory>
#include <optional>

namespace Axle {

/// Fixed rules without a request: the consent dialog and a self-declared gate everywhere, every band may play.
class DefaultRestrictionsStrategy final : public IRegionRestrictions {
public:
    Routine FetchRestrictions(std::function<void(const CMPRestrictionsModel&)> complete) override;
    Routine FetchMustHaveAgeGate(std::function<void(bool)> complete) override;
    Routine FetchMustHaveCmp(std::function<void(bool)> complete) override;
    Routine FetchMustHaveCcpa(std::function<void(bool)> complete) override;
    bool MustHaveAgeGate() const override { return true; }
    bool MustHaveCmp() const override { return true; }
    bool MustHaveCcpa() const override { return false; }
    Axle::AgeGateType GetAgeGateType() const override { return Axle::AgeGateType::SelfDeclared; }
    AgeGroup GetMinimumAgeToPlay() const override { return AgeGroup::AgeGroup0; }
    AgeGroup GetAdultVerificationRequiredAge() const override { return AgeGroup::None; }
    void Reset() override {}
};

/// Inside the editor nothing is required.
class EditorRestrictionsStrategy final : public IRegionRestrictions {
public:
    Routine FetchRestrictions(std::function<void(const CMPRestrictionsModel&)> complete) override;
    Routine FetchMustHaveAgeGate(std::function<void(bool)> complete) override;
    Routine FetchMustHaveCmp(std::function<void(bool)> complete) override;
    Routine FetchMustHaveCcpa(std::function<void(bool)> complete) override;
    bool MustHaveAgeGate() const override { return false; }
    bool MustHaveCmp() const override { return false; }
    bool MustHaveCcpa() const override { return false; }
    Axle::AgeGateType GetAgeGateType() const override { return Axle::AgeGateType::None; }
    AgeGroup GetMinimumAgeToPlay() const override { return AgeGroup::None; }
    AgeGroup GetAdultVerificationRequiredAge() const override { return AgeGroup::None; }
    void Reset() override {}
};

/// The backend's rules for the player's region, fetched with a time-out and kept in the engine preferences for
/// 28 days from the server's time stamp. A failed refresh still completes the fetch with rules held or stored, stale
/// or not, while the direct queries answer from fresh rules only.
class RegionRestrictedStrategy final : public IRegionRestrictions {
public:
    explicit RegionRestrictedStrategy(std::shared_ptr<IRegionRestrictedStrategyNetworkHandler> networkHandler);

    Routine FetchRestrictions(std::function<void(const CMPRestrictionsModel&)> complete) override;
    Routine FetchMustHaveAgeGate(std::function<void(bool)> complete) override;
    Routine FetchMustHaveCmp(std::function<void(bool)> complete) override;
    Routine FetchMustHaveCcpa(std::function<void(bool)> complete) override;
    bool MustHaveAgeGate() const override;
    bool MustHaveCmp() const override;
    bool MustHaveCcpa() const override;
    Axle::AgeGateType GetAgeGateType() const override;
    AgeGroup GetMinimumAgeToPlay() const override;
    AgeGroup GetAdultVerificationRequiredAge() const override;
    void Reset() override;

    /// The rules held or stored, fresh or not.
    const std::optional<CMPRestrictionsModel>& RestrictionsModel() const { return m_model.RestrictionsModel(); }
    bool IsCMPCachedModelValid() const { return m_model.IsCMPCachedModelValid(); }

private:
    /// Refreshes the rules unless fresh ones are held; the rules known afterwards, if any.
    Routine FetchKnownModel(std::optional<CMPRestrictionsModel>& known);
    Routine FetchCMPRestrictions();
    const CMPRestrictionsModel* FreshModel() const;

    RegionRestrictedStrategyModel m_model;
    std::shared_ptr<IRegionRestrictedStrategyNetworkHandler> m_networkHandler;
};

} // namespace Axle

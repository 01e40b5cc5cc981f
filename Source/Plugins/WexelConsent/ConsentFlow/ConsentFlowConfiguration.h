/*
 * Bundles the start-up flow's choices into one value that passes from ConsentFlow to
 * ConsentManager. The flow fills it through the concrete builder, and the manager's Initialize
 * copies the members out, so the builder may go away afterwards. The strategies themselves are
 * shared: the region object that fetched the rules is the same one the manager later asks about
 * them.
 */
#pragma once

#include "Engine/Base/Ref.h"
#include "Plugins/WexelConsent/Age/IAgeGate.h"
#include "Plugins/WexelConsent/ConsentFlow/ConsentStrategies.h"

#include <memory>

namespace Axle {

class AppTrackingAuthorization;

/// The strategies that the start-up flow chose, handed to the consent manager.
struct ConsentFlowConfiguration {
    // Must be set before the flow starts, because the manager puts nothing in place of a null gate
    // and dereferences it.
    std::shared_ptr<IAgeGate> AgeGate;
    // Null is replaced by AgeGateAlwaysStrategy in the manager; the processors and the provider
    // below have fallbacks there as well.
    std::shared_ptr<IAge> Age;
    std::shared_ptr<IDataProcessingServices> DataProcessors;
    std::shared_ptr<ICmpProvider> CmpProvider;
    // May be null: the manager then skips its region step, and CanResurfaceCMP leaves the region
    // out of its answer.
    std::shared_ptr<IRegionRestrictions> RegionRestrictions;
    Ref<AppTrackingAuthorization> AdTracking;
    // Reaches only the platform driver's debug log; the manager's own console lines appear either
    // way.
    bool VerboseLogging = false;
};

/// Fills one configuration, one strategy at a time.
class IConsentFlowConfigurationBuilder {
public:
    virtual ~IConsentFlowConfigurationBuilder() = default;
    virtual IConsentFlowConfigurationBuilder& CmpStrategy(std::shared_ptr<ICmpProvider> provider) = 0;
    virtual IConsentFlowConfigurationBuilder& Vendors(std::shared_ptr<IDataProcessingServices> processors) = 0;
    virtual IConsentFlowConfigurationBuilder& AgeStorageStrategy(std::shared_ptr<IAge> storage) = 0;
    virtual IConsentFlowConfigurationBuilder&
    RegionRestrictionsStrategy(std::shared_ptr<IRegionRestrictions> region) = 0;
    virtual IConsentFlowConfigurationBuilder& VerboseLogging(bool verbose) = 0;
    virtual IConsentFlowConfigurationBuilder& AdTracking(Ref<AppTrackingAuthorization> tracking) = 0;
    /// The same field as RegionRestrictionsStrategy.
    virtual IConsentFlowConfigurationBuilder& RegionRestrictions(std::shared_ptr<IRegionRestrictions> region) = 0;
    /// The configuration itself, not a copy: it lives as long as the builder.
    virtual ConsentFlowConfiguration& Build() = 0;
};

class ConsentFlowConfigurationBuilder final : public IConsentFlowConfigurationBuilder {
public:
    // Not part of the interface, so it can be called only on the concrete type. The other setters
    // return that type too, so this one may stand anywhere in the chain.
    ConsentFlowConfigurationBuilder& AgeGateStrategy(std::shared_ptr<IAgeGate> gate);
    ConsentFlowConfigurationBuilder& CmpStrategy(std::shared_ptr<ICmpProvider> provider) override;
    ConsentFlowConfigurationBuilder& Vendors(std::shared_ptr<IDataProcessingServices> processors) override;
    ConsentFlowConfigurationBuilder& AgeStorageStrategy(std::shared_ptr<IAge> storage) override;
    ConsentFlowConfigurationBuilder& RegionRestrictionsStrategy(std::shared_ptr<IRegionRestrictions> region) override;
    ConsentFlowConfigurationBuilder& VerboseLogging(bool verbose) override;
    ConsentFlowConfigurationBuilder& AdTracking(Ref<AppTrackingAuthorization> tracking) override;
    ConsentFlowConfigurationBuilder& RegionRestrictions(std::shared_ptr<IRegionRestrictions> region) override;
    ConsentFlowConfiguration& Build() override { return m_configuration; }

private:
    ConsentFlowConfiguration m_configuration;
};

} // namespace Axle

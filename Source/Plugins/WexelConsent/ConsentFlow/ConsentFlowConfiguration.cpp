/*
 * Implements the chained setters for the start-up flow's configuration. Each takes its argument by
 * value and moves it into its field, so a caller that keeps its own shared pointer goes on sharing
 * the strategy, while a temporary is simply handed over. The setters do not depend on each other:
 * they may come in any order, the last value wins, and a null pointer is stored as given.
 */
#include "Plugins/WexelConsent/ConsentFlow/ConsentFlowConfiguration.h"

#include "Plugins/WexelCore/Components/AppTrackingAuthorization.h"

namespace Axle {

ConsentFlowConfigurationBuilder& ConsentFlowConfigurationBuilder::AgeGateStrategy(std::shared_ptr<IAgeGate> gate) {
    m_configuration.AgeGate = std::move(gate);
    return *this;
}

ConsentFlowConfigurationBuilder& ConsentFlowConfigurationBuilder::CmpStrategy(std::shared_ptr<ICmpProvider> provider) {
    m_configuration.CmpProvider = std::move(provider);
    return *this;
}

ConsentFlowConfigurationBuilder&
ConsentFlowConfigurationBuilder::Vendors(std::shared_ptr<IDataProcessingServices> processors) {
    m_configuration.DataProcessors = std::move(processors);
    return *this;
}

ConsentFlowConfigurationBuilder& ConsentFlowConfigurationBuilder::AgeStorageStrategy(std::shared_ptr<IAge> storage) {
    m_configuration.Age = std::move(storage);
    return *this;
}

ConsentFlowConfigurationBuilder&
ConsentFlowConfigurationBuilder::RegionRestrictionsStrategy(std::shared_ptr<IRegionRestrictions> region) {
    m_configuration.RegionRestrictions = std::move(region);
    return *this;
}

ConsentFlowConfigurationBuilder&
ConsentFlowConfigurationBuilder::RegionRestrictions(std::shared_ptr<IRegionRestrictions> region) {
    // Forwards instead of storing, so both names write one field and the later of two calls
    // decides.
    return RegionRestrictionsStrategy(std::move(region));
}

ConsentFlowConfigurationBuilder& ConsentFlowConfigurationBuilder::VerboseLogging(bool verbose) {
    m_configuration.VerboseLogging = verbose;
    return *this;
}

ConsentFlowConfigurationBuilder& ConsentFlowConfigurationBuilder::AdTracking(Ref<AppTrackingAuthorization> tracking) {
    m_configuration.AdTracking = std::move(tracking);
    return *this;
}

} // namespace Axle

/*
 * Collects the age-gate facts from the consent manager and the store's age signals into one text
 * map. The two sources are independent: each is asked only if it exists, and a missing one simply
 * adds no keys.
 */
#include "Plugins/WexelConsent/ConsentFlow/ConsentStandardAnalyticsProperties.h"

#include "Engine/Base/Names.h"
#include "Plugins/WexelConsent/Age/AgeSignals.h"
#include "Plugins/WexelConsent/ConsentFlow/ConsentManager.h"

namespace Axle {

namespace {

void AddAgeGateFacts(const ConsentManager& manager, std::map<std::string, std::string>& properties) {
    const IRegionRestrictions* region = manager.RegionRestrictions();
    if (!region || !region->MustHaveAgeGate()) {
        properties["AgeGateRequired"] = "false";
        return;
    }
    properties["AgeGateRequired"] = "true";
    // The region can require a gate while the manager still has no age or gate object, so both
    // lookups have a fallback: the None group here and "NoAgeGate" for the source.
    properties["AgeGroup"] = EnumName(manager.Age() ? manager.Age()->GetAgeGroup() : AgeGroup::None);
    properties["AgeSource"] = manager.AgeGate() ? manager.AgeGate()->GetAgeSource() : std::string("NoAgeGate");
    properties["AgeGateType"] = EnumName(region->GetAgeGateType());
    properties["Minimum Age"] = EnumName(region->GetMinimumAgeToPlay());
    properties["Adult Age"] = EnumName(region->GetAdultVerificationRequiredAge());
}

} // namespace

std::map<std::string, std::string> ConsentStandardAnalyticsProperties::StandardAgeAnalyticsProperties() {
    std::map<std::string, std::string> properties;
    if (ConsentManager::Exists()) {
        AddAgeGateFacts(*ConsentManager::Get(), properties);
    }
    if (AgeSignals::HasInstance()) {
        properties["AppStoreAgeSupportOnDevice"] =
            AgeSignals::GetInstance().IsAppStoreAgeRangeServiceSupported() ? "True" : "False";
    }
    return properties;
}

} // namespace Axle

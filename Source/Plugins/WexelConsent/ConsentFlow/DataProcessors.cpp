/*
 * Holds the fixed table of data processors and builds the list handed to the consent platform from
 * it. The rest are provider methods outside the flow, which throw std::logic_error so that a
 * mistaken call shows at once.
 */
#include "Plugins/WexelAds/AdsDataProcessors.h"
#include "Plugins/WexelAnalytics/Providers/AmplitudeAnalyticsStrategy.h"
#include "Plugins/WexelAnalytics/Providers/AppsflyerAnalyticsStrategy.h"
#include "Plugins/WexelConsent/ConsentFlow/ConsentStrategies.h"

#include <stdexcept>

namespace Axle {

namespace {

// Holds views only, so both texts must outlive the table; literals and static constants do.
struct Known {
    std::string_view name;
    std::string_view templateId;
};

// The list keeps this order. A new service needs one row here, with its name taken from the
// constant its own module uses.
constexpr Known k_processors[] = {
    {AdsDataProcessors::AppLovin, "fHczTMzX8"},
    {AdsDataProcessors::FacebookAudienceNetwork, "ax0Nljnj2szF_r"},
    {AdsDataProcessors::HyprMX, "ROCBK21nx"},
    {AdsDataProcessors::IronSource, "9dchbL797"},
    {AdsDataProcessors::Mintegral, "E6AgqirYV"},
    {AdsDataProcessors::EngineAds, "hpb62D82I"},
    {AdsDataProcessors::GoogleAds, "S1_9Vsuj-Q"},
    {AdsDataProcessors::SuperSonic, "xLgL2b0bmU-RT_"},
    {AdsDataProcessors::Fyber, "H17alcVo_iZ7"},
    {AmplitudeAnalyticsStrategy::DataProcessorId, "Sk9kb5VoOi-7"},
    {AppsflyerAnalyticsStrategy::DataProcessorId, "Gx9iMF__f"},
};

// Being noreturn, it lets CanCollectConsent below end without returning a bool.
[[noreturn]] void NotImplemented(const char* what) {
    throw std::logic_error(std::string(what) + " is not implemented");
}

} // namespace

// The processors are fresh objects too, so SetName or SetTemplateId on one changes neither the
// table nor a later list.
std::vector<std::shared_ptr<IDataProcessor>> DataProcessors::GetDataProcessingServices() const {
    std::vector<std::shared_ptr<IDataProcessor>> processors;
    for (const Known& known : k_processors) {
        processors.push_back(
            std::make_shared<UserCentricsDataProcessor>(std::string(known.name), std::string(known.templateId)));
    }
    return processors;
}

bool DefaultCmpProvider::CanCollectConsent() {
    NotImplemented("DefaultCmpProvider::CanCollectConsent");
}

void DefaultCmpProvider::DisplayConsent(std::function<void(bool)> /*callback*/) {
    NotImplemented("DefaultCmpProvider::DisplayConsent");
}

void DefaultCmpProvider::Reset() {
    NotImplemented("DefaultCmpProvider::Reset");
}

void UsercentricsCmpProvider::DisplayConsent(std::function<void(bool)> /*callback*/) {
    NotImplemented("UsercentricsCmpProvider::DisplayConsent");
}

void UsercentricsCmpProvider::Reset() {
    NotImplemented("UsercentricsCmpProvider::Reset");
}

} // namespace Axle

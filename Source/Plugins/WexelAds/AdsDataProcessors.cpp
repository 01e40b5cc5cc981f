/*
 * Copies the header's constants into owned strings on each call, so a caller can change its list
 * without affecting another's.
 */
#include "Plugins/WexelAds/AdsDataProcessors.h"

namespace Axle::AdsDataProcessors {

std::vector<std::string> GetDPSNames() {
    return {std::string(AppLovin),  std::string(FacebookAudienceNetwork),
            std::string(HyprMX),    std::string(IronSource),
            std::string(Mintegral), std::string(EngineAds),
            std::string(GoogleAds), std::string(SuperSonic),
            std::string(Fyber)};
}

} // namespace Axle::AdsDataProcessors

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Axle::AdsDataProcessors {

/// The advert networks' names as the consent platform records them.
constexpr std::string_view AppLovin = "AppLovin";
constexpr std::string_view FacebookAudienceNetwork = "FacebookAudienceNetwork";
constexpr std::string_view HyprMX = "HyprMX";
constexpr std::string_view IronSource = "ironSource";
constexpr std::string_view Mintegral = "Mintegral";
constexpr std::string_view EngineAds = "EngineAds";
constexpr std::string_view GoogleAds = "GoogleAds";
constexpr std::string_view SuperSonic = "SuperSonic";
constexpr std::string_view Fyber = "Fyber";

/// A new list of them, in the order the facade replays their consent entries.
std::vector<std::string> GetDPSNames();

} // namespace Axle::AdsDataProcessors

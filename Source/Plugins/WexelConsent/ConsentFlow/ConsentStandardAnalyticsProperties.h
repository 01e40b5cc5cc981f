#pragma once

#include <map>
#include <string>

namespace Axle {

/// The age-gate facts as text properties, for any analytics caller that wants them.
class ConsentStandardAnalyticsProperties {
public:
    /// Empty when neither the consent manager nor the store age signals exist. With a manager whose region needs
    /// no age gate (expired rules included) only "AgeGateRequired" = "false" is reported of the gate.
    static std::map<std::string, std::string> StandardAgeAnalyticsProperties();
};

} // namespace Axle

#pragma once

#include "Plugins/WexelConsent/Age/AgeSignals.h"

#include <string_view>

namespace Axle {

/// The mock store age that developers set for testing the age gate, kept in the SDK's preferences (with the cloud
/// copy where there is one) until deleted.
class AgeRangeDebugUtility {
public:
    static constexpr std::string_view k_mockPlayerLowerAgeKey = "MockPlayerLowerAge";
    static constexpr std::string_view k_mockPlayerVerificationStatusKey = "MockPlayerVerificationStatus";

    /// Years; 0 when none is set.
    static int MockPlayerLowerAge();
    static void SetMockPlayerLowerAge(int age);
    static AgeSignals::AgeRangeRequestState MockPlayerVerificationStatus();
    static void SetMockPlayerVerificationStatus(AgeSignals::AgeRangeRequestState status);
    /// True when both values are set.
    static bool HasMockPlayerData();
    static void DeleteMockPlayerData();
};

} // namespace Axle

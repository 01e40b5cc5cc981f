#pragma once

#include <string>

namespace Axle {

/// The player's age band.
enum class AgeGroup { None = -1, AgeGroup0 = 0, AgeGroup1 = 1, AgeGroup2 = 2, AgeGroup3 = 3 };

/// How a region settles the player's age.
enum class AgeGateType { None = 0, SelfDeclared = 1, AppStoreSignals = 2, AdultVerified = 3 };

namespace AgeGroupUtil {

/// The band as players read it: "0-12", "13-15", "16-17", "18+", and "N/A" for none or an unknown value.
std::string AgeGroupNames(AgeGroup group);

} // namespace AgeGroupUtil

} // namespace Axle

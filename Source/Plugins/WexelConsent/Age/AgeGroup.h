#pragma once

namespace Axle {

/// The player's age band.
enum class AgeGroup { None = -1, AgeGroup0 = 0, AgeGroup1 = 1, AgeGroup2 = 2, AgeGroup3 = 3 };

/// How a region settles the player's age.
enum class AgeGateType { None = 0, SelfDeclared = 1, AppStoreSignals = 2, AdultVerified = 3 };

} // namespace Axle

#pragma once

#include "Plugins/WexelConsent/Age/AgeSignals.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"

#include <string>

/// The mock store age answer that the developer tools keep for testing the age gate: two integers of the SDK
/// preferences, written with the cloud flag. Absent keys read as 0 (`declinedSharing` and no lower age).
namespace Axle::MockPlayerData {

inline const std::string k_lowerAgeKey = "MockPlayerLowerAge";
inline const std::string k_verificationStatusKey = "MockPlayerVerificationStatus";

inline int LowerAge() {
    return WexelPlayerPrefs::GetInt(k_lowerAgeKey, 0, true);
}
inline AgeSignals::AgeRangeRequestState VerificationStatus() {
    return static_cast<AgeSignals::AgeRangeRequestState>(WexelPlayerPrefs::GetInt(k_verificationStatusKey, 0, true));
}
inline void SetLowerAge(int age) {
    WexelPlayerPrefs::SetInt(k_lowerAgeKey, age, true);
}
inline void SetVerificationStatus(AgeSignals::AgeRangeRequestState status) {
    WexelPlayerPrefs::SetInt(k_verificationStatusKey, static_cast<int>(status), true);
}
inline bool Exists() {
    return WexelPlayerPrefs::HasKey(k_lowerAgeKey, true) && WexelPlayerPrefs::HasKey(k_verificationStatusKey, true);
}
inline void Delete() {
    WexelPlayerPrefs::DeleteKey(k_lowerAgeKey, true);
    WexelPlayerPrefs::DeleteKey(k_verificationStatusKey, true);
}

} // namespace Axle::MockPlayerData

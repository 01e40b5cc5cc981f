/*
 * Reads and writes the mock age and request state as two integers in the player preferences.
 * Either getter gives 0 when nothing is stored, so HasMockPlayerData is what tells a real 0 from a
 * missing value.
 */
#include "Plugins/WexelConsent/Age/AgeRangeDebugUtility.h"

#include "Plugins/WexelCore/WexelPlayerPrefs.h"

namespace Axle {

namespace {

const std::string k_lowerAge(AgeRangeDebugUtility::k_mockPlayerLowerAgeKey);
const std::string k_status(AgeRangeDebugUtility::k_mockPlayerVerificationStatusKey);

} // namespace

int AgeRangeDebugUtility::MockPlayerLowerAge() {
    return WexelPlayerPrefs::GetInt(k_lowerAge, 0, true);
}

void AgeRangeDebugUtility::SetMockPlayerLowerAge(int age) {
    WexelPlayerPrefs::SetInt(k_lowerAge, age, true);
}

AgeSignals::AgeRangeRequestState AgeRangeDebugUtility::MockPlayerVerificationStatus() {
    // The state is stored as its enum number, so renumbering the enum would change what saved
    // values mean.
    return static_cast<AgeSignals::AgeRangeRequestState>(WexelPlayerPrefs::GetInt(k_status, 0, true));
}

void AgeRangeDebugUtility::SetMockPlayerVerificationStatus(AgeSignals::AgeRangeRequestState status) {
    WexelPlayerPrefs::SetInt(k_status, static_cast<int>(status), true);
}

bool AgeRangeDebugUtility::HasMockPlayerData() {
    // Half a record does not count: both keys must exist.
    return WexelPlayerPrefs::HasKey(k_lowerAge, true) && WexelPlayerPrefs::HasKey(k_status, true);
}

void AgeRangeDebugUtility::DeleteMockPlayerData() {
    WexelPlayerPrefs::DeleteKey(k_lowerAge, true);
    WexelPlayerPrefs::DeleteKey(k_status, true);
}

} // namespace Axle

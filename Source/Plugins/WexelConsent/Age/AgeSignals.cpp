/*
 * Passes age queries to whichever provider is installed and turns the lower bound it reports into
 * one of the game's bands. Without a provider, requests are answered at once as notAvailable, so
 * callers still get their callback.
 */
#include "Plugins/WexelConsent/Age/AgeSignals.h"

#include "Plugins/WexelConsent/Age/GooglePlayAgeSignalsStrategy.h"

namespace Axle {

namespace {

// Matches exact values, not ranges: 16 gives AgeGroup2, but 15 or 0 gives AgeGroup0. The 0 sent
// with a failure thus lands in the youngest band.
AgeGroup BandOfLowerBound(int lowerBounds) {
    switch (lowerBounds) {
    case 13: return AgeGroup::AgeGroup1;
    case 16: return AgeGroup::AgeGroup2;
    case 18: return AgeGroup::AgeGroup3;
    default: return AgeGroup::AgeGroup0;
    }
}

} // namespace

// Calling it again destroys the earlier instance, so references from GetInstance must not be kept
// across it.
AgeSignals& AgeSignals::Create() {
    *m_instance = std::make_unique<AgeSignals>();
    return **m_instance;
}

void AgeSignals::Initialize() {
    m_provider = std::make_unique<GooglePlayAgeSignalsStrategy>();
}

void AgeSignals::SetFakeUser(int ageLower, int ageUpper, AgeRangeRequestState status) {
    m_fakeAgeLower = ageLower;
    m_fakeAgeUpper = ageUpper;
    m_fakeVerificationStatus = status;
    if (m_provider) {
        m_provider->SetMockPlayerData({ageLower, ageUpper, status});
    }
}

bool AgeSignals::IsAppStoreAgeRangeServiceSupported() {
    return m_provider && m_provider->IsAppStoreAgeRangeServiceSupported();
}

void AgeSignals::RequestAgeRange(int ageGate1, int ageGate2, int ageGate3, AgeRangeRequestResponse onComplete) {
    if (!m_provider) {
        onComplete(false, 0, AgeRangeRequestState::notAvailable);
        return;
    }
    m_provider->RequestAgeRange(ageGate1, ageGate2, ageGate3, std::move(onComplete));
}

void AgeSignals::RequestAgeGroup(AgeGroupRequestResponse onComplete) {
    if (!IsAppStoreAgeRangeServiceSupported()) {
        onComplete(false, AgeGroup::AgeGroup0, AgeRangeRequestState::notAvailable);
        return;
    }
    // These thresholds are the same numbers as the cases in BandOfLowerBound; change them
    // together.
    RequestAgeRange(13, 16, 18,
                    [onComplete = std::move(onComplete)](bool success, int lower, AgeRangeRequestState state) {
                        onComplete(success, BandOfLowerBound(lower), state);
                    });
}

} // namespace Axle

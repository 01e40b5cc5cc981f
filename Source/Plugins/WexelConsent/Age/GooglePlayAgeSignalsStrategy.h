#pragma once

#include "Plugins/WexelConsent/Age/AgeSignals.h"
#include "Plugins/WexelConsent/Age/GoogleAgeSignalsWrapper.h"

namespace Axle {

/// The store's age signals through the plug-in: its answers become a request state and a lower age bound. Once
/// given mock data it asks the plug-in's test request with those values, for good.
class GooglePlayAgeSignalsStrategy final : public AgeSignals::IAgeRangeProvider {
public:
    using Status = GoogleAgeSignalsWrapper::AgeSignalsVerificationStatus;
    using State = AgeSignals::AgeRangeRequestState;

    void RequestAgeRange(int ageGate1, int ageGate2, int ageGate3,
                         AgeSignals::AgeRangeRequestResponse onComplete) override;
    /// True in fake mode; otherwise the plug-in's answer, asked each time.
    bool IsAppStoreAgeRangeServiceSupported() override;
    void SetMockPlayerData(const AgeSignals::MockPlayerAgeData& mock) override;

    /// The store's verification status as a request state.
    static State ConvertState(Status status);
    /// A request state as the status a fake user is asked for with.
    static Status ConvertStateToSignalsAPIStatus(State state);
    /// What a failed answer means, by its error code first and then its access status.
    static State ConvertFailure(std::optional<GoogleAgeSignalsWrapper::AgeSignalsErrorCode> errorCode,
                                std::optional<GoogleAgeSignalsWrapper::AgeSignalsAccessStatus> accessStatus);

private:
    void RequestLive(AgeSignals::AgeRangeRequestResponse onComplete);
    void RequestFake(AgeSignals::AgeRangeRequestResponse onComplete);

    bool m_isFake = false;
    int m_testLowerAge = 0;
    int m_testUpperAge = 0;
    Status m_testUserStatus = Status::UNKNOWN;
    bool m_isAgeRangeServiceAvailable = false;
};

/// A provider for platforms without store age signals: never supported, and every request answers at once that the
/// service is not available.
class DummyAgeRangeStrategy final : public AgeSignals::IAgeRangeProvider {
public:
    void RequestAgeRange(int, int, int, AgeSignals::AgeRangeRequestResponse onComplete) override {
        onComplete(false, 0, AgeSignals::AgeRangeRequestState::notAvailable);
    }
    bool IsAppStoreAgeRangeServiceSupported() override { return false; }
    void SetMockPlayerData(const AgeSignals::MockPlayerAgeData&) override {}
};

} // namespace Axle

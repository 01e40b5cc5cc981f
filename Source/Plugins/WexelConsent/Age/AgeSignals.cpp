#include "Plugins/WexelConsent/Age/AgeSignals.h"

#include "Engine/Base/Names.h"
#include "Platform/AgeSignals/StoreAgeSignals.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <fmt/format.h>

namespace Axle {

namespace {

using State = AgeSignals::AgeRangeRequestState;
using Store = StoreAgeSignals::VerificationStatus;

State ConvertState(Store status) {
    switch (status) {
    case Store::VERIFIED:
    case Store::SUPERVISED:
    case Store::DECLARED: return State::sharing;
    case Store::SUPERVISED_APPROVAL_PENDING:
    case Store::SUPERVISED_APPROVAL_DENIED: return State::declinedSharing;
    case Store::UNKNOWN: return State::invalidRequest;
    }
    return State::notAvailable;
}

State ConvertFailure(std::optional<StoreAgeSignals::ErrorCode> error,
                     std::optional<StoreAgeSignals::AccessStatus> access) {
    if (error && *error != StoreAgeSignals::ErrorCode::NO_ERROR) {
        return State::notAvailable;
    }
    if (!access) {
        return State::invalidRequest;
    }
    if (*access == StoreAgeSignals::AccessStatus::NOT_SHARED) {
        return State::declinedSharing;
    }
    return *access == StoreAgeSignals::AccessStatus::VERIFICATION_REQUIRED ? State::notAvailable
                                                                           : State::invalidRequest;
}

/// The store's age signals through the device's plug-in.
class StoreAgeSignalsStrategy final : public AgeSignals::IAgeRangeProvider {
public:
    bool IsAppStoreAgeRangeServiceSupported() override {
        const bool available = StoreAgeSignals::IsAvailable();
        WexelCore::Log(fmt::format("[Play Age Signals API] Age range service available: {}", available));
        return available;
    }

    void RequestAgeRange(int, int, int, AgeSignals::AgeRangeRequestResponse onComplete) override {
        StoreAgeSignals::Request([onComplete = std::move(onComplete)](std::optional<StoreAgeSignals::Result> result) {
            // The store answers on its own thread: the answer acts on the main thread.
            WexelCore::ExecuteOnMainThread([onComplete, result] { Answer(onComplete, result); });
        });
    }

private:
    static void Answer(const AgeSignals::AgeRangeRequestResponse& onComplete,
                       const std::optional<StoreAgeSignals::Result>& result) {
        if (!result) {
            WexelCore::LogWarning("[Play Age Signals API] Request returned no result, mapped to notAvailable");
            onComplete(false, 0, State::notAvailable);
        } else if (result->success) {
            const State state = ConvertState(result->userStatus);
            WexelCore::Log(fmt::format("[Play Age Signals API] Request succeeded: userStatus {} mapped to {}, "
                                       "reporting lowerBounds {}",
                                       EnumName(result->userStatus), EnumName(state), result->ageLower.value_or(0)));
            onComplete(true, result->ageLower.value_or(0), state);
        } else {
            const State state = ConvertFailure(result->errorCode, result->accessStatus);
            WexelCore::LogWarning(fmt::format("[Play Age Signals API] Request failed, mapped to {}", EnumName(state)));
            onComplete(false, 0, state);
        }
    }
};

AgeGroup BandOfLowerBound(int lowerBounds) {
    switch (lowerBounds) {
    case 13: return AgeGroup::AgeGroup1;
    case 16: return AgeGroup::AgeGroup2;
    case 18: return AgeGroup::AgeGroup3;
    default: return AgeGroup::AgeGroup0;
    }
}

} // namespace

AgeSignals& AgeSignals::Create() {
    *m_instance = std::make_unique<AgeSignals>();
    return **m_instance;
}

void AgeSignals::Initialize() {
    m_provider = std::make_unique<StoreAgeSignalsStrategy>();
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
    RequestAgeRange(13, 16, 18,
                    [onComplete = std::move(onComplete)](bool success, int lower, AgeRangeRequestState state) {
                        onComplete(success, BandOfLowerBound(lower), state);
                    });
}

} // namespace Axle

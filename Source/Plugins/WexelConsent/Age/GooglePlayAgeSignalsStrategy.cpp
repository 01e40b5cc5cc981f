/*
 * Answers age requests from the store's plug-in, either live or with mock values, and translates
 * the plug-in's statuses and errors into the game's request states. Setting mock data switches
 * both the support check and later requests to the fake path. Live answers are mapped by
 * verification status when they succeed and by error and access codes when they fail. Each path
 * ends by calling the completion with a success flag, a lower age and a state, with 0 standing for
 * an age that was not given.
 */
#include "Plugins/WexelConsent/Age/GooglePlayAgeSignalsStrategy.h"

#include "Engine/Base/Names.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <fmt/format.h>

namespace Axle {

namespace {

using Wrapper = GoogleAgeSignalsWrapper;

template <class E>
std::string NameOrNone(const std::optional<E>& value) {
    return value ? EnumName(*value) : std::string("none");
}

std::string Optional(const std::optional<int>& value) {
    return value ? std::to_string(*value) : std::string();
}

} // namespace

// Success of the request and willingness to share are separate things: a pending or denied
// approval is a good answer that still maps to declinedSharing.
GooglePlayAgeSignalsStrategy::State GooglePlayAgeSignalsStrategy::ConvertState(Status status) {
    switch (status) {
    case Status::VERIFIED:
    case Status::SUPERVISED:
    case Status::DECLARED: return State::sharing;
    case Status::SUPERVISED_APPROVAL_PENDING:
    case Status::SUPERVISED_APPROVAL_DENIED: return State::declinedSharing;
    case Status::UNKNOWN: return State::invalidRequest;
    }
    // No default label is used above, so this line catches a number outside the enum, which the
    // wrapper's unchecked cast can let through.
    return State::notAvailable;
}

// Works as the inverse of ConvertState for two states: sharing becomes VERIFIED and comes back as
// sharing, and declinedSharing also survives the trip. The other two both become UNKNOWN, which
// ConvertState reads as invalidRequest.
GooglePlayAgeSignalsStrategy::Status GooglePlayAgeSignalsStrategy::ConvertStateToSignalsAPIStatus(State state) {
    switch (state) {
    case State::declinedSharing: return Status::SUPERVISED_APPROVAL_DENIED;
    case State::sharing: return Status::VERIFIED;
    case State::notAvailable:
    case State::invalidRequest: break;
    }
    return Status::UNKNOWN;
}

GooglePlayAgeSignalsStrategy::State
GooglePlayAgeSignalsStrategy::ConvertFailure(std::optional<Wrapper::AgeSignalsErrorCode> errorCode,
                                             std::optional<Wrapper::AgeSignalsAccessStatus> accessStatus) {
    using Access = Wrapper::AgeSignalsAccessStatus;
    // A real error outranks the access status: NETWORK_ERROR together with NOT_SHARED gives
    // notAvailable, not declinedSharing. NO_ERROR is treated like an absent code, and the access
    // status decides.
    if (errorCode && *errorCode != Wrapper::AgeSignalsErrorCode::NO_ERROR) {
        return State::notAvailable;
    }
    if (!accessStatus) {
        return State::invalidRequest;
    }
    switch (*accessStatus) {
    case Access::NOT_SHARED: return State::declinedSharing;
    case Access::VERIFICATION_REQUIRED: return State::notAvailable;
    case Access::UNSPECIFIED:
    case Access::SHARED: break;
    }
    // A failure that carries UNSPECIFIED or SHARED explains nothing, so it ends up with the same
    // state as a missing access status.
    return State::invalidRequest;
}

bool GooglePlayAgeSignalsStrategy::IsAppStoreAgeRangeServiceSupported() {
    // Skips the wrapper's device level check, so it does not stop a mock player from being
    // requested.
    if (m_isFake) {
        return true;
    }
    m_isAgeRangeServiceAvailable = Wrapper::IsAgeRangeServiceAvailable();
    WexelCore::Log(fmt::format("[Play Age Signals API] Age range service available: {0}",
                               m_isAgeRangeServiceAvailable ? "True" : "False"));
    return m_isAgeRangeServiceAvailable;
}

void GooglePlayAgeSignalsStrategy::SetMockPlayerData(const AgeSignals::MockPlayerAgeData& mock) {
    m_testLowerAge = mock.AgeLowerBounds;
    m_testUpperAge = mock.AgeUpperBounds;
    // The status is stored in the plug-in's terms, because that is what the test request takes.
    m_testUserStatus = ConvertStateToSignalsAPIStatus(mock.SharingStatus);
    // Nothing here sets this back to false, so going live again takes a new strategy object.
    m_isFake = true;
    WexelCore::Log(fmt::format("[Play Age Signals API] Set fake user: age low: {0}, age upper: {1}, status: {2}",
                               m_testLowerAge, m_testUpperAge, EnumName(m_testUserStatus)));
}

// The three thresholds are ignored in both modes. The reported lower bound is the plug-in's own,
// and sorting it into bands is left to the caller.
void GooglePlayAgeSignalsStrategy::RequestAgeRange(int, int, int, AgeSignals::AgeRangeRequestResponse onComplete) {
    if (m_isFake) {
        RequestFake(std::move(onComplete));
    } else {
        RequestLive(std::move(onComplete));
    }
}

void GooglePlayAgeSignalsStrategy::RequestLive(AgeSignals::AgeRangeRequestResponse onComplete) {
    Wrapper::RequestAgeRange([onComplete](const std::optional<Wrapper::AgeSignalsResultData>& result) {
        if (!result) {
            WexelCore::LogWarning(fmt::format("[Play Age Signals API] Request returned no result, mapped to {0}",
                                              EnumName(State::notAvailable)));
            onComplete(false, 0, State::notAvailable);
            return;
        }
        if (result->success) {
            const State state = ConvertState(result->userStatus);
            WexelCore::Log(fmt::format("[Play Age Signals API] Request succeeded: userStatus {0} (ageLower: {1}, "
                                       "ageUpper: {2}, accessStatus: {3}) mapped to {4}, reporting lowerBounds {5}",
                                       EnumName(result->userStatus), Optional(result->ageLower),
                                       Optional(result->ageUpper), NameOrNone(result->accessStatus), EnumName(state),
                                       result->ageLower.value_or(0)));
            // The flag is true even when the state is declinedSharing or invalidRequest, so
            // receivers must look at both. A missing lower age is sent as 0, which
            // AgeSignals::RequestAgeGroup turns into the youngest band.
            onComplete(true, result->ageLower.value_or(0), state);
            return;
        }
        const State state = ConvertFailure(result->errorCode, result->accessStatus);
        WexelCore::LogWarning(
            fmt::format("[Play Age Signals API] Request failed: errorCode {0}, accessStatus {1} mapped to {2}",
                        NameOrNone(result->errorCode), NameOrNone(result->accessStatus), EnumName(state)));
        onComplete(false, 0, state);
    });
}

void GooglePlayAgeSignalsStrategy::RequestFake(AgeSignals::AgeRangeRequestResponse onComplete) {
    Wrapper::RequestTestAgeRange(
        m_testLowerAge, m_testUpperAge, static_cast<int>(m_testUserStatus),
        [onComplete](const std::optional<Wrapper::AgeSignalsResultData>& result) {
            if (!result) {
                WexelCore::LogWarning(
                    fmt::format("[Play Age Signals API] Fake request returned no result, mapped to {0}",
                                EnumName(State::declinedSharing)));
                // The test request also reports a failed answer as none, so this state covers
                // failures as well as a missing result. The live path uses notAvailable for its
                // empty result.
                onComplete(false, 0, State::declinedSharing);
                return;
            }
            WexelCore::Log(fmt::format("Game Logic: We confirmed the user data [success: {0}, installID: {1}, "
                                       "userStatus: {2}, ageLower: {3}, ageUpper: {4}]",
                                       result->success ? "True" : "False", result->installID,
                                       EnumName(result->userStatus), Optional(result->ageLower),
                                       Optional(result->ageUpper)));
            const State state = ConvertState(result->userStatus);
            WexelCore::Log(fmt::format("[Play Age Signals API] Fake result: userStatus {0} mapped to {1}",
                                       EnumName(result->userStatus), EnumName(state)));
            // The flag is true whenever this point is reached, since RequestTestAgeRange lets only
            // successful results through.
            onComplete(result->success, result->ageLower.value_or(0), state);
        });
}

} // namespace Axle

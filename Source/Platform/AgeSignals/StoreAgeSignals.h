#pragma once

#include <functional>
#include <optional>

/// The store's age signals: what the store knows of the player's age, without asking the player. It answers on a
/// thread of its own, as the store does; the setting "agesignals.answer" chooses the answer and "agesignals.lowerAge"
/// the lower bound of a shared age. Requests are appended to "Services/agesignals.jsonl".
namespace Axle::StoreAgeSignals {

enum class VerificationStatus {
    VERIFIED = 0,
    SUPERVISED = 1,
    SUPERVISED_APPROVAL_PENDING = 2,
    SUPERVISED_APPROVAL_DENIED = 3,
    UNKNOWN = 4,
    DECLARED = 5
};
enum class ErrorCode { NO_ERROR = 0, API_NOT_AVAILABLE = -1, NETWORK_ERROR = -3, INTERNAL_ERROR = -100 };
enum class AccessStatus { UNSPECIFIED = 0, SHARED = 1, NOT_SHARED = 2, VERIFICATION_REQUIRED = 3 };

/// One answer of the store.
struct Result {
    bool success = false;
    VerificationStatus userStatus = VerificationStatus::UNKNOWN;
    std::optional<int> ageLower;
    std::optional<int> ageUpper;
    std::optional<ErrorCode> errorCode;
    std::optional<AccessStatus> accessStatus;
};

/// Whether this device's store offers age signals. Main thread.
bool IsAvailable();
/// Asks the store; the answer, or nothing, comes on another thread. Main thread.
void Request(std::function<void(std::optional<Result>)> onResult);

} // namespace Axle::StoreAgeSignals

#pragma once

#include <functional>
#include <optional>
#include <string>

/// The store's age-signals plug-in: what the store knows of the player's age, without asking the player. It answers
/// on a thread of its own, as the store does; the setting "agesignals.answer" chooses the answer (Unsupported makes
/// the device's system too old for it) and "agesignals.lowerAge" the lower bound of a shared age. Test requests
/// answer with the values they are given. Requests are appended to "Services/agesignals.jsonl". The Java bridge
/// reaches it as the plug-in's class.
namespace Axle::StoreAgeSignals {

enum class VerificationStatus {
    VERIFIED = 0,
    SUPERVISED = 1,
    SUPERVISED_APPROVAL_PENDING = 2,
    SUPERVISED_APPROVAL_DENIED = 3,
    UNKNOWN = 4,
    DECLARED = 5
};

/// One answer of the store, with its fields as the plug-in's result object carries them.
struct Result {
    bool success = false;
    std::optional<int> userStatus;
    std::optional<int> ageLower;
    std::optional<int> ageUpper;
    std::optional<int> errorCode;
    std::optional<int> accessStatus;
    std::string installID;
};

using OnResult = std::function<void(std::optional<Result>)>;

/// The device's system API level, as the plug-in reads it.
int DeviceSdkVersion();
/// Asks the store; the answer, or nothing, comes on another thread.
void PlayAgeSignals(OnResult onResult);
/// A test answer built from the given values, on another thread.
void TestAgeRange(int ageLower, int ageUpper, int userStatus, OnResult onResult);

} // namespace Axle::StoreAgeSignals

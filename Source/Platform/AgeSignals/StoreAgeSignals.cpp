/*
 * Plays the store's part in an age request: the answer is built from settings, or from the
 * caller's values for a test, and handed to the callback on a separate thread. Everything that
 * reads settings or the device happens on the calling thread; the worker only waits briefly and
 * passes on a finished copy. SignalThreads owns those workers and reports whether one is still
 * busy.
 */
#include "Platform/AgeSignals/StoreAgeSignals.h"

#include "Engine/Base/Names.h"
#include "Engine/Base/Settings.h"
#include "Engine/Scene/World.h"
#include "Platform/Android/AndroidDevice.h"
#include "Platform/ServiceLog.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

namespace Axle::StoreAgeSignals {

namespace {

/// What the store answers: a kind of account, a failure, or nothing at all.
enum class Answer { Verified, Supervised, Declined, Unknown, Failed, Unsupported, None };

const Setting k_answer{"agesignals.answer", Answer::Verified,
                       "What the store's age signals answer: Verified, Supervised, Declined, Unknown, Failed, "
                       "Unsupported or None"};
const Setting k_lowerAge{"agesignals.lowerAge", 18, "The lower bound of the age that the store's age signals share"};

constexpr int k_noError = 0;
constexpr int k_networkError = -3;
constexpr int k_shared = 1;
constexpr int k_notShared = 2;
/// The first API level without the store's age service.
constexpr int k_tooOldApiLevel = 22;

int Status(VerificationStatus status) {
    return static_cast<int>(status);
}

// Fields the store would leave out stay empty rather than zero. The default branch is the failure
// answer; PlayAgeSignals keeps None and Unsupported from reaching it.
Result ResultFor(Answer answer, int lowerAge, const std::string& installId) {
    switch (answer) {
    case Answer::Verified:
        return {true, Status(VerificationStatus::VERIFIED), lowerAge, std::nullopt, k_noError, k_shared, installId};
    case Answer::Supervised:
        // The upper bound is derived from the lower: a setting of 13 shares the range 13 to 15.
        return {true, Status(VerificationStatus::SUPERVISED), lowerAge, lowerAge + 2, k_noError, k_shared, installId};
    case Answer::Declined: return {false, std::nullopt, std::nullopt, std::nullopt, k_noError, k_notShared, installId};
    case Answer::Unknown:
        return {true,     Status(VerificationStatus::UNKNOWN), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                installId};
    default: return {false, std::nullopt, std::nullopt, std::nullopt, k_networkError, std::nullopt, installId};
    }
}

/// The install's id as the store knows it: the device's secure id stands in for it.
std::string InstallId() {
    return "install-" + AndroidDevice::SecureId();
}

/// Keeps the store's threads, so that the world waits for their answers and never outlives them.
class SignalThreads : public System {
public:
    // Clearing the jthreads joins them, so no worker touches m_running after it is gone.
    ~SignalThreads() override { m_threads.clear(); }
    void Start(std::function<void()> work) {
        // Raised before the thread exists and lowered only after the callback has returned, so
        // there is no gap in which an outstanding answer goes uncounted. The work must not throw:
        // an exception leaving a thread ends the process.
        ++m_running;
        m_threads.emplace_back([this, work = std::move(work)] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            work();
            --m_running;
        });
    }
    bool IsWaitingForOutside() const override { return m_running > 0; }

private:
    std::atomic<int> m_running{0};
    std::vector<std::jthread> m_threads;
};

} // namespace

int DeviceSdkVersion() {
    if (k_answer() == Answer::Unsupported) {
        return k_tooOldApiLevel;
    }
    const std::string system = AndroidDevice::OperatingSystem();
    const std::size_t api = system.find("API-");
    // Skips the four characters of "API-" and reads digits up to the first other character:
    // "Android OS 13 / API-33" gives 33. A text without the mark gives 0.
    return api == std::string::npos ? 0 : std::atoi(system.c_str() + api + 4);
}

void PlayAgeSignals(OnResult onResult) {
    // Read once, so that the log entry and the answer agree.
    const Answer answer = k_answer();
    ServiceLog::Append("agesignals", "request", {{"answer", Value(EnumName(answer))}});
    std::optional<Result> result;
    // For None and Unsupported the result stays empty, yet the callback still runs, with nothing
    // in it.
    if (answer != Answer::None && answer != Answer::Unsupported) {
        result = ResultFor(answer, k_lowerAge(), InstallId());
    }
    World::Use<SignalThreads>().Start([onResult = std::move(onResult), result] { onResult(result); });
}

void TestAgeRange(int ageLower, int ageUpper, int userStatus, OnResult onResult) {
    ServiceLog::Append(
        "agesignals", "testRequest",
        {{"ageLower", Value(ageLower)}, {"ageUpper", Value(ageUpper)}, {"userStatus", Value(userStatus)}});
    // The status is passed on as a plain number, without a check against VerificationStatus, and
    // "agesignals.answer" has no say here.
    Result result{true, userStatus, ageLower, ageUpper, k_noError, k_shared, InstallId()};
    World::Use<SignalThreads>().Start([onResult = std::move(onResult), result] { onResult(result); });
}

} // namespace Axle::StoreAgeSignals

#include "Platform/AgeSignals/StoreAgeSignals.h"

#include "Engine/Base/Names.h"
#include "Engine/Base/Settings.h"
#include "Engine/Scene/World.h"
#include "Platform/ServiceLog.h"

#include <atomic>
#include <chrono>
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

Result ResultFor(Answer answer, int lowerAge) {
    switch (answer) {
    case Answer::Verified:
        return {true, VerificationStatus::VERIFIED, lowerAge, std::nullopt, std::nullopt, AccessStatus::SHARED};
    case Answer::Supervised:
        return {true, VerificationStatus::SUPERVISED, lowerAge, lowerAge + 2, std::nullopt, AccessStatus::SHARED};
    case Answer::Declined:
        return {false, VerificationStatus::UNKNOWN, std::nullopt, std::nullopt, std::nullopt, AccessStatus::NOT_SHARED};
    case Answer::Unknown:
        return {true, VerificationStatus::UNKNOWN, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    default:
        return {false, VerificationStatus::UNKNOWN, std::nullopt, std::nullopt, ErrorCode::NETWORK_ERROR, std::nullopt};
    }
}

/// Keeps the store's threads, so that the world waits for their answers and never outlives them.
class SignalThreads : public System {
public:
    ~SignalThreads() override { m_threads.clear(); }
    void Start(std::function<void()> work) {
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

bool IsAvailable() {
    return k_answer() != Answer::Unsupported;
}

void Request(std::function<void(std::optional<Result>)> onResult) {
    const Answer answer = k_answer();
    ServiceLog::Append("agesignals", "request", {{"answer", Value(EnumName(answer))}});
    std::optional<Result> result;
    if (answer != Answer::None && answer != Answer::Unsupported) {
        result = ResultFor(answer, k_lowerAge());
    }
    World::Use<SignalThreads>().Start([onResult = std::move(onResult), result] { onResult(result); });
}

} // namespace Axle::StoreAgeSignals

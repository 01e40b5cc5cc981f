#pragma once

#include "Engine/Base/WorldLocal.h"
#include "Plugins/WexelConsent/Age/AgeGroup.h"

#include <functional>
#include <memory>

namespace Axle {

/// The store's view of the player's age, for the age gate that trusts it. Every answer reaches its callback on the
/// main thread. One instance per process, made by the consent flow.
class AgeSignals {
public:
    enum class AgeRangeRequestState { declinedSharing = 0, sharing = 1, notAvailable = 2, invalidRequest = 3 };
    using AgeRangeRequestResponse = std::function<void(bool success, int lowerBounds, AgeRangeRequestState state)>;
    using AgeGroupRequestResponse = std::function<void(bool success, AgeGroup group, AgeRangeRequestState state)>;

    /// A developer's stand-in for the store's answer.
    struct MockPlayerAgeData {
        int AgeLowerBounds = 0;
        int AgeUpperBounds = 0;
        AgeRangeRequestState SharingStatus = AgeRangeRequestState::declinedSharing;
    };

    /// One source of store age signals.
    class IAgeRangeProvider {
    public:
        virtual ~IAgeRangeProvider() = default;
        /// The thresholds are the ages the caller cares about; the store answers a lower bound.
        virtual void RequestAgeRange(int ageGate1, int ageGate2, int ageGate3, AgeRangeRequestResponse onComplete) = 0;
        virtual bool IsAppStoreAgeRangeServiceSupported() = 0;
        /// Answers from the mock from now on, where the provider can.
        virtual void SetMockPlayerData(const MockPlayerAgeData& mockAgeData) = 0;
    };

    static AgeSignals& Create();
    static bool HasInstance() { return static_cast<bool>(*m_instance); }
    /// The instance; Create first.
    static AgeSignals& GetInstance() { return **m_instance; }
    static void Destroy() { m_instance->reset(); }

    /// Installs the store's provider, on every platform.
    void Initialize();
    /// Hands a mock answer to the provider.
    void SetFakeUser(int ageLower, int ageUpper, AgeRangeRequestState status);
    void SetProvider(std::unique_ptr<IAgeRangeProvider> provider) { m_provider = std::move(provider); }
    bool IsAppStoreAgeRangeServiceSupported();
    void RequestAgeRange(int ageGate1, int ageGate2, int ageGate3, AgeRangeRequestResponse onComplete);
    /// The band of the store's lower bound: 13, 16 and 18 open the three upper bands, anything else is the youngest.
    void RequestAgeGroup(AgeGroupRequestResponse onComplete);

private:
    std::unique_ptr<IAgeRangeProvider> m_provider;
    // Kept beside the provider's own copy; nothing reads them.
    int m_fakeAgeLower = 0;
    int m_fakeAgeUpper = 0;
    AgeRangeRequestState m_fakeVerificationStatus = AgeRangeRequestState::declinedSharing;
    inline static WorldLocal<std::unique_ptr<AgeSignals>> m_instance{};
};

} // namespace Axle

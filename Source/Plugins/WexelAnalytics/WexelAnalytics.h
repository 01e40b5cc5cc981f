#pragma once

#include "Engine/Base/Event.h"
#include "Engine/Base/WorldLocal.h"
#include "Plugins/WexelAnalytics/AnalyticsSession.h"
#include "Plugins/WexelAnalytics/RemoteConfiguration.h"
#include "Plugins/WexelAnalytics/WexelAnalyticsConfiguration.h"
#include "Plugins/WexelCore/WexelSingleton.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Axle {

class LogStoreProductList;
class LogStorePurchaseAttempt;
class UserDetails;

/// Descriptor names that select providers; empty selects every registered one.
using ProviderMask = std::vector<std::string>;

/// The one door through which the game and the SDK send analytics. It owns one strategy per outside service, sends
/// each call to all of them or to those a mask names, stamps parameterised events with the session id and a counter,
/// drops sampled events on devices left out of the sample, routes consent changes to the services concerned, holds
/// the attribution provider and fronts the remote A/B values. A persistent service; its registry is process-wide.
/// Split over WexelAnalytics.cpp (set-up, sessions, consent, attribution), WexelAnalytics_Logging.cpp and
/// WexelAnalytics_ABTest.cpp. Main thread only.
class WexelAnalytics : public WexelSingleton<WexelAnalytics> {
public:
    using PurchaseData = AnalyticsPurchaseData;

    inline static WorldLocal<Event<bool, const ValueMap&>> OnConversionDataReceived{};
    inline static WorldLocal<Event<bool, const ValueMap&>> OnAppOpenAttribution{};
    /// The strategy's own name, once per provider that StartSession started.
    inline static WorldLocal<Event<const std::string&>> ProviderStarted{};

    /// Raised in this order each time remote values have been activated.
    Event<> ABTestDataPrepare;
    Event<> ABTestDataReceived;
    Event<> ABTestDataFinished;

    /// Starts the hub; once per process.
    void Init(const WexelAnalyticsConfiguration& configuration);
    /// A provider that cannot be made or is already registered is logged and left out.
    void AddAndInitializeProvider(const AnalyticsProvider& p);
    void AddAndInitializeProviders(const AnalyticsProviders& providers);
    std::vector<std::string> GetActiveProviderNames() const;
    /// The strategy registered under the descriptor's name, as T; null when none or of another type.
    template <class T>
    static T* GetProvider(const std::string& providerName) {
        return dynamic_cast<T*>(FindProvider(providerName));
    }
    void Reset();
    static RemoteConfiguration& RemoteConfig();
    static IAttributionProvider* Attribution() { return m_attributionProvider->get(); }
    void StartSession();
    void EndSession();
    void SetUserID(const std::string& userID);
    /// The id held by the user details; nothing before one is set.
    std::optional<std::string> GetUserId() const;

    void Log(const std::string& sEventName, const ProviderMask& providerMask = {});
    /// Stamps are added to the caller's own dictionary; null or empty parameters send the bare event.
    void Log(const std::string& eventName, TextDictionary* parameters, const ProviderMask& providerMask = {});
    void LogWithPayload(const std::string& sEventName, TextDictionary* parameters,
                        const ProviderMask& providerMask = {});
    /// Sent on every device, sampled or not.
    void Log(const std::string& eventName, ValueMap* parameters, const ProviderMask& providerMask = {});
    /// The providers may complete the record in place.
    void LogJsonObject(const std::string& sEventName, AnalyticsRecord& dataObject,
                       const ProviderMask& providerMask = {});
    void LogJsonObject(const std::string& sEventName, const Value& dataObject, const ProviderMask& providerMask = {}) {
        ValueRecord record(dataObject);
        LogJsonObject(sEventName, record, providerMask);
    }
    void LogUserUpdate(const TextDictionary& parameters, const ProviderMask& providerMask = {});
    void LogUserUpdate(const ValueMap& parameters, const ProviderMask& providerMask = {});
    /// Reports a transaction at most once per process, and only when it is a sale.
    void LogPurchaseAttempt(const PurchaseData& purchaseData);
    void LogCurrencyGiven(const std::string& sGivenCurrency, int nAmount, const std::string& rewardType, float bonus,
                          const ProviderMask& providerMask = {});
    void LogCurrencySpent(const std::string& sSpentCurrency, int nAmount, const std::string& type,
                          const std::string& name, float discount, const ProviderMask& providerMask = {});
    void LogCurrencyBalance(const std::string& sCurrency, int nBalance, const ProviderMask& providerMask = {});

    void OnProcessConsent(const std::string& dpsName, PrivacyConsent::ConsentTypes consentType, bool enable);
    void OnPrivacyDataUpdated(const PrivacyConsent::PrivacyConsentData& consentData);
    void EnableAgeRestricted(const std::string& dataProcessor, bool enable);
    void InitAttribution();
    void StartAttributionSession();

    std::string GetABTestAttributeString(const std::string& sAttribute, const std::string& sDefault) const;
    int GetABTestAttributeInt(const std::string& sAttribute, int nDefault) const;
    bool GetABTestAttributeBool(const std::string& sAttribute, bool bDefault) const;
    float GetABTestAttributeFloat(const std::string& sAttribute, float fDefault) const;
    std::string GetABTestItemAttributeString(const std::string& sItem, const std::string& sAttribute,
                                             const std::string& sDefault) const;
    int GetABTestItemAttributeInt(const std::string& sItem, const std::string& sAttribute, int nDefault) const;
    bool GetABTestItemAttributeBool(const std::string& sItem, const std::string& sAttribute, bool bDefault) const;
    float GetABTestItemAttributeFloat(const std::string& sItem, const std::string& sAttribute, float fDefault) const;
    void ApplyABTestAttributes() { RemoteConfig().ApplyABTestAttributes(); }
    void ApplyABTestAttributes(const std::string& sItemName) { RemoteConfig().ApplyABTestAttributes(sItemName); }
    void AutoApplyABTestAttributes() { RemoteConfig().AutoApplyABTestAttributes(); }
    void AutoApplyABTestAttributes(const std::string& sItemName) {
        RemoteConfig().AutoApplyABTestAttributes(sItemName);
    }
    static RemoteConfiguration::AttributeName SplitAttributeName(const std::string& sAttributeName) {
        return RemoteConfiguration::SplitAttributeName(sAttributeName);
    }
    bool HasReceivedABTestData() const { return RemoteConfig().HasReceivedABTestData(); }
    const std::optional<TextDictionary>& ABTestData() const { return RemoteConfig().ABTestData(); }

    bool IsInitialized() const { return m_initialized; }
    /// Whether this device sends sampled events.
    bool EventsSampled() const { return m_eventsSampled; }
    const std::optional<AnalyticsSession>& Session() const { return m_session; }

protected:
    void OnUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    struct Registered {
        std::string name;
        std::unique_ptr<IAnalyticsProvider> provider;
    };

    static IAnalyticsProvider* FindProvider(const std::string& providerName);
    static std::vector<IAnalyticsProvider*> Selected(const ProviderMask& providerMask);
    static std::vector<IAnalyticsProvider*> All() { return Selected({}); }
    void AttachConsentListeners();
    void DetermineEventSampling();
    void ProcessABTestData();
    /// Hands the counter to every provider and moves it on.
    void AdvanceEventId();
    /// Stamps the payload, if there is one, hands the event to the selected providers and counts it.
    template <class Payload>
    void Dispatch(const std::string& eventName, Payload* parameters, const ProviderMask& providerMask);
    bool WarnBeforeInit(std::string_view warning) const;

    inline static WorldLocal<std::vector<Registered>> m_analyticProviders{};
    inline static WorldLocal<std::shared_ptr<IAttributionProvider>> m_attributionProvider{};
    inline static WorldLocal<std::shared_ptr<AnalyticsProviderConfiguration>> m_attributionConfig{};
    inline static WorldLocal<std::unique_ptr<RemoteConfiguration>> m_remoteConfiguration{};

    std::optional<WexelAnalyticsConfiguration> m_configuration;
    std::optional<AnalyticsSession> m_session;
    std::int32_t m_eventSamplingRate = 1;
    bool m_eventsSampled = true;
    std::int32_t m_eventId = 0;
    bool m_initialized = false;
    bool m_attributionInited = false;
    std::map<std::string, std::string> m_transactionReceiptDict;
    Ref<UserDetails> m_userDetails;
    Ref<PrivacyConsent> m_privacyConsent;
    Ref<LogStorePurchaseAttempt> m_logStorePurchaseAttempt;
    Ref<LogStoreProductList> m_logStoreProductList;
};

} // namespace Axle

#pragma once

#include "Engine/Base/Value.h"
#include "Plugins/WexelAnalytics/PurchaseData.h"
#include "Plugins/WexelAnalytics/TextDictionary.h"
#include "Plugins/WexelCore/Privacy/PrivacyConsent.h"

#include <functional>
#include <string>
#include <vector>

namespace Axle {

class AnalyticsProviderConfiguration;

/// A structured event record handed on by the hub, such as the data platform's events. A service may complete the
/// record in place before it sends it.
class AnalyticsRecord {
public:
    virtual ~AnalyticsRecord() = default;
    /// The record as a value, members in their declared order.
    virtual Value ToValue() const = 0;
};

/// A record that is nothing but a value.
class ValueRecord : public AnalyticsRecord {
public:
    explicit ValueRecord(Value value) : m_value(std::move(value)) {}
    Value ToValue() const override { return m_value; }

private:
    Value m_value;
};

/// One outside analytics service behind the hub. The hub makes it from its descriptor, calls Initialize once with
/// the descriptor's configuration (which may be null), and then forwards events to it. Main thread only.
class IAnalyticsProvider {
public:
    virtual ~IAnalyticsProvider() = default;

    /// True between StartSession and EndSession.
    virtual bool IsSessionStarted() const = 0;
    virtual void SetIsSessionStarted(bool started) = 0;
    /// The configuration is not owned and may be null.
    virtual void Initialize(const AnalyticsProviderConfiguration* configuration) = 0;
    virtual void StartSession() = 0;
    virtual void EndSession() = 0;
    virtual void SetSessionId(const std::string& sessionId) = 0;
    /// The hub's event counter after each stamped event.
    virtual void SetEventId(int eventId) = 0;
    /// The service's short name ("Amplitude", "Firebase", ...), for display.
    virtual std::string GetProviderName() const = 0;
    virtual void Log(const std::string& eventName) = 0;
    virtual void Log(const std::string& eventName, const TextDictionary& parameters) = 0;
    virtual void Log(const std::string& eventName, const ValueMap& parameters) = 0;
    /// A structured event record.
    virtual void LogObject(const std::string& eventName, AnalyticsRecord& dataObject) = 0;
    virtual void LogUserProperties(const ValueMap& properties) = 0;
    virtual void LogCurrencyGiven(const std::string& givenCurrency, int amount, const std::string& rewardType,
                                  float bonus) = 0;
    virtual void LogPurchaseAttempt(const AnalyticsPurchaseData& purchaseData) = 0;
    virtual void LogCurrencySpent(const std::string& spentCurrency, int amount, const std::string& type,
                                  const std::string& name, float discount) = 0;
    virtual void ApplicationPaused(bool paused) = 0;
    virtual void SetUserId(const std::string& id) = 0;
    virtual void OnPrivacyDataUpdated(const PrivacyConsent::PrivacyConsentData& consentData) = 0;
    /// The consent data-processor names whose consent governs this service.
    virtual std::vector<std::string> GetDataProcessors() const = 0;
    virtual void EnableAgeRestrictions(bool enable) = 0;
    virtual void EnableNoTracking(bool enable) = 0;
};

/// Success and the data of one attribution answer.
using AttributionCallback = std::function<void(bool, const ValueMap&)>;

/// The attribution side of a service: install conversion data and app-open (deep link) attribution.
class IAttributionProvider {
public:
    virtual ~IAttributionProvider() = default;

    virtual const AttributionCallback& OnConversionDataReceived() const = 0;
    virtual void SetOnConversionDataReceived(AttributionCallback callback) = 0;
    virtual const AttributionCallback& OnAppOpenAttribution() const = 0;
    virtual void SetOnAppOpenAttribution(AttributionCallback callback) = 0;
    /// The configuration is not owned and may be null.
    virtual void InitializeAttribution(const AnalyticsProviderConfiguration* config) = 0;
    virtual void StartAttributionSession() = 0;
    virtual ValueMap GetConversionData() const = 0;
    virtual ValueMap GetAttributionData() const = 0;
    virtual bool ConversionReceived() const = 0;
    virtual void SetConversionReceived(bool received) = 0;
    virtual bool AttributionReceived() const = 0;
    virtual void SetAttributionReceived(bool received) = 0;
};

/// A service that needs a call each frame; the hub makes it.
class IUpdatableAnalyticsProvider {
public:
    virtual ~IUpdatableAnalyticsProvider() = default;
    virtual void Update() = 0;
};

} // namespace Axle

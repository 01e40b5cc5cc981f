#pragma once

#include "Plugins/WexelAnalytics/AnalyticsProvider.h"
#include "Plugins/WexelAnalytics/AnalyticsProviderNames.h"
#include "Plugins/WexelAnalytics/DataPlatform/RequestProcessor.h"
#include "Plugins/WexelAnalytics/Providers/AnalyticsStrategyBase.h"

#include <memory>
#include <optional>

namespace Axle {

class SDPBaseEvent;

/// The data platform's settings record. Address, token and cluster default to the settings "dataPlatform.url",
/// "dataPlatform.token" and "dataPlatform.clusterId"; a record may name its own.
class SelvrumDataPlatformConfiguration : public AnalyticsProviderConfiguration {
public:
    AXLE_FIELDS(IntEndpoint, IntAuthToken, ProdEndpoint, ProdAuthToken, ClusterID, IsValidationMode)
    SelvrumDataPlatformConfiguration();

    /// Carried for the records' sake; nothing reads them.
    std::string IntEndpoint;
    std::string IntAuthToken;
    /// The base address of every request.
    std::string ProdEndpoint;
    /// The bearer token of every event request.
    std::string ProdAuthToken;
    std::string ClusterID;
    /// Sends to the validate path rather than the one that keeps events.
    bool IsValidationMode = true;
};

class SelvrumDataPlatformProvider : public AnalyticsProvider {
public:
    static constexpr std::string_view Name = AnalyticsProviderNames::k_dataPlatform;
    SelvrumDataPlatformProvider();
    std::string GetProviderName() const override { return std::string(Name); }
};

/// Feeds the group data platform: it takes only the platform's event records, completes their shared members from
/// its own state, and sends each as an authenticated JSON POST through its own request processor, which the hub
/// drives each frame. Named events, user properties and currency calls leave it silent.
class SelvrumDataPlatformStrategy : public AnalyticsStrategyBase, public IUpdatableAnalyticsProvider {
public:
    static constexpr std::int16_t IsSDPTestUser = 0;

    /// Throws std::invalid_argument for a missing record or one of another type.
    void Initialize(const AnalyticsProviderConfiguration* configuration) override;
    void Update() override;
    void StartSession() override { SetIsSessionStarted(true); }
    void EndSession() override { SetIsSessionStarted(false); }
    void SetSessionId(const std::string& sessionId) override { m_sessionId = sessionId; }
    void SetEventId(int eventId) override { m_eventId = eventId; }
    void SetUserId(const std::string& id) override { m_playerId = id; }
    std::string GetProviderName() const override { return "SelvrumDataPlatform"; }
    void LogObject(const std::string& eventName, AnalyticsRecord& dataObject) override;
    void OnPrivacyDataUpdated(const PrivacyConsent::PrivacyConsentData& consentData) override;
    void EnableAgeRestrictions(bool enable) override { m_isAgeRestricted = enable; }

    std::string GetEndpoint() const;
    std::string GetAuthToken() const;
    void SendGetSchemaRequest();
    /// The base members of the record, filled from this strategy's state.
    void PopulateBaseEvent(SDPBaseEvent& record) const;
    RequestProcessor* Processor() const { return m_sdpRequestProcessor.get(); }

private:
    void SendEvent(SDPBaseEvent& record);
    void LogMessage(std::string_view text) const;
    static void LogError(std::string_view text);
    std::shared_ptr<NetworkingLogHandler> MakeLogHandler() const;

    std::shared_ptr<const SelvrumDataPlatformConfiguration> m_configuration;
    std::int32_t m_eventId = 0;
    std::optional<std::string> m_playerId;
    std::optional<std::string> m_sessionId;
    bool m_isAgeRestricted = true;
    /// A copy of the last consent snapshot; nothing before the hub passed one.
    struct ConsentSnapshot {
        bool AllowPersonalizedAds = false;
        bool AllowAdUserDataAccess = false;
        std::vector<PrivacyConsent::ConsentTypes> ActiveRegulations;
    };
    std::optional<ConsentSnapshot> m_consentData;
    std::unique_ptr<RequestProcessor> m_sdpRequestProcessor;
    RequestProcessorSettings m_sdpRequestProcessorSettings;
};

} // namespace Axle

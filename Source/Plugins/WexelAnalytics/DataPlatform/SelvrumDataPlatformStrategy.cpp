/*
 * Takes the platform's event records, completes them from the strategy's state and queues them as
 * authenticated POST requests. LogObject is the way in: it checks the record's type against the
 * event name, PopulateBaseEvent adds cluster, player, session and consent, and SendEvent hands the
 * request to the processor. Update then drives the processor. Initialize must run before LogObject
 * or SendGetSchemaRequest, because both use members it creates without testing them. The setters
 * and OnPrivacyDataUpdated only change stored state, so they affect records logged afterwards.
 */
#include "Plugins/WexelAnalytics/DataPlatform/SelvrumDataPlatformStrategy.h"

#include "Engine/Base/Console.h"
#include "Engine/Base/Format.h"
#include "Engine/Scene/Register.h"
#include "Platform/DataPlatform/DataPlatformService.h"
#include "Plugins/WexelAnalytics/DataPlatform/SDPEvents.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <fmt/core.h>

#include <stdexcept>

namespace Axle {

AXLE_REGISTER(SelvrumDataPlatformConfiguration, AnalyticsProviderConfiguration);

namespace {

using Types = PrivacyConsent::ConsentTypes;
using Attribute = SDPComplexAttributeInfo;

/// The request and content headers as one text, without the Authorization value.
std::string HeadersText(const HttpHeaders& headers) {
    // The Authorization value is skipped because this text goes to the log, where the bearer token
    // must not appear.
    std::string text;
    for (const Net::Header& header : headers) {
        if (header.name != "Authorization") {
            // The separator goes in front of each entry but the first, so two headers read "A: 1,
            // B: 2" and an empty list gives an empty text.
            text += (text.empty() ? "" : ", ") + header.name + ": " + header.value;
        }
    }
    return text;
}

} // namespace

// The defaults are read once, when the object is built; a later change of the settings does not
// reach an existing configuration.
SelvrumDataPlatformConfiguration::SelvrumDataPlatformConfiguration()
    : ProdEndpoint(DataPlatformService::Address()),
      ProdAuthToken(DataPlatformService::Token()),
      ClusterID(DataPlatformService::ClusterId()) {
    ProviderName = AnalyticsProviderNames::k_dataPlatform;
}

SelvrumDataPlatformProvider::SelvrumDataPlatformProvider() {
    SetProvider<SelvrumDataPlatformStrategy>("SelvrumDataPlatformStrategy");
    SetConfiguration(TryLoadSettingsForConfiguration<SelvrumDataPlatformConfiguration>());
}

// Silent until Initialize has stored a configuration, and after that unless VerboseLogging is set.
void SelvrumDataPlatformStrategy::LogMessage(std::string_view text) const {
    if (m_configuration && m_configuration->VerboseLogging) {
        WexelCore::Log(AnalyticsText::VerbosePrefix("SelvrumDataPlatform") + std::string(text));
    }
}

// Ignores VerboseLogging. Being static, it can be called from request callbacks that do not
// capture the strategy.
void SelvrumDataPlatformStrategy::LogError(std::string_view text) {
    WexelCore::LogError(AnalyticsText::VerbosePrefix("SelvrumDataPlatform") + std::string(text));
}

// The callbacks capture this, so the handler must not be called after the strategy is gone.
// Failures go through LogMessage too and show only in verbose mode; the error that is logged
// regardless comes from the failure callback set on each request.
std::shared_ptr<NetworkingLogHandler> SelvrumDataPlatformStrategy::MakeLogHandler() const {
    auto handler = std::make_shared<NetworkingLogHandler>();
    handler->OnRequestCancelled = [this](const std::string& nonce, const std::string& url) {
        LogMessage(Format("[{0}]({1}) cancelled.", url, nonce));
    };
    handler->OnRequestSuccess = [this](const std::string& nonce, const std::string& url, const Bytes& body) {
        LogMessage(Format("[{0}]({1}) success: {2}", url, nonce, AsText(body)));
    };
    handler->OnRequestFailed = [this](const std::string& nonce, const std::string& url,
                                      const RequestFailedResponse& failure) {
        LogMessage(Format("[{0}]({1}) Failed with error {2}: {3}. Reason :{4} ", url, nonce, failure.ResponseCode,
                          failure.ResponseError, failure.ResponseReason));
    };
    // The payload pointer is null for a request without a body, so it is tested before it is read.
    handler->OnRequestSentPayload = [this](const std::string& nonce, const std::string& url, const Bytes* payload) {
        LogMessage(Format("[{0}]({1}) Sent with {2}", url, nonce,
                          payload ? "Payload: " + std::string(AsText(*payload)) : "no payload"));
    };
    handler->OnRequestSentHeaders = [this](const std::string& nonce, const std::string& url, const HttpHeaders& request,
                                           const HttpHeaders* content) {
        LogMessage(Format("[{0}]({1}) Sent with Headers: {2}, {3} ", url, nonce, HeadersText(request),
                          content ? HeadersText(*content) : std::string()));
    };
    handler->Log = [this](const std::string& text) { LogMessage(text); };
    handler->LogError = [this](const std::string& text) { LogMessage(text); };
    return handler;
}

// Both checks come before any member changes, so a call that throws leaves an earlier
// configuration and processor in place.
void SelvrumDataPlatformStrategy::Initialize(const AnalyticsProviderConfiguration* configuration) {
    if (!configuration) {
        throw std::invalid_argument("SDP Configuration cannot be null (Parameter 'configuration')");
    }
    const auto* settings = dynamic_cast<const SelvrumDataPlatformConfiguration*>(configuration);
    if (!settings) {
        throw std::invalid_argument(
            "Configuration must be of type SelvrumDataPlatformConfiguration (Parameter 'configuration')");
    }
    // The strategy keeps its own copy, so the caller may change or destroy its record afterwards.
    // This must precede the processor, which takes its base address from the copy.
    m_configuration = std::make_shared<SelvrumDataPlatformConfiguration>(*settings);
    m_sdpRequestProcessor = std::make_unique<RequestProcessor>(m_configuration->ProdEndpoint, MakeLogHandler(),
                                                               m_sdpRequestProcessorSettings);
}

// Does nothing before Initialize, so the frame loop may call it at any time.
void SelvrumDataPlatformStrategy::Update() {
    if (m_sdpRequestProcessor) {
        m_sdpRequestProcessor->Update();
    }
}

void SelvrumDataPlatformStrategy::OnPrivacyDataUpdated(const PrivacyConsent::PrivacyConsentData& consentData) {
    ConsentSnapshot snapshot{consentData.AllowPersonalizedAds, consentData.AllowAdUserDataAccess, {}};
    // ActiveRegulations may be null, which is treated like an empty list: no rule applies.
    if (consentData.ActiveRegulations) {
        snapshot.ActiveRegulations = *consentData.ActiveRegulations;
    }
    // Recomputed on each update, so it overrides an earlier EnableAgeRestrictions call, and a
    // later call overrides it in turn. The flag starts out true; a list without AgeRestricted or
    // COPPA, even an empty one, turns it off.
    m_isAgeRestricted = std::ranges::any_of(
        snapshot.ActiveRegulations, [](Types type) { return type == Types::AgeRestricted || type == Types::COPPA; });
    // The move comes last because the age check above still reads the list from the snapshot.
    m_consentData = std::move(snapshot);
}

void SelvrumDataPlatformStrategy::PopulateBaseEvent(SDPBaseEvent& record) const {
    using Regulation = Attribute::SDPComplexAttrRegulationValues;
    using UserData = Attribute::SDPComplexAttrAdUserDataValues;
    using Personalisation = Attribute::SDPComplexAttrAdPersonalisationValues;
    // Without a snapshot no rule is active: the global rule with everything allowed.
    Regulation regulation = Regulation::GLOBAL;
    UserData userData = UserData::AcceptAll;
    Personalisation personalisation = Personalisation::AcceptAll;
    // A named const vector makes both branches of the conditional lvalues of one type, so the loop
    // reads the stored list without copying it.
    const std::vector<Types> none;
    // The first TCF, DMA or CCPA entry in list order decides, and other types are passed over. For
    // [COPPA, DMA, TCF] the result is DMA, with user data and personalisation taken from the two
    // consent flags.
    for (const Types type : m_consentData ? m_consentData->ActiveRegulations : none) {
        if (type == Types::TCF || type == Types::DMA) {
            regulation = type == Types::TCF ? Regulation::TCF : Regulation::DMA;
            userData = m_consentData->AllowAdUserDataAccess ? UserData::AcceptAll : UserData::DenyAll;
            personalisation =
                m_consentData->AllowPersonalizedAds ? Personalisation::AcceptAll : Personalisation::DenyAll;
            break;
        }
        // CCPA does not read the consent flags: both answers stay at AcceptAll.
        if (type == Types::CCPA) {
            regulation = Regulation::CCPA;
            break;
        }
    }
    const Attribute consent(regulation, userData, personalisation,
                            m_isAgeRestricted ? Attribute::SDPComplexAttributeAgeRestriction::Restricted
                                              : Attribute::SDPComplexAttributeAgeRestriction::NotRestricted,
                            std::string());
    record.PopulateBaseParams(m_configuration->ClusterID, m_playerId, m_sessionId, AnalyticsUtils::ATTIndication(),
                              consent, m_eventId);
}

// An event name without a row in the table falls through the loop and is ignored silently; a known
// name with the wrong record type is logged as an error and not sent.
void SelvrumDataPlatformStrategy::LogObject(const std::string& eventName, AnalyticsRecord& dataObject) {
    struct Expected {
        std::string_view name;
        std::string_view type;
        bool (*matches)(AnalyticsRecord&);
    };
    // The lambdas capture nothing, so they convert to plain function pointers and the table can be
    // constexpr.
    static constexpr Expected k_records[] = {
        {SelvrumEventType::login, "SDPLoginEvent",
         [](AnalyticsRecord& r) { return !!dynamic_cast<SDPLoginEvent*>(&r); }},
        {SelvrumEventType::registration, "SDPRegistrationEvent",
         [](AnalyticsRecord& r) { return !!dynamic_cast<SDPRegistrationEvent*>(&r); }},
        {SelvrumEventType::progressFinish, "SDPProgressFinishedEvent",
         [](AnalyticsRecord& r) { return !!dynamic_cast<SDPProgressFinishedEvent*>(&r); }},
        {SelvrumEventType::disconnect, "SDPDisconnectEvent",
         [](AnalyticsRecord& r) { return !!dynamic_cast<SDPDisconnectEvent*>(&r); }},
    };
    for (const Expected& expected : k_records) {
        if (eventName != expected.name) {
            continue;
        }
        if (!expected.matches(dataObject)) {
            LogError("Wrong datatype sent to SelvrumDataPlatformStrategy: dataObject was not " +
                     std::string(expected.type) + ".");
            return;
        }
        // This reference cast cannot throw, because every type in the table derives from
        // SDPBaseEvent and the match has just been confirmed.
        auto& record = dynamic_cast<SDPBaseEvent&>(dataObject);
        PopulateBaseEvent(record);
        SendEvent(record);
        if (expected.name == SelvrumEventType::disconnect) {
            // The app may be going away: start the request in this very frame.
            try {
                // SendEvent has only queued the request; it handles its own std::exceptions, so
                // this runs even if queueing failed with one.
                Update();
            } catch (const std::exception& failure) {
                LogError(std::string("Failed to call update when attempting to force Disconnect Event send. "
                                     "Exception: ") +
                         failure.what() + ".");
            }
        }
        return;
    }
}

void SelvrumDataPlatformStrategy::SendEvent(SDPBaseEvent& record) {
    try {
        const SelvrumDataPlatformEndPoints& endpoints = SelvrumDataPlatformEndPoints::Get();
        // IsValidationMode defaults to true, so events reach k_postEvents only when the
        // configuration turns it off.
        const PostEndpoint& endpoint =
            m_configuration->IsValidationMode ? endpoints.k_validate : endpoints.k_postEvents;
        // Copied for the callbacks, which run later, when m_playerId may already name another
        // player.
        const std::string player = m_playerId.value_or("");
        WexelRequest<Value>::Create(endpoint)
            ->SetEncodingPayload(DataEncoding::Json)
            .WithJSONPayload(Value(ValueList{record.ToValue()}))
            .WithAuthHeaders("Bearer " + GetAuthToken())
            .WithSuccessCallback(
                [this, player](const Value&) { LogMessage("Event send success for player " + player); })
            .WithFailureCallback([player](const RequestFailedResponse& failure) {
                LogError(Format("Event send failed for player {0}: {1} - {2}", player, failure.ResponseCode,
                                failure.ResponseReason));
            })
            .QueueRequest(*m_sdpRequestProcessor);
        LogMessage("Event queued for player " + player + ": ");
    } catch (const std::exception& failure) {
        LogError(std::string("Failed to queue event: ") + failure.what());
    }
}

// Empty before Initialize, as is GetAuthToken, rather than an error.
std::string SelvrumDataPlatformStrategy::GetEndpoint() const {
    return m_configuration ? m_configuration->ProdEndpoint : std::string();
}

std::string SelvrumDataPlatformStrategy::GetAuthToken() const {
    return m_configuration ? m_configuration->ProdAuthToken : std::string();
}

// Needs the processor from Initialize. Unlike SendEvent it sets no authorization header and no
// payload, and it logs the answer as raw text without decoding it.
void SelvrumDataPlatformStrategy::SendGetSchemaRequest() {
    try {
        WexelRequest<Value>::Create(SelvrumDataPlatformEndPoints::Get().k_getSchema)
            ->SetEncodingPayload(DataEncoding::URLEncoding)
            .WithSuccessBytesCallback(
                [this](const Bytes& body) { LogMessage("Get Schema Success: " + std::string(AsText(body))); })
            .WithFailureCallback([](const RequestFailedResponse& failure) {
                LogError(Format("Get Schema failed: {0} - {1}", failure.ResponseCode, failure.ResponseReason));
            })
            .QueueRequest(*m_sdpRequestProcessor);
        LogMessage("GetSchema request queued.");
    } catch (const std::exception& failure) {
        LogMessage(std::string("Failed to queue GetSchema request: ") + failure.what());
    }
}

} // namespace Axle

/*
 * Forwards analytics calls to the ProductAnalytics platform layer and turns currency and purchase
 * calls into named events with parameters. Initialize has to run first: it keeps the settings and
 * records whether the service has an instance, a flag that guards the later calls to the service.
 * The currency, purchase, session start and resume methods send their events through the Log
 * overloads, so the instance check there covers them too. The session flag of the base class is
 * kept up to date even without an instance.
 */
#include "Plugins/WexelAnalytics/Providers/AmplitudeAnalyticsStrategy.h"

#include "Engine/Base/Json.h"
#include "Engine/Base/NumberText.h"
#include "Platform/ProductAnalytics/ProductAnalytics.h"
#include "Plugins/WexelAnalytics/AnalyticsProviderConfiguration.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <stdexcept>

namespace Axle {

void AmplitudeAnalyticsStrategy::Message(std::string_view text) const {
    // Without a settings record nothing is printed, so the method can be called before Initialize.
    if (m_configuration && m_configuration->VerboseLogging) {
        WexelCore::Log(AnalyticsText::VerbosePrefix("Amplitude") + std::string(text));
    }
}

void AmplitudeAnalyticsStrategy::Initialize(const AnalyticsProviderConfiguration* configuration) {
    // The cast gives null both for a null pointer and for another provider's record, so either
    // counts as missing settings below.
    m_configuration = dynamic_cast<const AmplitudeAnalyticsConfiguration*>(configuration);
    m_hasInstance = ProductAnalytics::HasInstance();
    if (!m_hasInstance) {
        WexelCore::LogError("WexelAnalytics[Amplitude]: ERROR no Amplitude instance exists!");
        return;
    }
    // Reached only when the service has an instance. Without one, the return above comes first and
    // a missing record raises no exception.
    if (!m_configuration) {
        throw std::invalid_argument("the product analytics service needs its settings record");
    }
    // Set before Init, so the choice is already in place while the service starts.
    ProductAnalytics::SetLogging(m_configuration->VerboseLogging);
    ProductAnalytics::Init(m_configuration->ApiKey);
}

void AmplitudeAnalyticsStrategy::StartSession() {
    Message("WexelAnalytics[Amplitude] - Starting session");
    if (m_hasInstance) {
        ProductAnalytics::StartSession();
    }
    Message("WexelAnalytics[Amplitude] - log event StartSession");
    // Logged after the service has opened its session, so that the event falls inside it.
    Log("StartSession");
    SetIsSessionStarted(true);
}

void AmplitudeAnalyticsStrategy::EndSession() {
    Message("WexelAnalytics[Amplitude] - ending session");
    if (m_hasInstance) {
        ProductAnalytics::EndSession();
    }
    // Cleared even when the service has no instance, which keeps the flag in step with what the
    // hub asked for.
    SetIsSessionStarted(false);
}

void AmplitudeAnalyticsStrategy::Log(const std::string& eventName) {
    if (m_hasInstance) {
        ProductAnalytics::LogEvent(eventName);
    }
}

void AmplitudeAnalyticsStrategy::Log(const std::string& eventName, const TextDictionary& parameters) {
    // Converted once, then used for both the service and the verbose line, so the two show the
    // same properties.
    const ValueMap properties = AnalyticsText::ToValueMap(parameters);
    if (m_hasInstance) {
        ProductAnalytics::LogEvent(eventName, properties);
    }
    Message("WexelAnalytics[Amplitude] - log event " + eventName + " params: " + Json::Write(Value(properties)));
}

void AmplitudeAnalyticsStrategy::Log(const std::string& eventName, const ValueMap& parameters) {
    if (m_hasInstance) {
        ProductAnalytics::LogEvent(eventName, parameters);
    }
    Message("Log event " + eventName + " params: " + Json::Write(Value(parameters)));
}

void AmplitudeAnalyticsStrategy::LogUserProperties(const ValueMap& properties) {
    if (m_hasInstance) {
        ProductAnalytics::SetUserProperties(properties);
    }
}

void AmplitudeAnalyticsStrategy::LogCurrencyGiven(const std::string& givenCurrency, int amount,
                                                  const std::string& rewardType, float bonus) {
    // Amount and bonus travel as text: an amount of 50 is sent as "50". Sending numbers instead
    // would change the type of the properties that the service receives.
    const ValueMap parameters{{"GivenCurrency", Value(givenCurrency)},
                              {"Amount", Value(std::to_string(amount))},
                              {"RewardType", Value(rewardType)},
                              {"Bonus", Value(FloatText(bonus))}};
    Log("CurrencyGiven", parameters);
}

void AmplitudeAnalyticsStrategy::LogPurchaseAttempt(const AnalyticsPurchaseData& data) {
    // Revenue is recorded for successful purchases only, whereas the "IAP" event below goes out
    // for every attempt. A failed purchase thus gives one event with Validated = "no" and no
    // revenue; a successful one gives both.
    if (data.Successful && m_hasInstance) {
        ProductAnalytics::LogRevenue(data.ProductID, data.Quantity, data.ReferencePrice, data.Base64Receipt,
                                     data.Signature);
    }
    // Unlike in the currency events, quantity and prices stay numbers here. The receipt is the raw
    // transaction receipt, while the revenue call above takes the Base64 text.
    const ValueMap parameters{{"ProductId", Value(data.ProductID)},
                              {"Item", Value(data.GameItem)},
                              {"Quantity", Value(data.Quantity)},
                              {"Price", Value(data.ReferencePrice)},
                              {"CurrencyCode", Value(data.ReferenceCurrencyCode)},
                              {"Receipt", Value(data.TransactionReceipt)},
                              {"LocalCurrency", Value(data.LocalCurrencyCode)},
                              {"LocalPrice", Value(data.LocalPrice)},
                              {"USDPrice", Value(data.ReferencePrice)},
                              {"Validated", Value(data.Successful ? "yes" : "no")}};
    Log("IAP", parameters);
}

void AmplitudeAnalyticsStrategy::LogCurrencySpent(const std::string& spentCurrency, int amount, const std::string& type,
                                                  const std::string& name, float discount) {
    // Being a TextDictionary, this selects the text overload of Log, which converts it to typed
    // values before sending.
    const TextDictionary parameters{{"SpentCurrency", spentCurrency},
                                    {"Amount", std::to_string(amount)},
                                    {"ItemType", type},
                                    {"Item", name},
                                    {"Discount", FloatText(discount)}};
    Log("CurrencySpent", parameters);
}

void AmplitudeAnalyticsStrategy::ApplicationPaused(bool paused) {
    // Only the return from a pause is logged. Going into one does nothing, and neither direction
    // changes the session flag.
    if (!paused) {
        Message("log event ResumeSession");
        Log("ResumeSession");
    }
}

void AmplitudeAnalyticsStrategy::SetUserId(const std::string& id) {
    // The flag is also false before Initialize. The id is not kept for later, so a call that ends
    // here has to be repeated once the service is ready.
    if (!m_hasInstance) {
        WexelCore::LogError("WexelAnalytics[Amplitude] - can't set the user ID, as amplitude has not been created.");
        return;
    }
    WexelCore::Log("WexelAnalytics Setting user id to " + id);
    ProductAnalytics::SetUserId(id);
}

} // namespace Axle

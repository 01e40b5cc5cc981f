/*
 * Sends events, user properties, purchases and currency changes to the selected providers. The Log
 * overloads are the strict path: they stop before Init, share one event counter and move it on
 * after each event. The other methods only warn before Init and call the providers directly,
 * without stamp or counter, except LogCurrencyBalance, which builds a payload and goes through
 * Log. Sampling drops the plain and text-dictionary events and the JSON objects.
 */
#include "Engine/Base/Console.h"
#include "Plugins/WexelAnalytics/AnalyticsUtils.h"
#include "Plugins/WexelAnalytics/WexelAnalytics.h"

namespace Axle {

namespace {

std::string EventWarning(const std::string& name) {
    return "WexelAnalytics::Attempting to log event " + name + " before calling Init()";
}

} // namespace

// Answers true when the hub has not started. The Log overloads must stop on it, because they read
// m_session, which is empty until Init; the other callers ignore the answer and carry on.
bool WexelAnalytics::WarnBeforeInit(std::string_view warning) const {
    if (m_initialized) {
        return false;
    }
    Console::Warning(warning);
    return true;
}

// Runs after the event is sent: the first event carries 0, then the providers are told 0 and the
// counter becomes 1. Providers outside the mask are told as well, so one of them may see gaps in
// the ids of the events it receives.
void WexelAnalytics::AdvanceEventId() {
    for (IAnalyticsProvider* provider : All()) {
        provider->SetEventId(m_eventId);
    }
    ++m_eventId;
}

void WexelAnalytics::Log(const std::string& sEventName, const ProviderMask& providerMask) {
    // The warning is tested first, so it also appears on devices outside the sample. A dropped
    // event uses up no id.
    if (WarnBeforeInit(EventWarning(sEventName)) || !m_eventsSampled) {
        return;
    }
    // Even without parameters this overload sends a dictionary with the stamps, unlike a bare
    // event from Dispatch.
    TextDictionary stamps;
    AnalyticsUtils::InsertSessionAndEventIDIntoPayload(m_session->SessionID(), m_eventId, stamps);
    for (IAnalyticsProvider* provider : Selected(providerMask)) {
        provider->Log(sEventName, stamps);
    }
    AdvanceEventId();
}

// Defined in this source file, so it can be instantiated only for the Log overloads here; a use
// elsewhere would not link.
template <class Payload>
void WexelAnalytics::Dispatch(const std::string& eventName, Payload* parameters, const ProviderMask& providerMask) {
    // Decided before stamping, which would fill an empty dictionary. A bare event goes out
    // unstamped but still takes an id.
    const bool bare = !parameters || parameters->empty();
    if (!bare) {
        AnalyticsUtils::InsertSessionAndEventIDIntoPayload(m_session->SessionID(), m_eventId, *parameters);
    }
    for (IAnalyticsProvider* provider : Selected(providerMask)) {
        if (bare) {
            provider->Log(eventName);
        } else {
            provider->Log(eventName, *parameters);
        }
    }
    AdvanceEventId();
}

void WexelAnalytics::Log(const std::string& eventName, TextDictionary* parameters, const ProviderMask& providerMask) {
    if (WarnBeforeInit(EventWarning(eventName)) || !m_eventsSampled) {
        return;
    }
    Dispatch(eventName, parameters, providerMask);
}

void WexelAnalytics::LogWithPayload(const std::string& sEventName, TextDictionary* parameters,
                                    const ProviderMask& providerMask) {
    // The pointer's type selects the text-dictionary overload, so sampling applies here too.
    Log(sEventName, parameters, providerMask);
}

void WexelAnalytics::Log(const std::string& eventName, ValueMap* parameters, const ProviderMask& providerMask) {
    // Typed events are never left out by sampling.
    if (WarnBeforeInit(EventWarning(eventName))) {
        return;
    }
    Dispatch(eventName, parameters, providerMask);
}

void WexelAnalytics::LogJsonObject(const std::string& sEventName, AnalyticsRecord& dataObject,
                                   const ProviderMask& providerMask) {
    WarnBeforeInit(EventWarning(sEventName));
    if (!m_eventsSampled) {
        return;
    }
    // The selected providers get the same record one after another, so what one fills in is there
    // for the next.
    for (IAnalyticsProvider* provider : Selected(providerMask)) {
        provider->LogObject(sEventName, dataObject);
    }
}

// Wraps each text in a Value so that the providers receive one kind of map. Sampling does not
// apply, and an empty dictionary still goes out as an empty map.
void WexelAnalytics::LogUserUpdate(const TextDictionary& parameters, const ProviderMask& providerMask) {
    WarnBeforeInit("WexelAnalytics::Attempting to user properties before calling Init()");
    ValueMap properties;
    for (const auto& [key, value] : parameters) {
        properties.Append(key, Value(value));
    }
    for (IAnalyticsProvider* provider : Selected(providerMask)) {
        provider->LogUserProperties(properties);
    }
}

void WexelAnalytics::LogUserUpdate(const ValueMap& parameters, const ProviderMask& providerMask) {
    for (IAnalyticsProvider* provider : Selected(providerMask)) {
        provider->LogUserProperties(parameters);
    }
}

void WexelAnalytics::LogPurchaseAttempt(const PurchaseData& purchaseData) {
    WarnBeforeInit("WexelAnalytics::Attempting to log event purchase before calling Init()");
    // The first sighting of a transaction decides: a later report of the same id is never sent.
    if (!m_transactionReceiptDict.emplace(purchaseData.TransactionID, purchaseData.Base64Receipt).second ||
        !purchaseData.IsActualSale) {
        return;
    }
    for (IAnalyticsProvider* provider : All()) {
        provider->LogPurchaseAttempt(purchaseData);
    }
}

void WexelAnalytics::LogCurrencyGiven(const std::string& sGivenCurrency, int nAmount, const std::string& rewardType,
                                      float bonus, const ProviderMask& providerMask) {
    WarnBeforeInit("WexelAnalytics::Attempting to log event currency before calling Init()");
    for (IAnalyticsProvider* provider : Selected(providerMask)) {
        provider->LogCurrencyGiven(sGivenCurrency, nAmount, rewardType, bonus);
    }
}

void WexelAnalytics::LogCurrencySpent(const std::string& sSpentCurrency, int nAmount, const std::string& type,
                                      const std::string& name, float discount, const ProviderMask& providerMask) {
    WarnBeforeInit("WexelAnalytics::Attempting to log event spend before calling Init()");
    for (IAnalyticsProvider* provider : Selected(providerMask)) {
        provider->LogCurrencySpent(sSpentCurrency, nAmount, type, name, discount);
    }
}

// Sends the balance as text, 250 as "250". Going through the typed Log means the event is stamped,
// counted and never sampled out, and that before Init it is dropped after a second warning.
void WexelAnalytics::LogCurrencyBalance(const std::string& sCurrency, int nBalance, const ProviderMask& providerMask) {
    WarnBeforeInit("WexelAnalytics::Attempting to log event balance before calling Init()");
    ValueMap parameters{{"Currency", Value(sCurrency)}, {"Balance", Value(std::to_string(nBalance))}};
    Log("CurrencyBalance", &parameters, providerMask);
}

} // namespace Axle

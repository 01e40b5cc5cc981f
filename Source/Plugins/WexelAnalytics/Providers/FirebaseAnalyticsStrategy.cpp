/*
 * Turns the generic analytics calls into events, parameters and user properties of the app
 * analytics service. Initialize hands FirebaseCommon a callback, and its answer sets the log level
 * when asked and then switches collection on. The general Log overloads and LogUserProperties pass
 * names and texts through RemoteConfiguration's formatters, while the purchase and currency
 * methods send fixed names with their values as they are. No ready flag is kept: a logging call
 * goes straight to AppAnalytics whether or not start-up has answered.
 */
#include "Plugins/WexelAnalytics/Providers/FirebaseAnalyticsStrategy.h"

#include "Engine/Base/Console.h"
#include "Engine/Base/NumberText.h"
#include "Platform/AppAnalytics/AppAnalytics.h"
#include "Plugins/WexelAnalytics/AnalyticsProviderConfiguration.h"
#include "Plugins/WexelAnalytics/RemoteConfiguration.h"

#include <stdexcept>

namespace Axle {

namespace {

// Both "value" and "price" carry LocalPrice, while the quantity travels as text, so 3 is sent as
// "3".
std::vector<AppAnalytics::Parameter> PurchaseParameters(const AnalyticsPurchaseData& data) {
    return {{"currency", data.LocalCurrencyCode},       {"value", data.LocalPrice},  {"price", data.LocalPrice},
            {"transaction_id", data.TransactionID},     {"item_id", data.ProductID}, {"item_name", data.GameItem},
            {"quantity", std::to_string(data.Quantity)}};
}

// Numbers keep their numeric type here instead of becoming text. A null is sent as the text
// "Null", so its key still shows up in the event; every other kind is rendered as text and cut to
// the value limit.
AppAnalytics::Parameter TypedParameter(const std::string& key, const Value& value) {
    std::string name = RemoteConfiguration::FirebaseFormatParam(key);
    switch (value.GetKind()) {
    case Value::Kind::Int:
    case Value::Kind::Long: return {std::move(name), value.AsLong()};
    case Value::Kind::Float:
    case Value::Kind::Double: return {std::move(name), value.AsDouble()};
    case Value::Kind::Null: return {std::move(name), std::string("Null")};
    default: return {std::move(name), RemoteConfiguration::FirebaseFormatValue(AnalyticsText::ValueText(value))};
    }
}

} // namespace

void FirebaseAnalyticsStrategy::Initialize(const AnalyticsProviderConfiguration* configuration) {
    if (!configuration) {
        throw std::invalid_argument("the app analytics service needs its settings record");
    }
    m_bFirebaseLogging = configuration->VerboseLogging;
    // The callback may run after the strategy is gone. It holds only a weak reference to m_alive,
    // so lock() then fails and the captured this is never touched.
    std::weak_ptr<bool> alive = m_alive;
    FirebaseCommon::Initialize([this, alive](bool success, const std::optional<FirebaseAppHandle>& app) {
        if (alive.lock()) {
            OnFirebaseStarted(success, app);
        }
    });
}

void FirebaseAnalyticsStrategy::OnFirebaseStarted(bool, const std::optional<FirebaseAppHandle>&) {
    // A failed start-up still switches collection on: the service itself decides what then happens.
    Console::Guarded([this] {
        if (m_bFirebaseLogging) {
            AppAnalytics::SetLogLevel(AppAnalytics::LogLevel::Verbose);
        }
        AppAnalytics::SetAnalyticsCollectionEnabled(true);
    });
}

void FirebaseAnalyticsStrategy::Log(const std::string& eventName) {
    AppAnalytics::LogEvent(RemoteConfiguration::FirebaseFormatEvent(eventName));
}

void FirebaseAnalyticsStrategy::Log(const std::string& eventName, const TextDictionary& parameters) {
    std::vector<AppAnalytics::Parameter> sent;
    for (const auto& [key, value] : parameters) {
        // Checked before adding, so 30 entries send the first 25 in the dictionary's own order and
        // drop the other five without a message.
        if (sent.size() == k_maxParameters) {
            break;
        }
        sent.push_back(
            {RemoteConfiguration::FirebaseFormatParam(key), RemoteConfiguration::FirebaseFormatValue(value)});
    }
    AppAnalytics::LogEvent(RemoteConfiguration::FirebaseFormatEvent(eventName), sent);
}

void FirebaseAnalyticsStrategy::Log(const std::string& eventName, const ValueMap& parameters) {
    std::vector<AppAnalytics::Parameter> sent;
    for (const auto& [key, value] : parameters) {
        if (sent.size() == k_maxParameters) {
            break;
        }
        sent.push_back(TypedParameter(key, value));
    }
    AppAnalytics::LogEvent(RemoteConfiguration::FirebaseFormatEvent(eventName), sent);
}

void FirebaseAnalyticsStrategy::LogUserProperties(const ValueMap& properties) {
    std::vector<std::pair<std::string, std::string>> sent;
    for (const auto& [key, value] : properties) {
        // A null property is reported and skipped, and the remaining ones are still sent. This
        // differs from event parameters, where a null goes out as text.
        if (value.IsNull()) {
            Console::Error("Value of parameter with key " + key + " was null");
            continue;
        }
        sent.emplace_back(RemoteConfiguration::FirebaseFormatUserProp(key),
                          RemoteConfiguration::FirebaseFormatUserValue(AnalyticsText::ValueText(value)));
    }
    AppAnalytics::SetUserProperties(sent);
}

void FirebaseAnalyticsStrategy::LogCurrencyGiven(const std::string& givenCurrency, int amount, const std::string&,
                                                 float) {
    AppAnalytics::LogEvent("earn_virtual_currency",
                           {{"virtual_currency_name", givenCurrency}, {"value", std::to_string(amount)}});
}

void FirebaseAnalyticsStrategy::LogPurchaseAttempt(const AnalyticsPurchaseData& data) {
    // An unsuccessful attempt sends nothing, so "purchase" events count completed purchases only.
    if (data.Successful) {
        AppAnalytics::LogEvent("purchase", PurchaseParameters(data));
    }
}

void FirebaseAnalyticsStrategy::LogCurrencySpent(const std::string& spentCurrency, int amount, const std::string&,
                                                 const std::string& name, float) {
    AppAnalytics::LogEvent(
        "spend_virtual_currency",
        {{"item_name", name}, {"virtual_currency_name", spentCurrency}, {"value", std::to_string(amount)}});
}

void FirebaseAnalyticsStrategy::SetUserId(const std::string& id) {
    AppAnalytics::SetUserId(id);
}

} // namespace Axle

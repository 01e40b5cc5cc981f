/*
 * Mirrors console lines and analytics events into the crash reports. Initialize stores the
 * settings and waits for FirebaseCommon's answer; only then does OnFirebaseStarted subscribe
 * OnLogEvent to the console and raise the ready flag, and the destructor takes the subscription
 * back. The event overloads funnel into the ValueMap one, which purchase and currency calls reach
 * through a text dictionary. Both routes stay silent until the strategy is ready and holds a
 * FirebaseCrashlyticsConfiguration.
 */
#include "Engine/Base/Console.h"
#include "Engine/Base/Format.h"
#include "Engine/Base/NumberText.h"
#include "Platform/AppAnalytics/AppAnalytics.h"
#include "Platform/CrashReports/CrashReports.h"
#include "Plugins/WexelAnalytics/AnalyticsProviderConfiguration.h"
#include "Plugins/WexelAnalytics/Providers/FirebaseAnalyticsStrategy.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <fmt/core.h>

#include <stdexcept>

namespace Axle {

FirebaseCrashlyticsStrategy::~FirebaseCrashlyticsStrategy() {
    // The subscription was made with this as its owner, so it has to end here, or a later console
    // line would be delivered to a destroyed strategy.
    Console::LineWritten().RemoveAll(this);
}

void FirebaseCrashlyticsStrategy::Initialize(const AnalyticsProviderConfiguration* configuration) {
    if (!configuration) {
        throw std::invalid_argument("the crash report service needs its settings record");
    }
    m_logging = configuration->VerboseLogging;
    // A record of another type makes the cast give null, which turns off OnLogEvent and the event
    // overloads without an error. The pointer is borrowed, so the record must outlive its use
    // here.
    m_configuration = dynamic_cast<const FirebaseCrashlyticsConfiguration*>(configuration);
    // Lets a late start-up answer notice that the strategy has been destroyed, in which case it
    // does nothing.
    std::weak_ptr<bool> alive = m_alive;
    FirebaseCommon::Initialize([this, alive](bool success, const std::optional<FirebaseAppHandle>& app) {
        if (alive.lock()) {
            OnFirebaseStarted(success, app);
        }
    });
}

void FirebaseCrashlyticsStrategy::OnFirebaseStarted(bool, const std::optional<FirebaseAppHandle>&) {
    // Only a start-up that went through makes the strategy ready; one that threw leaves it mirroring nothing.
    Console::Guarded([this] {
        if (m_logging) {
            AppAnalytics::SetLogLevel(AppAnalytics::LogLevel::Verbose);
        }
        // The flag is raised last: if subscribing throws, the strategy stays not ready. A line
        // written between the two steps is dropped by the check in OnLogEvent.
        Console::LineWritten().Add(this, &FirebaseCrashlyticsStrategy::OnLogEvent);
        m_firebaseCrashlyticsReady = true;
    });
}

void FirebaseCrashlyticsStrategy::OnLogEvent(Console::Level type, std::string_view message) {
    if (!m_firebaseCrashlyticsReady || !m_configuration) {
        return;
    }
    const std::string text = Console::StripMarkup(message);
    // Each level has its own flag. With CaptureWarningLogs set, the warning "low memory" is stored
    // as "Warning: low memory"; with it clear, the line is dropped.
    switch (type) {
    case Console::Level::Error:
        if (m_configuration->CaptureErrorLogs) {
            CrashReports::Log("Error: " + text);
        }
        break;
    case Console::Level::Warning:
        if (m_configuration->CaptureWarningLogs) {
            CrashReports::Log("Warning: " + text);
        }
        break;
    case Console::Level::Info:
        if (m_configuration->CaptureDebugLogs) {
            CrashReports::Log("Log: " + text);
        }
        break;
    case Console::Level::Exception:
        if (m_configuration->CaptureExceptions) {
            // Recorded as an exception of its own rather than as a prefixed log line.
            CrashReports::RecordException(text);
        }
        break;
    }
}

void FirebaseCrashlyticsStrategy::LogToCrashlytics(const std::string& message) {
    // Needs only the ready flag, so the capture settings do not filter messages sent this way.
    if (m_firebaseCrashlyticsReady) {
        CrashReports::Log(message);
    }
}

void FirebaseCrashlyticsStrategy::FirebaseLog(std::string_view text) const {
    if (m_logging) {
        WexelCore::Log("WexelAnalytics[Crashlytics]: " + std::string(text));
    }
}

void FirebaseCrashlyticsStrategy::Log(const std::string& eventName) {
    // The empty map leads to the short form, so "start" is stored as "Analytics Event Push: start
    // -> null".
    Log(eventName, ValueMap{});
}

void FirebaseCrashlyticsStrategy::Log(const std::string& eventName, const TextDictionary& parameters) {
    Log(eventName, AnalyticsText::ToValueMap(parameters));
}

void FirebaseCrashlyticsStrategy::Log(const std::string& eventName, const ValueMap& parameters) {
    if (!m_firebaseCrashlyticsReady || !m_configuration || !m_configuration->CaptureAnalyticsEvents) {
        return;
    }
    if (parameters.empty()) {
        CrashReports::Log(Format("Analytics Event Push: {0} -> null", eventName));
        return;
    }
    std::string listed;
    for (const auto& [key, value] : parameters) {
        // The separator is added only once something is listed, so a = 1 and b = 2 give "a: 1, b:
        // 2".
        listed += (listed.empty() ? "" : ", ") + key + ": " + AnalyticsText::ValueText(value);
    }
    CrashReports::Log(Format("Analytics Event: {0} -> {1}", eventName, listed));
    // The second pass stores the parameters as custom keys, which stay set after the event, so a
    // later event with the same key replaces the value. Nulls appear in the line above but set no
    // key. The warning may itself come back through OnLogEvent, which does not call Log, so no
    // loop arises.
    for (const auto& [key, value] : parameters) {
        if (value.IsNull()) {
            Console::Warning("Crashlytics::Log - value null for key " + key);
        } else {
            CrashReports::SetCustomKey(key, AnalyticsText::ValueText(value));
        }
    }
}

void FirebaseCrashlyticsStrategy::LogPurchaseAttempt(const AnalyticsPurchaseData& data) {
    if (!data.Successful) {
        return;
    }
    // The dictionary holds text only, so the price is converted once and used for both "value" and
    // "price".
    const std::string price = DoubleText(data.LocalPrice);
    Log("purchase", TextDictionary{{"currency", data.LocalCurrencyCode},
                                   {"value", price},
                                   {"price", price},
                                   {"transaction_id", data.TransactionID},
                                   {"item_id", data.ProductID},
                                   {"item_name", data.GameItem},
                                   {"quantity", std::to_string(data.Quantity)}});
}

void FirebaseCrashlyticsStrategy::LogCurrencyGiven(const std::string& givenCurrency, int amount, const std::string&,
                                                   float) {
    Log("earn_virtual_currency",
        TextDictionary{{"virtual_currency_name", givenCurrency}, {"value", std::to_string(amount)}});
}

void FirebaseCrashlyticsStrategy::LogCurrencySpent(const std::string& spentCurrency, int amount, const std::string&,
                                                   const std::string& name, float) {
    Log("spend_virtual_currency", TextDictionary{{"item_name", name},
                                                 {"virtual_currency_name", spentCurrency},
                                                 {"value", std::to_string(amount)}});
}

void FirebaseCrashlyticsStrategy::SetUserId(const std::string& id) {
    // An empty id is ignored, so the id set before stays in place.
    if (!id.empty()) {
        CrashReports::SetUserId(id);
    }
}

} // namespace Axle

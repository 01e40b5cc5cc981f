/*
 * Draws the analytics part of the developer panel and acts on its buttons in the same pass that
 * reports their press. RenderDebugPanel looks up the hub, hands it to DrawTestButtons for the test
 * events, then prints the hub's state, its active providers and two attribution data sets through
 * DataText. No state is kept here, so what the panel shows is read afresh from the hub and the
 * attribution provider on each call.
 */
#include "Engine/Base/Format.h"
#include "Engine/Base/NumberText.h"
#include "Engine/Gui/Gui.h"
#include "Platform/CrashReports/CrashReports.h"
#include "Plugins/WexelAnalytics/AnalyticsProviderNames.h"
#include "Plugins/WexelAnalytics/Logging/LogAdRevenue.h"
#include "Plugins/WexelAnalytics/Providers/AnalyticsStrategyBase.h"
#include "Plugins/WexelAnalytics/WexelAnalytics.h"

#include <fmt/core.h>

#include <stdexcept>

namespace Axle::AnalyticsDebugMenu {

namespace {

/// "None" for no data, else one "key: value" line per entry.
std::string DataText(const IAttributionProvider* provider, ValueMap (IAttributionProvider::*data)() const) {
    // The member pointer picks the getter, so one function serves both data sets. A null provider
    // counts as an empty map and so also ends as "None".
    const ValueMap entries = provider ? (provider->*data)() : ValueMap{};
    if (entries.empty()) {
        return "None";
    }
    std::string text;
    for (const auto& [key, value] : entries) {
        // A key "is_first_launch" holding the boolean true becomes the line "is_first_launch:
        // True".
        text += Format("{0}: {1}\n", key, AnalyticsText::ValueText(value));
    }
    return text;
}

void DrawTestButtons(WexelAnalytics& hub) {
    Gui::Text("Analytics");
    if (Gui::Button("Send Test Event")) {
        hub.Log("Test Event");
    }
    if (Gui::Button("Send Test Event w/ Parameters")) {
        TextDictionary parameters{{"TestKey1", "TestValue1"}, {"TestKey2", "TestValue2"}};
        hub.Log("Test Event", &parameters);
    }
    // Both crash events go out with this mask, which names a single provider; the test events
    // above pass none.
    const ProviderMask crashReports{std::string(AnalyticsProviderNames::k_crashlytics)};
    Gui::Text("Crashlytics");
    if (Gui::Button("Test Crashlytics Crash")) {
        // Logged before the crash, since nothing after a forced crash can be counted on to run.
        hub.Log("AccessViolation", crashReports);
        CrashReports::ForceCrash();
    }
    if (Gui::Button("Test Crashlytics Non Fatal")) {
        hub.Log("Non-fatal", crashReports);
        // The exception is not caught in this function or in RenderDebugPanel, so the rest of the
        // panel is not drawn in that pass.
        throw std::runtime_error("Test Exception");
    }
}

} // namespace

void RenderDebugPanel() {
    if (!WexelSingleton<WexelAnalytics>::Exists()) {
        return;
    }
    WexelAnalytics& hub = *WexelSingleton<WexelAnalytics>::Get();
    DrawTestButtons(hub);
    Gui::Text("Remote Config");
    if (Gui::Button("Force Refresh")) {
        WexelAnalytics::RemoteConfig().Refresh();
    }
    Gui::Text(Format("Has Data: {0}", BoolText(hub.HasReceivedABTestData())));
    Gui::Separator();
    Gui::Text("Active Providers:");
    for (const std::string& name : hub.GetActiveProviderNames()) {
        Gui::Text("    -" + name);
    }
    const IAttributionProvider* attribution = WexelAnalytics::Attribution();
    Gui::Separator();
    Gui::Text("Attribution");
    Gui::Text(DataText(attribution, &IAttributionProvider::GetAttributionData));
    Gui::Separator();
    Gui::Text("Conversion");
    Gui::Text(DataText(attribution, &IAttributionProvider::GetConversionData));
    Gui::Separator();
    Gui::Text("User id " + hub.GetUserId().value_or(""));
}

} // namespace Axle::AnalyticsDebugMenu

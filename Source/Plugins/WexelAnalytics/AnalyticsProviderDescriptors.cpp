/*
 * Sets up each service's descriptor in its constructor: first the factory for its strategy, then
 * the settings record that the base class picks for this platform and build. The stored factory
 * makes a strategy whenever it is called, while the record is looked up just once, at
 * construction.
 */
#include "Plugins/WexelAnalytics/AnalyticsProviderDescriptors.h"

#include "Plugins/WexelAnalytics/Providers/AmplitudeAnalyticsStrategy.h"
#include "Plugins/WexelAnalytics/Providers/AppsflyerAnalyticsStrategy.h"
#include "Plugins/WexelAnalytics/Providers/FirebaseAnalyticsStrategy.h"
#include "Plugins/WexelAnalytics/Providers/WexelSupportStrategy.h"

namespace Axle {

AmplitudeAnalyticsProvider::AmplitudeAnalyticsProvider() {
    // SetProvider comes before the lookup because the lookup logs the strategy's name when no
    // record matches.
    SetProvider<AmplitudeAnalyticsStrategy>("AmplitudeAnalyticsStrategy");
    // The lookup runs in the body of the concrete constructor, where virtual calls such as
    // GetProviderName already reach this class.
    SetConfiguration(TryLoadSettingsForConfiguration<AmplitudeAnalyticsConfiguration>());
}

AppsflyerAnalyticsProvider::AppsflyerAnalyticsProvider() {
    SetProvider<AppsflyerAnalyticsStrategy>("AppsflyerAnalyticsStrategy");
    SetConfiguration(TryLoadSettingsForConfiguration<AppsflyerAnalyticsConfiguration>());
}

FirebaseAnalyticsProvider::FirebaseAnalyticsProvider() {
    SetProvider<FirebaseAnalyticsStrategy>("FirebaseAnalyticsStrategy");
    SetConfiguration(TryLoadSettingsForConfiguration<AnalyticsProviderConfiguration>());
}

FirebaseCrashlyticsProvider::FirebaseCrashlyticsProvider() {
    SetProvider<FirebaseCrashlyticsStrategy>("FirebaseCrashlyticsStrategy");
    SetConfiguration(TryLoadSettingsForConfiguration<FirebaseCrashlyticsConfiguration>());
}

EditorAnalyticsProvider::EditorAnalyticsProvider() {
    SetProvider<EditorAnalyticStrategy>("EditorAnalyticStrategy");
    SetConfiguration(TryLoadSettingsForConfiguration<EditorProviderConfiguration>());
}

WexelSupportAnalyticsProvider::WexelSupportAnalyticsProvider() {
    // Without a lookup Configuration() stays null, so code that uses this descriptor has to accept
    // that.
    SetProvider<WexelSupportStrategy>("WexelSupportStrategy");
}

} // namespace Axle

#pragma once

#include "Engine/Scene/Component.h"
#include "Plugins/WexelAnalytics/Logging/AnalyticsSources.h"
#include "Plugins/WexelAnalytics/TextDictionary.h"

#include <functional>

namespace Axle {

/// Reports each paid advert impression to the attribution service, while enabled.
class LogAdRevenue : public Component {
public:
    void OnRevenuePaid(const AdRevenueInfo& info);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// Reports each paid advert impression to the app analytics service as "ad_impression", while enabled.
class LogAdImpression : public Component {
public:
    void OnRevenuePaid(const AdRevenueInfo& info);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// Turns app-open attribution into one analytics event, while enabled.
class LogDeepLink : public Component {
public:
    std::string m_eventName = "DeepLink.Received";
    /// Properties that join, and override, the ones copied from the attribution data; may be empty.
    std::function<ValueMap()> GetAdditionalEventProperties;

    void OnAppOpenAttribution(bool success, const ValueMap& data);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// Reports each store receipt as a purchase, while enabled.
class LogStorePurchaseAttempt : public Component {
public:
    void OnPurchaseReceipt(const StoreReceipt& receipt);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// Listens to the store's set-up, which it does not report.
class LogStoreProductList : public Component {
public:
    void OnStoreSetup() {}

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// The analytics controls of the developer panel.
namespace AnalyticsDebugMenu {
/// Draws nothing while no hub exists; never makes one.
void RenderDebugPanel();
} // namespace AnalyticsDebugMenu

} // namespace Axle

/*
 * Starts the attribution service, sends it events as text pairs and passes on its install and
 * app-open callbacks. The strategy's Initialize makes a scene object whose bridge component
 * receives the callbacks, keeps the parsed data and raises events. The attribution provider finds
 * that bridge through its shared instance, replays what it already holds and then follows its
 * events, so Initialize must come before InitializeAttribution. The started flag is shared between
 * strategy instances, while the logging and session flags belong to each one.
 */
#include "Plugins/WexelAnalytics/Providers/AppsflyerAnalyticsStrategy.h"

#include "Engine/Base/Console.h"
#include "Engine/Base/NumberText.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/SceneObject.h"
#include "Platform/Attribution/Attribution.h"
#include "Plugins/WexelAnalytics/AnalyticsProviderConfiguration.h"
#include "Plugins/WexelAnalytics/Logging/LogAdRevenue.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <stdexcept>

namespace Axle {

AXLE_REGISTER(WexelAnalyticsAppsFlyerEventBridge, Component);

namespace {

Attribution::TextValues TextValues(const TextDictionary& parameters) {
    return {parameters.begin(), parameters.end()};
}

/// Calls the bridge's method while the bridge lives.
auto ToBridge(Ref<WexelAnalyticsAppsFlyerEventBridge> bridge,
              void (WexelAnalyticsAppsFlyerEventBridge::*method)(const std::string&)) {
    // Bridge and method are captured by value, because the service calls back after Initialize has
    // returned and its locals are gone.
    return [bridge, method](const std::string& text) {
        if (bridge) {
            (bridge.Get()->*method)(text);
        }
    };
}

} // namespace

void AppsflyerAnalyticsStrategy::Message(std::string_view text) const {
    if (m_logging) {
        WexelCore::Log(AnalyticsText::VerbosePrefix("Appsflyer") + std::string(text));
    }
}

void AppsflyerAnalyticsStrategy::Initialize(const AnalyticsProviderConfiguration* configuration) {
    // A later instance returns here before its settings are looked at, so a missing record raises
    // no exception then.
    if (*m_hasBeenInitialized) {
        return;
    }
    const auto* settings = dynamic_cast<const AppsflyerAnalyticsConfiguration*>(configuration);
    if (!settings) {
        // Thrown before any shared state has changed, so a later call with the right record can
        // still start the service.
        throw std::invalid_argument("the attribution service needs its settings record");
    }
    *m_configuration = settings;
    m_logging = settings->VerboseLogging;
    Ref<SceneObject> holder = SceneObject::Create("AppsFlyerConversionData");
    // The callbacks below are bound to the bridge on this object and are dropped once it is gone,
    // so it has to outlast the scene that was open at the start.
    holder->MarkPersistent();
    Ref<WexelAnalyticsAppsFlyerEventBridge> bridge = holder->Add<WexelAnalyticsAppsFlyerEventBridge>();
    using Bridge = WexelAnalyticsAppsFlyerEventBridge;
    // The four callbacks are told apart by position alone: conversion success, conversion failure,
    // app open, app-open failure. They share one signature, so swapping two would still compile
    // and send data to the wrong handler.
    Attribution::Init(settings->DevKey, settings->ApplicationId,
                      {ToBridge(bridge, &Bridge::onConversionDataSuccess),
                       ToBridge(bridge, &Bridge::onConversionDataFail), ToBridge(bridge, &Bridge::onAppOpenAttribution),
                       ToBridge(bridge, &Bridge::onAppOpenAttributionFailure)});
    // Added after Init, so that no advert impression is passed on by this component before the
    // service has its key.
    holder->Add<LogAdRevenue>();
    *m_hasBeenInitialized = true;
}

void AppsflyerAnalyticsStrategy::StartSession() {
    Attribution::Start();
    // Set only once Start has returned, so an exception from it leaves the session marked as not
    // started.
    SetIsSessionStarted(true);
    Message("Start Session.");
}

void AppsflyerAnalyticsStrategy::EndSession() {
    SetIsSessionStarted(false);
    Attribution::Stop(true);
}

void AppsflyerAnalyticsStrategy::Log(const std::string& eventName) {
    Attribution::SendEvent(eventName, {});
}

void AppsflyerAnalyticsStrategy::Log(const std::string& eventName, const TextDictionary& parameters) {
    Attribution::SendEvent(eventName, TextValues(parameters));
}

void AppsflyerAnalyticsStrategy::Log(const std::string& eventName, const ValueMap& parameters) {
    Attribution::TextValues values;
    for (const auto& [key, value] : parameters) {
        // The service takes text, so each typed value is written through ValueText: the integer 3
        // becomes "3" and true becomes "True". A null value keeps its key, with empty text.
        values.emplace_back(key, AnalyticsText::ValueText(value));
    }
    Attribution::SendEvent(eventName, values);
}

void AppsflyerAnalyticsStrategy::LogCurrencyGiven(const std::string& givenCurrency, int amount,
                                                  const std::string& rewardType, float bonus) {
    // Naming TextDictionary settles which Log overload is called; a bare braced list could fit
    // more than one.
    Log("CurrencyGiven", TextDictionary{{"GivenCurrency", givenCurrency},
                                        {"Amount", std::to_string(amount)},
                                        {"RewardType", rewardType},
                                        {"Bonus", FloatText(bonus)}});
}

void AppsflyerAnalyticsStrategy::LogCurrencySpent(const std::string& spentCurrency, int amount, const std::string& type,
                                                  const std::string& name, float discount) {
    // Event name and keys are the same as in the Amplitude strategy, so a change to one of them
    // belongs in both if the services are to stay comparable.
    Log("CurrencySpent", TextDictionary{{"SpentCurrency", spentCurrency},
                                        {"Amount", std::to_string(amount)},
                                        {"ItemType", type},
                                        {"Item", name},
                                        {"Discount", FloatText(discount)}});
}

void AppsflyerAnalyticsStrategy::SetUserId(const std::string& id) {
    Attribution::SetCustomerUserId(id);
}

// The settings are not used here; what this needs is the enabled bridge.
void AppsflyerAttributionProvider::InitializeAttribution(const AnalyticsProviderConfiguration*) {
    Ref<WexelAnalyticsAppsFlyerEventBridge> bridge = WexelAnalyticsAppsFlyerEventBridge::Instance();
    if (!bridge) {
        Console::Warning("Appsflyer hasn't been initialized therefor the Appsflyer event bridge hasn't been created. "
                         "Unable to start attribution.");
        return;
    }
    // Data may have come before anyone asked: replay it as a success, then follow what comes later.
    if (bridge->ConversionReceived()) {
        ConversionDataReceived(true, bridge->ConversionData());
    }
    // Each call of InitializeAttribution adds another subscription, so a second call would deliver
    // later callbacks twice. The lambda holds a plain pointer to the provider, which must
    // therefore stay alive as long as the bridge can raise the event.
    bridge->OnDidReceiveConversionData.Add(
        [this](bool success, const ValueMap& data) { ConversionDataReceived(success, data); });
    if (bridge->AttributionReceived()) {
        AppOpenAttribution(true, bridge->AttributionData());
    }
    bridge->OnAppOpenAttribution.Add([this](bool success, const ValueMap& data) { AppOpenAttribution(success, data); });
}

void AppsflyerAttributionProvider::ConversionDataReceived(bool success, const ValueMap& data) {
    Message(std::string("ConversionDataReceived. Successful ") + BoolText(success));
    // Set for failures too: it says that an answer has come, not that there is data. It is set
    // before the callback, so a callback that asks ConversionReceived already sees true.
    m_conversionReceived = true;
    if (m_onConversionDataReceived) {
        m_onConversionDataReceived(success, data);
    }
}

void AppsflyerAttributionProvider::AppOpenAttribution(bool success, const ValueMap& data) {
    Message(std::string("AppOpenAttribution. Successful ") + BoolText(success));
    // Follows the same rule as the conversion flag: set for either outcome, and before the
    // callback runs.
    m_attributionReceived = true;
    if (m_onAppOpenAttribution) {
        m_onAppOpenAttribution(success, data);
    }
}

ValueMap AppsflyerAttributionProvider::GetConversionData() const {
    // The data is read from the bridge each time and not kept in the provider. The result is an
    // empty map without a bridge, and also before the first successful conversion callback.
    const Ref<WexelAnalyticsAppsFlyerEventBridge> bridge = WexelAnalyticsAppsFlyerEventBridge::Instance();
    return bridge ? bridge->ConversionData() : ValueMap{};
}

ValueMap AppsflyerAttributionProvider::GetAttributionData() const {
    const Ref<WexelAnalyticsAppsFlyerEventBridge> bridge = WexelAnalyticsAppsFlyerEventBridge::Instance();
    return bridge ? bridge->AttributionData() : ValueMap{};
}

// The bridge enabled last becomes the shared instance, replacing an earlier one.
void WexelAnalyticsAppsFlyerEventBridge::OnEnable() {
    *m_instance = Ref<WexelAnalyticsAppsFlyerEventBridge>(this);
}

void WexelAnalyticsAppsFlyerEventBridge::OnDisable() {
    // Clears the entry only if it is its own. When a second bridge has been enabled since,
    // disabling the first must leave the second in place.
    if (m_instance->Get() == this) {
        *m_instance = {};
    }
}

void WexelAnalyticsAppsFlyerEventBridge::onConversionDataSuccess(const std::string& conversionData) {
    Console::Log("didReceiveConversionData" + conversionData);
    // Flag and data are stored before the event is raised, so a listener that queries the bridge
    // sees the new values and a provider that comes later can replay them.
    m_conversionReceived = true;
    m_conversionData = Attribution::ParseCallbackText(conversionData);
    OnDidReceiveConversionData(true, m_conversionData);
}

void WexelAnalyticsAppsFlyerEventBridge::onConversionDataFail(const std::string& error) {
    Console::Log("didReceiveConversionDataWithError" + error);
    m_conversionReceived = true;
    // The error text travels in the event only. The stored conversion data is left as it was, so
    // data from an earlier success stays readable.
    OnDidReceiveConversionData(false, ValueMap{{"error", Value(error)}});
}

void WexelAnalyticsAppsFlyerEventBridge::onAppOpenAttribution(const std::string& attributionData) {
    Console::Log("onAppOpenAttribution" + attributionData);
    m_attributionReceived = true;
    // Replaces the data of an earlier app open as a whole, without merging, so only the latest one
    // can be replayed.
    m_attributionData = Attribution::ParseCallbackText(attributionData);
    OnAppOpenAttribution(true, m_attributionData);
}

void WexelAnalyticsAppsFlyerEventBridge::onAppOpenAttributionFailure(const std::string& error) {
    Attribution::Log("onAppOpenAttributionFailure", error);
    m_attributionReceived = true;
    // As with a failed conversion, listeners get a map with the single key "error", and the stored
    // attribution data does not change.
    OnAppOpenAttribution(false, ValueMap{{"error", Value(error)}});
}

} // namespace Axle

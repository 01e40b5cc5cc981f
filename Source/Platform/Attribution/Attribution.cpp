#include "Platform/Attribution/Attribution.h"

#include "Engine/Base/Json.h"
#include "Engine/Base/Names.h"
#include "Engine/Base/Settings.h"
#include "Engine/Base/WorldLocal.h"
#include "Engine/Scene/World.h"
#include "Platform/ServiceLog.h"

namespace Axle::Attribution {

namespace {

enum class ConversionAnswer { Succeed, Fail, Never };

const Setting k_conversion{"attribution.conversion", ConversionAnswer::Succeed,
                           "How the attribution service answers with conversion data: Succeed, Fail or Never"};
const Setting k_appOpen{"attribution.appOpen", std::string(),
                        "App-open attribution (a JSON object) that the attribution service delivers; empty for none"};

constexpr std::string_view k_service = "attribution";

struct State {
    Receiver receiver;
    bool started = false;
    bool stopped = false;
};
WorldLocal<State> g_state;

ValueMap Details(const TextValues& values) {
    ValueMap details;
    for (const auto& [key, value] : values) {
        details.Append(key, Value(value));
    }
    return details;
}

/// Conversion data as the service describes an organic install; only the first launch counts as one.
std::string ConversionData() {
    Value state = ServiceLog::ReadState(k_service).value_or(Value(ValueMap{}));
    const Value* seen = state.AsMap().Find("attributed");
    const bool firstLaunch = !(seen && seen->GetKind() == Value::Kind::Bool && seen->AsBool());
    state.AsMap()["attributed"] = Value(true);
    ServiceLog::WriteState(k_service, state);
    return Json::Write(Value(ValueMap{
        {"af_status", Value("Organic")}, {"media_source", Value("organic")}, {"is_first_launch", Value(firstLaunch)}}));
}

void Deliver(const std::function<void(const std::string&)>& callback, std::string_view call, const std::string& text) {
    ServiceLog::Append(k_service, call, {{"data", Value(text)}});
    if (callback) {
        callback(text);
    }
}

} // namespace

void Init(const std::string& devKey, const std::string& appId, Receiver receiver) {
    g_state->receiver = std::move(receiver);
    ServiceLog::Append(k_service, "init", {{"hasDevKey", Value(!devKey.empty())}, {"appId", Value(appId)}});
}

void Start() {
    ServiceLog::Append(k_service, "start");
    State& state = *g_state;
    state.stopped = false;
    if (state.started) {
        return;
    }
    state.started = true;
    const ConversionAnswer answer = k_conversion();
    if (answer == ConversionAnswer::Never) {
        return;
    }
    World::Post([answer] {
        const Receiver& receiver = g_state->receiver;
        if (answer == ConversionAnswer::Succeed) {
            Deliver(receiver.onConversionDataSuccess, "conversionData", ConversionData());
        } else {
            Deliver(receiver.onConversionDataFail, "conversionDataFailed", "The attribution service is unreachable");
        }
        if (const std::string appOpen = k_appOpen(); !appOpen.empty()) {
            Deliver(receiver.onAppOpenAttribution, "appOpenAttribution", appOpen);
        }
    });
}

void Stop(bool stopped) {
    g_state->stopped = stopped;
    ServiceLog::Append(k_service, "stop", {{"stopped", Value(stopped)}});
}

void SendEvent(const std::string& name, const TextValues& values) {
    if (g_state->stopped) {
        return;
    }
    ServiceLog::Append(k_service, "sendEvent", {{"event", Value(name)}, {"values", Value(Details(values))}});
}

void SetCustomerUserId(const std::string& id) {
    ServiceLog::Append(k_service, "setCustomerUserId", {{"userId", Value(id)}});
}

void LogAdRevenue(const std::string& monetizationNetwork, const std::string& mediationNetwork,
                  const std::string& currency, double revenue, const TextValues& additional) {
    ServiceLog::Append(k_service, "logAdRevenue",
                       {{"monetizationNetwork", Value(monetizationNetwork)},
                        {"mediationNetwork", Value(mediationNetwork)},
                        {"currency", Value(currency)},
                        {"revenue", Value(revenue)},
                        {"additional", Value(Details(additional))}});
}

void RecordCrossPromoteImpression(const std::string& appId, const std::string& campaign, const TextValues& values) {
    if (g_state->stopped) {
        return;
    }
    ServiceLog::Append(k_service, "recordCrossPromoteImpression",
                       {{"appId", Value(appId)}, {"campaign", Value(campaign)}, {"values", Value(Details(values))}});
}

void AttributeAndOpenStore(const std::string& appId, const std::string& campaign, const TextValues& values) {
    if (g_state->stopped) {
        return;
    }
    ServiceLog::Append(k_service, "attributeAndOpenStore",
                       {{"appId", Value(appId)}, {"campaign", Value(campaign)}, {"values", Value(Details(values))}});
}

ValueMap ParseCallbackText(const std::string& text) {
    std::optional<Value> parsed = Json::TryParse(text);
    return parsed && parsed->IsMap() ? parsed->AsMap() : ValueMap{};
}

void Log(const std::string& method, const std::string& text) {
    ServiceLog::Append(k_service, "log", {{"method", Value(method)}, {"text", Value(text)}});
}

} // namespace Axle::Attribution

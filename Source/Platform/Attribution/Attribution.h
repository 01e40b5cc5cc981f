#pragma once

#include "Engine/Base/Value.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

/// The attribution service's client. Once started it answers on a later frame with the install's conversion data:
/// the setting "attribution.conversion" makes that succeed, fail or never come, and "attribution.appOpen" (a JSON
/// object, empty for none) is delivered as app-open attribution after it. Whether this install has been attributed
/// before is kept in "Services/attribution.json"; calls are appended to "Services/attribution.jsonl". Main thread only.
namespace Axle::Attribution {

/// The callbacks that the service delivers, each with one text: JSON data, or an error message.
struct Receiver {
    std::function<void(const std::string&)> onConversionDataSuccess;
    std::function<void(const std::string&)> onConversionDataFail;
    std::function<void(const std::string&)> onAppOpenAttribution;
    std::function<void(const std::string&)> onAppOpenAttributionFailure;
};

using TextValues = std::vector<std::pair<std::string, std::string>>;

void Init(const std::string& devKey, const std::string& appId, Receiver receiver);
/// Starts tracking; the conversion data follow on a later frame.
void Start();
void Stop(bool stopped);
void SendEvent(const std::string& name, const TextValues& values);
void SetCustomerUserId(const std::string& id);
/// Revenue in the currency given, with the networks that served the advert.
void LogAdRevenue(const std::string& monetizationNetwork, const std::string& mediationNetwork,
                  const std::string& currency, double revenue, const TextValues& additional);
/// A cross-promotion of the app with that id was shown, in the named campaign.
void RecordCrossPromoteImpression(const std::string& appId, const std::string& campaign, const TextValues& values);
/// A cross-promotion was clicked: the click is attributed and the promoted app's store page is to open. Here the
/// store page is opened by whoever showed the promotion; the service records the click.
void AttributeAndOpenStore(const std::string& appId, const std::string& campaign, const TextValues& values);
/// The data of a callback text: its JSON object, or an empty map for anything else.
ValueMap ParseCallbackText(const std::string& text);
/// The service's own log line.
void Log(const std::string& method, const std::string& text);

} // namespace Axle::Attribution

#pragma once

#include "Engine/Base/Value.h"
#include "Plugins/WexelAnalytics/TextDictionary.h"

#include <chrono>
#include <cstdint>
#include <string>

/// Device and time facts that the analytics services send along.
namespace Axle::AnalyticsUtils {

/// 1970-01-01 00:00:00 UTC, from which event times count.
inline constexpr std::chrono::sys_seconds k_UnixEpoch{};

std::string GameVersion();
/// Wall-clock milliseconds since 1970-01-01 UTC, truncated.
std::int64_t EventTs();
std::string AdvertisingId();
std::string IDFA();
std::string IDFV();
std::string DeviceId();
std::string DeviceDesc();
/// "Android 13" from "Android OS 13 / API-33 ..."; any other text as it stands.
std::string OSVersion();
std::string OSVersion(const std::string& operatingSystem);
/// The first IPv4 address of the device's own host name, dotted; empty when it has none.
std::string IPAddress();
/// The app-tracking status as decimal text on iOS, "0" elsewhere.
std::string ATTIndication();

/// A new random GUID, 36 lower-case characters, from the World's generator.
std::string NewGuidText();

/// Adds "session_id" and "event_order" unless the payload has a "session_id" already.
void InsertSessionAndEventIDIntoPayload(const std::string& sessionId, int eventId, TextDictionary& payload);
void InsertSessionAndEventIDIntoPayload(const std::string& sessionId, int eventId, ValueMap& payload);

} // namespace Axle::AnalyticsUtils

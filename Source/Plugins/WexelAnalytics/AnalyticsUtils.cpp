/*
 * Gathers the device, time and identifier values that analytics events carry, and stamps payloads
 * with a session id and an event number. Several getters hand on what WexelCore or AndroidDevice
 * reports; the others turn their source into the text or number that is sent. Both GUID makers,
 * including the one that starts or renews an AnalyticsSession, draw from the World's shared
 * generator, so each new id moves that generator on.
 */
#include "Plugins/WexelAnalytics/AnalyticsUtils.h"

#include "Engine/Base/Guid.h"
#include "Engine/Scene/Random.h"
#include "Engine/Scene/Time.h"
#include "Platform/Android/AndroidDevice.h"
#include "Platform/DeviceProfile.h"
#include "Plugins/WexelAnalytics/AnalyticsSession.h"
#include "Plugins/WexelCore/Components/AppTrackingAuthorization.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <limits>
#include <regex>

namespace Axle {

namespace {

constexpr std::string_view k_sessionKey = "session_id";
constexpr std::string_view k_eventKey = "event_order";

/// The World's seeded generator, in the shape that the GUID maker wants.
struct SharedBits {
    using result_type = std::uint64_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }
    result_type operator()() { return Random::Shared().Next(); }
};

} // namespace

std::string AnalyticsUtils::NewGuidText() {
    SharedBits bits;
    return Guid::Random(bits).Text();
}

void AnalyticsSession::GenerateSessionId() {
    SharedBits bits;
    m_sessionId = Guid::Random(bits).Text();
}

std::string AnalyticsUtils::GameVersion() {
    return WexelCore::GetBundleVersion();
}

std::int64_t AnalyticsUtils::EventTs() {
    using namespace std::chrono;
    // duration_cast drops the fraction of a millisecond instead of rounding: 1.9996 s after the
    // epoch gives 1999.
    return duration_cast<milliseconds>(Time::WallClock() - k_UnixEpoch).count();
}

std::string AnalyticsUtils::AdvertisingId() {
    return WexelCore::AdvertisingIdentifier();
}

// Gives the same identifier as AdvertisingId.
std::string AnalyticsUtils::IDFA() {
    return WexelCore::AdvertisingIdentifier();
}

std::string AnalyticsUtils::IDFV() {
    return WexelCore::VendorIdentifier();
}

std::string AnalyticsUtils::DeviceId() {
    return WexelCore::DeviceIdentifier();
}

std::string AnalyticsUtils::DeviceDesc() {
    return AndroidDevice::Model();
}

std::string AnalyticsUtils::OSVersion() {
    return OSVersion(AndroidDevice::OperatingSystem());
}

std::string AnalyticsUtils::OSVersion(const std::string& operatingSystem) {
    // Keeps the major number and at most one minor number: "Android OS 8.1.0 / API-27" becomes
    // "Android 8.1". Being static, the pattern is compiled once.
    static const std::regex k_android(R"(Android OS (\d+(\.\d+)?))");
    std::smatch match;
    if (std::regex_search(operatingSystem, match, k_android)) {
        return "Android " + match[1].str();
    }
    return operatingSystem;
}

std::string AnalyticsUtils::IPAddress() {
    std::array<char, 256> host{};
    // The buffer starts zeroed and its last byte is held back, so even a name cut off at 255
    // characters ends in a null.
    if (gethostname(host.data(), host.size() - 1) != 0) {
        return {};
    }
    addrinfo hints{};
    // Asking for IPv4 alone is what makes the cast to sockaddr_in below valid.
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.data(), nullptr, &hints, &found) != 0 || !found) {
        return {};
    }
    std::string text;
    std::array<char, INET_ADDRSTRLEN> dotted{};
    const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    if (inet_ntop(AF_INET, &address->sin_addr, dotted.data(), dotted.size())) {
        text = dotted.data();
    }
    freeaddrinfo(found);
    return text;
}

std::string AnalyticsUtils::ATTIndication() {
    if (!DeviceProfile::IsIPhone()) {
        return "0";
    }
    return std::to_string(static_cast<int>(AppTrackingAuthorization::AuthorizationStatus()));
}

// Only session_id is checked. A payload that has it keeps its values as they are, even when
// event_order is absent. The number goes in as text here, so event 7 becomes "7".
void AnalyticsUtils::InsertSessionAndEventIDIntoPayload(const std::string& sessionId, int eventId,
                                                        TextDictionary& payload) {
    if (!payload.Contains(k_sessionKey)) {
        payload[k_sessionKey] = sessionId;
        payload[k_eventKey] = std::to_string(eventId);
    }
}

// Follows the same rule as the text version, but event 7 stays a 32-bit number.
void AnalyticsUtils::InsertSessionAndEventIDIntoPayload(const std::string& sessionId, int eventId, ValueMap& payload) {
    if (!payload.Contains(k_sessionKey)) {
        payload[k_sessionKey] = Value(sessionId);
        payload[k_eventKey] = Value(static_cast<std::int32_t>(eventId));
    }
}

} // namespace Axle

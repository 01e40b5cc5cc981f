#include "Plugins/WexelCore/WexelLog/Strategies/RapidSevenStrategy.h"

#include "Engine/Base/Settings.h"
#include "Engine/Net/LineClient.h"
#include "Engine/Scene/Time.h"
#include "Platform/DeviceProfile.h"
#include "Plugins/WexelCore/WexelLog/Strategies/EngineLogsStrategy.h"

#include <fmt/format.h>

#include <cstdio>

namespace Axle {
namespace {

const Setting k_host{"log.host", "", "Host of the remote log-ingestion service; empty sends nothing"};
const Setting k_port{"log.port", 10000, "TCP port of the remote log-ingestion service"};
const Setting k_token{"log.token", "", "Token of the remote log-ingestion service", Secrecy::Hidden};

constexpr std::int32_t k_sectionWeight = 289;
constexpr std::int32_t k_typeWeight = 17;
constexpr std::int32_t k_hashOffset = 179172197;

void AppendJsonString(std::string& json, std::string_view text) {
    json += '"';
    for (const char c : text) {
        switch (c) {
        case '"': json += "\\\""; break;
        case '\\': json += "\\\\"; break;
        case '\n': json += "\\n"; break;
        case '\r': json += "\\r"; break;
        case '\t': json += "\\t"; break;
        case '\b': json += "\\b"; break;
        case '\f': json += "\\f"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                json += fmt::format("\\u{:04x}", static_cast<unsigned char>(c));
            } else {
                json += c;
            }
        }
    }
    json += '"';
}

} // namespace

void LogSpamTracker::Reset() {
    TimesLogged = 1;
    NextSend = Time::WallClock() + kLogSpamPreventionWindow;
}

RapidSevenStrategy::RapidSevenStrategy()
    : m_apiKey(k_token()), m_rapidSevenTCPURL(k_host()), m_rapidSevenTCPPort(k_port()) {}

RapidSevenStrategy::~RapidSevenStrategy() {
    Shutdown();
}

void RapidSevenStrategy::Initialise() {
    m_spamTracker.emplace();
    m_cachedDefaultLogPayload.emplace();
    CheckConnection();
}

void RapidSevenStrategy::SetDefault(const std::string& key, std::string value) {
    if (!m_cachedDefaultLogPayload) {
        m_cachedDefaultLogPayload.emplace();
    }
    for (auto& [name, text] : *m_cachedDefaultLogPayload) {
        if (name == key) {
            text = std::move(value);
            return;
        }
    }
    m_cachedDefaultLogPayload->emplace_back(key, std::move(value));
}

void RapidSevenStrategy::SetAdditionalData(std::string platform, std::string appVersion, std::string dataVersion,
                                           std::string userId, std::string serverEnvironment) {
    LoggingProviderBase::SetAdditionalData(platform, appVersion, dataVersion, userId, serverEnvironment);
    // The data version stays out of the lines.
    SetDefault("uid", m_userId);
    SetDefault("appVersion", m_appVersion);
    SetDefault("platform", m_platform);
    SetDefault("env", m_serverEnvironment);
}

void RapidSevenStrategy::Log(std::string_view logSection, std::string_view logMessage, const Object*) {
    if (PassesInfo(m_localLoggingThreshold)) {
        SendLogToRapid7(logSection, "Debug", logMessage, std::nullopt);
    }
}

void RapidSevenStrategy::LogWarning(std::string_view logSection, std::string_view logMessage, const Object*) {
    if (PassesWarning(m_localLoggingThreshold)) {
        SendLogToRapid7(logSection, "Warning", logMessage, std::nullopt);
    }
}

void RapidSevenStrategy::LogError(std::string_view logSection, std::string_view logMessage, const Object*) {
    if (PassesError(m_localLoggingThreshold)) {
        SendLogToRapid7(logSection, "Error", logMessage, std::nullopt);
    }
}

void RapidSevenStrategy::LogException(const std::exception& e) {
    LogException("", e);
}

void RapidSevenStrategy::LogException(std::string_view logSection, const std::exception& e) {
    if (!PassesError(m_localLoggingThreshold)) {
        return;
    }
    const std::string stack = StackTraceOf(e);
    SendLogToRapid7(logSection, "Exception", e.what(),
                    stack.empty() ? std::nullopt : std::optional<std::string_view>(stack));
}

bool RapidSevenStrategy::CheckConnection() {
    if (m_client && m_client->IsConnected()) {
        m_attemptConnected = true;
        return true;
    }
    // The client connects on its own thread; a connection that dropped, or an attempt that outlasted the time-out,
    // counts as one failure and is closed, so that the next message may try again.
    if (m_client && (m_attemptConnected || std::chrono::steady_clock::now() - m_attemptStarted > m_logSendTimeout)) {
        HandleConnectionException(m_attemptConnected ? "the connection was lost" : "no connection within the time-out");
        RecordFailedConnection();
    }
    if (m_failedConnectionTimes > k_mostFailures || m_client || m_rapidSevenTCPURL.empty()) {
        return false;
    }
    m_client = std::make_unique<Net::LineClient>(m_rapidSevenTCPURL, m_rapidSevenTCPPort);
    m_attemptStarted = std::chrono::steady_clock::now();
    m_attemptConnected = false;
    return false;
}

std::int32_t RapidSevenStrategy::GetHashForLog(std::string_view section, std::string_view type,
                                               std::string_view message) {
    const auto wrap = [](std::int64_t value) { return static_cast<std::uint32_t>(value); };
    const std::uint32_t sum = wrap(TextHash(section)) * static_cast<std::uint32_t>(k_sectionWeight) +
                              wrap(TextHash(type)) * static_cast<std::uint32_t>(k_typeWeight) +
                              wrap(TextHash(message)) + static_cast<std::uint32_t>(k_hashOffset);
    return static_cast<std::int32_t>(sum);
}

bool RapidSevenStrategy::IsMessageSpammy(std::int32_t logHash) {
    if (!m_spamTracker) {
        return false;
    }
    const auto found = m_spamTracker->find(logHash);
    if (found == m_spamTracker->end() || found->second.NextSend <= Time::WallClock()) {
        return false;
    }
    ++found->second.TimesLogged;
    return true;
}

int RapidSevenStrategy::GetLogSpamCount(std::int32_t logHash) const {
    if (!m_spamTracker) {
        return 1;
    }
    const auto found = m_spamTracker->find(logHash);
    return found == m_spamTracker->end() ? 1 : found->second.TimesLogged;
}

void RapidSevenStrategy::ResetLogSpamTimer(std::int32_t logHash) {
    if (m_spamTracker) {
        (*m_spamTracker)[logHash].Reset();
    }
}

void RapidSevenStrategy::SendLogToRapid7(std::string_view section, std::string_view type, std::string_view message,
                                         std::optional<std::string_view> stack) {
    if (!CheckConnection()) {
        return;
    }
    const std::int32_t key = GetHashForLog(section, type, message);
    if (IsMessageSpammy(key)) {
        return;
    }
    LogPayload payload = m_cachedDefaultLogPayload.value_or(LogPayload{});
    payload.emplace_back("section", std::string(section));
    payload.emplace_back("type", std::string(type));
    payload.emplace_back("log", std::string(message));
    payload.emplace_back("num", std::to_string(GetLogSpamCount(key)));
    if (stack) {
        payload.emplace_back("stack", std::string(*stack));
    }
    SendDictionary(payload);
    ResetLogSpamTimer(key);
}

std::string RapidSevenStrategy::CreateLogPayloadJson(const LogPayload* logPayload) {
    if (!logPayload) {
        return {};
    }
    std::string json = "{";
    for (const auto& [key, value] : *logPayload) {
        if (json.size() > 1) {
            json += ',';
        }
        AppendJsonString(json, key);
        json += ':';
        AppendJsonString(json, value.value_or(""));
    }
    return json + "}";
}

void RapidSevenStrategy::SendDictionary(const LogPayload& logPayload) {
    if (m_client) {
        m_client->SendLine(m_apiKey + CreateLogPayloadJson(&logPayload));
    }
}

void RapidSevenStrategy::HandleConnectionException(std::string_view message) {
    if (DeviceProfile::IsDevelopmentBuild()) {
        std::fputs(fmt::format("LogHandler_Rapid7 :: Exception\nErrorMsg: {}\nStack: \n", message).c_str(), stdout);
        std::fflush(stdout);
    }
}

void RapidSevenStrategy::RecordFailedConnection() {
    ++m_failedConnectionTimes;
    Shutdown();
}

void RapidSevenStrategy::Shutdown() {
    // Closing the client stops its connection thread and waits for it.
    m_client.reset();
    m_attemptConnected = false;
}

} // namespace Axle

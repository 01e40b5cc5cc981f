#include "Plugins/WexelCore/WexelLog/Strategies/RapidSevenStrategy.h"

#include "Engine/Base/Settings.h"
#include "Engine/Scene/Time.h"
#include "Platform/DeviceProfile.h"
#include "Plugins/WexelCore/WexelLog/Strategies/EngineLogsStrategy.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Axle {
namespace {

const Setting k_host{"log.host", "", "Host of the remote log-ingestion service; empty sends nothing"};
const Setting k_port{"log.port", 10000, "TCP port of the remote log-ingestion service"};
const Setting k_token{"log.token", "", "Token of the remote log-ingestion service", Secrecy::Hidden};

constexpr std::int32_t k_sectionWeight = 289;
constexpr std::int32_t k_typeWeight = 17;
constexpr std::int32_t k_hashOffset = 179172197;
constexpr int k_sendBufferBytes = 65536;
/// How often a connection attempt looks whether it should give up, milliseconds.
constexpr int k_connectPollMs = 50;

void SetOption(int socket, int level, int option, const void* value, socklen_t size) {
    // A socket that refuses an option still carries lines, only less well.
    static_cast<void>(::setsockopt(socket, level, option, value, size));
}

/// Turns on no-delay and keep-alive and bounds each write to the send time-out.
void ConfigureSocket(int socket, std::chrono::milliseconds sendTimeout) {
    const int on = 1;
    SetOption(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    SetOption(socket, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
    const timeval timeout{static_cast<time_t>(sendTimeout.count() / 1000),
                          static_cast<suseconds_t>(sendTimeout.count() % 1000 * 1000)};
    SetOption(socket, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    SetOption(socket, SOL_SOCKET, SO_SNDBUF, &k_sendBufferBytes, sizeof k_sendBufferBytes);
}

/// Connects without blocking past a stop request: the socket, or -1 with errno set.
int ConnectSocket(const std::string& host, int port, std::chrono::milliseconds sendTimeout,
                  const std::atomic<bool>& stop) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found) {
        errno = EHOSTUNREACH;
        return -1;
    }
    const int socket =
        ::socket(found->ai_family, found->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, found->ai_protocol);
    int error = socket < 0 ? errno : 0;
    if (socket >= 0 && ::connect(socket, found->ai_addr, found->ai_addrlen) != 0) {
        error = errno;
    }
    ::freeaddrinfo(found);
    while (error == EINPROGRESS && !stop) {
        pollfd waiting{socket, POLLOUT, 0};
        if (::poll(&waiting, 1, k_connectPollMs) == 1) {
            socklen_t size = sizeof error;
            ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size);
        }
    }
    if (error == EINPROGRESS) {
        error = ECANCELED;
    }
    if (error != 0) {
        if (socket >= 0) {
            ::close(socket);
        }
        errno = error;
        return -1;
    }
    // Lines are written blocking, each bounded by the send time-out.
    ::fcntl(socket, F_SETFL, ::fcntl(socket, F_GETFL) & ~O_NONBLOCK);
    ConfigureSocket(socket, sendTimeout);
    return socket;
}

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
    {
        const std::scoped_lock lock(m_lock);
        if (m_stream >= 0) {
            return true;
        }
    }
    // A failed attempt has ended on its own; collecting it lets the next message try again.
    if (m_connectionThread.joinable() && m_attemptFailed) {
        m_connectionThread.join();
    }
    if (m_failedConnectionTimes > k_mostFailures || m_connectionThread.joinable() || m_rapidSevenTCPURL.empty()) {
        return false;
    }
    m_attemptFailed = false;
    m_stopConnecting = false;
    m_connectionThread = std::thread([this] { Connect(); });
    return false;
}

void RapidSevenStrategy::Connect() {
    const int socket = ConnectSocket(m_rapidSevenTCPURL, m_rapidSevenTCPPort, m_logSendTimeout, m_stopConnecting);
    if (socket < 0) {
        const int code = errno;
        HandleConnectionException(std::strerror(code), code);
        ++m_failedConnectionTimes;
        m_attemptFailed = true;
        return;
    }
    const std::scoped_lock lock(m_lock);
    m_stream = socket;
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
    const std::string line = m_apiKey + CreateLogPayloadJson(&logPayload) + "\n";
    int error = 0;
    {
        const std::scoped_lock lock(m_lock);
        if (m_stream < 0) {
            return;
        }
        std::string_view rest = line;
        while (!rest.empty()) {
            const ssize_t written = ::send(m_stream, rest.data(), rest.size(), MSG_NOSIGNAL);
            if (written < 0 && errno == EINTR) {
                continue;
            }
            if (written <= 0) {
                error = written < 0 ? errno : EPIPE;
                break;
            }
            rest.remove_prefix(static_cast<std::size_t>(written));
        }
    }
    if (error != 0) {
        HandleConnectionException(std::strerror(error), error);
        RecordFailedConnection();
    }
}

void RapidSevenStrategy::HandleConnectionException(std::string_view message, int socketErrorCode) {
    if (!DeviceProfile::IsDevelopmentBuild()) {
        return;
    }
    const std::string report =
        socketErrorCode != 0
            ? fmt::format("LogHandler_Rapid7 :: SocketException\nErrorcode: {}\nErrorMsg: {}\nStack: \n",
                          socketErrorCode, message)
            : fmt::format("LogHandler_Rapid7 :: Exception\nErrorMsg: {}\nStack: \n", message);
    std::fputs(report.c_str(), stdout);
    std::fflush(stdout);
}

void RapidSevenStrategy::RecordFailedConnection() {
    ++m_failedConnectionTimes;
    Shutdown();
}

void RapidSevenStrategy::CloseStream() {
    if (m_stream >= 0) {
        ::close(m_stream);
        m_stream = -1;
    }
}

void RapidSevenStrategy::Shutdown() {
    m_stopConnecting = true;
    if (m_connectionThread.joinable() && m_connectionThread.get_id() != std::this_thread::get_id()) {
        m_connectionThread.join();
    }
    if (m_connectionThread.joinable()) {
        m_connectionThread.detach();
    }
    const std::scoped_lock lock(m_lock);
    CloseStream();
}

} // namespace Axle

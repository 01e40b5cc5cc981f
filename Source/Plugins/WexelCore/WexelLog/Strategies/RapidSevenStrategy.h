#pragma once

#include "Plugins/WexelCore/WexelLog/Interface/ILoggingProvider.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace Axle {

/// How often one message was logged, and when it may be sent again.
struct LogSpamTracker {
    static constexpr std::chrono::seconds kLogSpamPreventionWindow{10};

    int TimesLogged = 0;
    std::chrono::system_clock::time_point NextSend;

    /// Counts one and opens a new window from the current time.
    void Reset();
};

/// Ships each message as one line to a remote log-ingestion service over plain TCP: the token, then a flat JSON
/// object of texts, then a line feed. It connects on a thread of its own; lines logged while no connection is up are
/// lost, the same message within 10 seconds is counted rather than sent, and after three failed attempts or sends
/// it gives up for good. Lines are written on the caller's thread and may block it up to the send time-out. The host,
/// the port and the token are deployment settings.
class RapidSevenStrategy : public LoggingProviderBase {
public:
    /// The fields of a line, in the order they are written.
    using LogPayload = std::vector<std::pair<std::string, std::optional<std::string>>>;

    RapidSevenStrategy();
    ~RapidSevenStrategy() override;

    std::string GetAPIToken() const override { return m_apiKey; }
    void SetApiKey(std::string apikey) override { m_apiKey = std::move(apikey); }
    void Initialise() override;
    void SetAdditionalData(std::string platform, std::string appVersion, std::string dataVersion, std::string userId,
                           std::string serverEnvironment) override;

    void Log(std::string_view logSection, std::string_view logMessage, const Object* referenceObject) override;
    void LogWarning(std::string_view logSection, std::string_view logMessage, const Object* referenceObject) override;
    void LogError(std::string_view logSection, std::string_view logMessage, const Object* referenceObject) override;
    void LogException(const std::exception& e) override;
    void LogException(std::string_view logSection, const std::exception& e) override;
    void Shutdown() override;

    /// True when a line can be sent now; otherwise starts a connection attempt unless one is under way or the
    /// provider has given up.
    bool CheckConnection();
    void SendLogToRapid7(std::string_view section, std::string_view type, std::string_view message,
                         std::optional<std::string_view> stack);
    static std::int32_t GetHashForLog(std::string_view section, std::string_view type, std::string_view message);
    bool IsMessageSpammy(std::int32_t logHash);
    int GetLogSpamCount(std::int32_t logHash) const;
    void ResetLogSpamTimer(std::int32_t logHash);
    static std::string CreateLogPayloadJson(const LogPayload* logPayload);
    void SendDictionary(const LogPayload& logPayload);
    /// In development builds, prints what went wrong to standard output; release builds print nothing. A socket
    /// error carries its code; 0 stands for any other error.
    static void HandleConnectionException(std::string_view message, int socketErrorCode = 0);
    void RecordFailedConnection();

    int FailedConnectionTimes() const { return m_failedConnectionTimes; }

private:
    static constexpr int k_mostFailures = 2;

    void SetDefault(const std::string& key, std::string value);
    /// Body of the connection thread: connects, then hands the socket over, or counts a failure.
    void Connect();
    /// Closes the socket and drops it; the caller holds m_lock.
    void CloseStream();

    std::string m_apiKey;
    std::string m_rapidSevenTCPURL;
    std::chrono::milliseconds m_logSendTimeout{5000};
    int m_rapidSevenTCPPort = 10000;
    /// Guards the hand-over of the socket between the connection thread and the senders.
    std::mutex m_lock;
    /// The connected socket; -1 when there is none.
    int m_stream = -1;
    /// Held from the start of an attempt until Shutdown, or until a failed attempt has been collected.
    std::thread m_connectionThread;
    /// Set by the connection thread when its attempt failed and it ended.
    std::atomic<bool> m_attemptFailed = false;
    /// Tells an attempt under way to give up.
    std::atomic<bool> m_stopConnecting = false;
    std::atomic<int> m_failedConnectionTimes = 0;
    std::optional<std::map<std::int32_t, LogSpamTracker>> m_spamTracker;
    std::optional<LogPayload> m_cachedDefaultLogPayload;
};

} // namespace Axle

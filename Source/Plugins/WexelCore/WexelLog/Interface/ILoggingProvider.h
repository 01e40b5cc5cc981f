#pragma once

#include "Plugins/WexelCore/WexelLog/Interface/LoggingThreshold.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

namespace Axle {

class Object;

/// One destination of log lines: the console, standard output, a remote ingestion service. The hub hands every
/// message to every provider; each one filters by its own threshold. `referenceObject` is what the message is about,
/// or null; it is only looked at during the call.
class ILoggingProvider {
public:
    virtual ~ILoggingProvider() = default;

    /// The provider's class, by which the hub keeps at most one of each.
    virtual const std::type_info& GetProviderType() const { return typeid(*this); }
    virtual LoggingThreshold GetLoggingThreshold() const = 0;
    virtual void SetLoggingThreshold(LoggingThreshold loggingThreshold) = 0;
    /// The access token, or empty.
    virtual std::string GetAPIToken() const = 0;
    virtual void SetApiKey(std::string apikey) = 0;
    /// Once, right after the hub registered it.
    virtual void Initialise() = 0;
    virtual void SetAdditionalData(std::string platform, std::string appVersion, std::string dataVersion,
                                   std::string userId, std::string serverEnvironment) = 0;

    virtual void Log(std::string_view logSection, std::string_view logMessage, const Object* referenceObject) = 0;
    virtual void LogWarning(std::string_view logSection, std::string_view logMessage,
                            const Object* referenceObject) = 0;
    virtual void LogError(std::string_view logSection, std::string_view logMessage, const Object* referenceObject) = 0;
    virtual void LogException(const std::exception& e) = 0;
    virtual void LogException(std::string_view logSection, const std::exception& e) = 0;

    /// Releases whatever the provider holds: connections, threads.
    virtual void Shutdown() = 0;
};

/// The state that every provider keeps: its threshold and the additional data. The console and standard-output
/// providers only store the additional data.
class LoggingProviderBase : public ILoggingProvider {
public:
    LoggingThreshold GetLoggingThreshold() const override { return m_localLoggingThreshold; }
    void SetLoggingThreshold(LoggingThreshold loggingThreshold) override { m_localLoggingThreshold = loggingThreshold; }
    std::string GetAPIToken() const override { return {}; }
    void SetApiKey(std::string /*apikey*/) override {}
    void Initialise() override {}
    void SetAdditionalData(std::string platform, std::string appVersion, std::string dataVersion, std::string userId,
                           std::string serverEnvironment) override;
    void Shutdown() override {}

protected:
    LoggingThreshold m_localLoggingThreshold = LoggingThreshold::Info;
    std::string m_serverEnvironment;
    std::string m_platform;
    std::string m_appVersion;
    std::string m_dataVersion;
    std::string m_userId;
};

/// A short text for the object a message is about: its type and name.
std::string ReferenceText(const Object* referenceObject);

/// A failure that keeps the call stack of the place where it was made, for the providers that report stacks.
class TracedError : public std::runtime_error {
public:
    explicit TracedError(const std::string& message);
    const std::string& StackTrace() const { return m_stackTrace; }

private:
    std::string m_stackTrace;
};

/// The stack that a TracedError carries; empty for any other failure.
std::string StackTraceOf(const std::exception& e);

} // namespace Axle

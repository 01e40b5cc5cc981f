#pragma once

#include "Plugins/WexelCore/WexelLog/Interface/ILoggingProvider.h"

namespace Axle {

/// Writes plain lines to the process's standard output: "DEBUG: [section] message", "WARNING: ...", "ERROR: ...",
/// and for failures "EXCEPTION: " and "STACK: " lines.
class StandardOutputStrategy : public LoggingProviderBase {
public:
    void Log(std::string_view logSection, std::string_view logMessage, const Object* referenceObject) override;
    void LogWarning(std::string_view logSection, std::string_view logMessage, const Object* referenceObject) override;
    void LogError(std::string_view logSection, std::string_view logMessage, const Object* referenceObject) override;
    void LogException(const std::exception& e) override;
    void LogException(std::string_view logSection, const std::exception& e) override;

private:
    static void Write(std::string_view level, std::string_view logSection, std::string_view logMessage,
                      const Object* referenceObject);
};

} // namespace Axle

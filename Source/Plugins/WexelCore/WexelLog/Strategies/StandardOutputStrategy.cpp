#include "Plugins/WexelCore/WexelLog/Strategies/StandardOutputStrategy.h"

#include "Engine/Base/Format.h"

#include <cstdio>

namespace Axle {
namespace {

void WriteLine(std::string line) {
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

} // namespace

void StandardOutputStrategy::Write(std::string_view level, std::string_view logSection, std::string_view logMessage,
                                   const Object* referenceObject) {
    if (referenceObject) {
        WriteLine(
            Format(std::string(level) + ": [{0}] {1} {2}", logSection, logMessage, ReferenceText(referenceObject)));
    } else {
        WriteLine(std::string(level) + ": [" + std::string(logSection) + "] " + std::string(logMessage));
    }
}

void StandardOutputStrategy::Log(std::string_view logSection, std::string_view logMessage,
                                 const Object* referenceObject) {
    if (PassesInfo(m_localLoggingThreshold)) {
        Write("DEBUG", logSection, logMessage, referenceObject);
    }
}

void StandardOutputStrategy::LogWarning(std::string_view logSection, std::string_view logMessage,
                                        const Object* referenceObject) {
    if (PassesWarning(m_localLoggingThreshold)) {
        Write("WARNING", logSection, logMessage, referenceObject);
    }
}

void StandardOutputStrategy::LogError(std::string_view logSection, std::string_view logMessage,
                                      const Object* referenceObject) {
    if (PassesError(m_localLoggingThreshold)) {
        Write("ERROR", logSection, logMessage, referenceObject);
    }
}

void StandardOutputStrategy::LogException(const std::exception& e) {
    if (PassesError(m_localLoggingThreshold)) {
        WriteLine("EXCEPTION: " + std::string(e.what()));
        WriteLine("STACK: " + StackTraceOf(e));
    }
}

void StandardOutputStrategy::LogException(std::string_view logSection, const std::exception& e) {
    if (PassesError(m_localLoggingThreshold)) {
        const std::string prefix = "EXCEPTION: [" + std::string(logSection) + "] ";
        WriteLine(prefix + e.what());
        WriteLine(prefix + StackTraceOf(e));
    }
}

} // namespace Axle
